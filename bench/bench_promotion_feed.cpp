// The more-apps answer handled in one frame, with the SQLite settings store the game has: a
// feed of eleven games (the sample's) and one of 32,000 games (1.2 MB). The
// pictures go to a scripted downloader (nothing is fetched). Counters: the feed's and the
// store's file size.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Trace.h"
#include "engine/core/Engine.h"
#include "engine/net/ScriptedFileDownloader.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/promotion/Promotion.h"

namespace {

namespace fs = std::filesystem;

// `games` names and links, pictures for the first eleven; `round` changes every name, so that
// each answer writes for real.
std::string feedOf(int games, int round) {
    std::string feed;
    for (int i = 0; i < games; ++i) {
        feed += "<name>" + std::to_string(i * 2 + round) + "</name><link>" + std::to_string(i) + "</link>";
        if (i < 11) feed += "<image>http://x/" + std::to_string(i) + ".jpg</image>";
        feed += "\n";
    }
    return feed;
}

void BM_MoreAppsAnswer(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("fawncare-bench-promo-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        engine::Engine e({dir, dir / "writable", /*headless=*/true});
        e.setLogEcho(nullptr);
        e.trace().setRecording(false);
        e.setService<engine::SettingsStore>(std::make_unique<engine::SqliteSettingsStore>(dir / "writable"));
        e.setService<engine::FileDownloader>(std::make_unique<engine::ScriptedFileDownloader>());
        auto client = std::make_unique<engine::ScriptedHttpClient>();
        engine::HttpClient& http = *client;
        e.setService<engine::HttpClient>(std::move(client));
        const std::string feeds[2] = {feedOf(static_cast<int>(state.range(0)), 0),
                                      feedOf(static_cast<int>(state.range(0)), 1)};
        int round = 0;
        for (auto _ : state) {
            const engine::HttpResponse answer{"http://x/mobileGameAd2.xml", "Get Response", true, 200,
                                              feeds[round++ % 2], ""};
            game::Promotion::instance().onHttpRequestCompletedMoreApps(http, answer);
        }
        state.counters["feed_bytes"] = static_cast<double>(feeds[0].size());
        state.counters["store_bytes"] = static_cast<double>(fs::file_size(dir / "writable" / "settings.db"));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_MoreAppsAnswer)->Arg(11)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
