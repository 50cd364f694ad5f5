#pragma once
// What the benchmarks that play the real game headless share: the shipped scripts cut to the
// part a benchmark times, a quiet session with no promotion server (the feeds fail at once and
// the overlays show their own art), and the timed playthrough loop reporting game seconds per
// real second (x_real_time) and game seconds per run (game_s).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/textures/TextureCache.h"
#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"
#include "host/Script.h"
#include "host/Session.h"

namespace bench {

namespace fs = std::filesystem;

// Launch, the cookie notice, play, the selection's big banner closed.
inline constexpr const char* kToTheSelection =
    "at 4.7\n"
    "tap 891.96 74.31\n"  // the cookie notice's OK
    "wait 1.0\n"
    "tap-node playBtn\n"
    "wait 2.5\n"
    "tap-node BigBannerland/cross\n"
    "wait 3.0\n";

// The lines of scripts/`file` without its screenshots: from the first line starting with
// `from` (empty: from the top), up to (not including) the first starting with `until` (empty:
// to the end).
inline std::string scriptSteps(const std::string& file, const std::string& from = "", const std::string& until = "") {
    std::ifstream in(host::defaultAssetsDir().parent_path() / "scripts" / file);
    std::ostringstream script;
    bool inPart = from.empty();
    for (std::string line; std::getline(in, line);) {
        if (!until.empty() && line.rfind(until, 0) == 0) break;
        inPart = inPart || line.rfind(from, 0) == 0;
        if (inPart && line.rfind("screenshot", 0) != 0) script << line << '\n';
    }
    return script.str();
}

// The parsed script; none, with the benchmark skipped, when it does not parse.
inline std::optional<host::Script> parsed(benchmark::State& state, const std::string& text, const std::string& name) {
    host::ScriptParseResult result = host::parseScript(text, name);
    if (!result.script) state.SkipWithError(result.message().c_str());
    return std::move(result.script);
}

// A folder under the temporary one, empty at the start and removed at the end.
struct ScratchDir {
    explicit ScratchDir(const std::string& name) : path(fs::temp_directory_path() / name) { clear(); }
    ~ScratchDir() { clear(); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    void clear() const {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

inline host::Options benchOptions(const fs::path& writable) {
    host::Options o;
    o.headless = true;
    o.assetsDir = host::defaultAssetsDir();
    o.writableDir = writable;
    o.promoServer = "http://127.0.0.1:9";
    o.privacyUrl = "http://127.0.0.1:9/privacy-mobile.html";
    return o;
}

// The game launched headless with its log quiet, drawing offscreen with `offscreenRenderer`;
// null when it did not start.
// With `decodeAhead`, pictures decode on worker threads as in the window.
inline std::unique_ptr<host::Session> startGame(const fs::path& writable, bool offscreenRenderer,
                                                bool decodeAhead = false) {
    auto session = std::make_unique<host::Session>(benchOptions(writable), host::RunMode::Headless);
    session->engine().setLogEcho(nullptr);
    session->engine().textures().setDecodeAhead(decodeAhead);
    if (!session->installServices() || (offscreenRenderer && !session->attachOffscreenRenderer()) || !session->launch())
        return nullptr;
    return session;
}

// The game played from its launch up to the end of `script`, drawing offscreen; null, with
// the benchmark skipped, when it did not get there.
inline std::unique_ptr<host::Session> playTo(benchmark::State& state, const fs::path& writable,
                                             const host::Script& script, const char* where) {
    std::unique_ptr<host::Session> session = startGame(writable, true);
    if (!session) {
        state.SkipWithError("the game did not start with an offscreen renderer");
        return nullptr;
    }
    if (session->runner().run(&script) != 0) {
        state.SkipWithError((std::string("the game did not reach ") + where).c_str());
        return nullptr;
    }
    return session;
}

struct Playthrough {
    const host::Script* steps = nullptr;  // played on every run
    const host::Script* wayIn = nullptr;  // played before `steps`, if set
    bool timeTheWayIn = true;             // false: the launch and `wayIn` are not timed
    bool screenshots = false;             // a screenshot every 2 s of game time
    std::string writableName;             // the game's writable folder, under the temporary one
};

// Plays `p` from a fresh launch on every iteration.
inline void playTimed(benchmark::State& state, const Playthrough& p) {
    const ScratchDir writable(p.writableName);
    const fs::path shot = writable.path / "shot.png";
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        writable.clear();
        if (p.timeTheWayIn) state.ResumeTiming();
        // As the program runs headless: an offscreen renderer, drawing only when asked (a
        // screenshot, the game's photo).
        std::unique_ptr<host::Session> session = startGame(writable.path, true);
        if (!session) {
            state.SkipWithError("the game did not start");
            break;
        }
        host::HeadlessRunner& runner = session->runner();
        engine::Director& director = session->engine().director();
        if (p.screenshots) {
            runner.frameHook = [&] {
                runner.headlessFrame();
                if (director.getFrameCount() % 60 == 0) runner.screenshots.save(shot.string(), "");
            };
        }
        int code = p.wayIn ? runner.run(p.wayIn) : 0;
        const std::uint64_t untimed = p.timeTheWayIn ? 0 : director.getFrameCount();
        if (!p.timeTheWayIn) state.ResumeTiming();
        if (code == 0) code = runner.run(p.steps);
        gameSeconds += static_cast<double>(director.getFrameCount() - untimed) / 30.0;
        state.PauseTiming();
        session->finish(code);
        if (code != 0) {
            state.SkipWithError("the playthrough failed");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}

}  // namespace bench
