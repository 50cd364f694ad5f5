// Every frame of the shipped playthrough drawn with the software renderer (the offscreen one
// the headless program has), timed and grouped by the moment of the game: the last
// screenshot name of the script before the frame, so "18-wake-up-brushing" holds the frames
// from that screenshot to the next. Entry frames belong to the moment they start. The exit
// dialog is opened once on the selection screen. Prints median, p99 and max per moment.
// Goals: median at most 4 ms, p99 at most 8 ms, no frame over 16 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/PlaythroughBench.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string benchScript() {
    std::ifstream in(host::defaultAssetsDir().parent_path() / "scripts" / "playthrough.txt");
    std::ostringstream script;
    for (std::string line; std::getline(in, line);) {
        script << line << '\n';
        if (line.rfind("screenshot 10-selection", 0) == 0)
            script << "wait 0.5\nkey back\nwait 1.5\nscreenshot 10b-exit-dialog.png\nwait 1.0\n"
                      "tap-node text/no\nwait 1.5\nscreenshot 10c-selection-again.png\n";
    }
    return script.str();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_SceneFramesSoftware(benchmark::State& state) {
    host::ScriptParseResult parsed = host::parseScript(benchScript(), "scene frames bench");
    if (!parsed.script) {
        state.SkipWithError(parsed.message().c_str());
        return;
    }
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-frames";
    std::error_code ec;
    std::map<std::string, std::vector<double>> byMoment;
    std::vector<std::string> order;
    for (auto _ : state) {
        fs::remove_all(writable, ec);
        const std::unique_ptr<host::Session> game = bench::startGame(writable, true);
        if (!game) {
            state.SkipWithError("the game did not start");
            break;
        }
        host::Session& session = *game;
        session.engine().director().setDrawEveryFrame(true);
        host::HeadlessRunner& runner = session.runner();
        std::string moment = "00-launch";
        runner.screenshotHook = [&](const std::string& path) {
            moment = fs::path(path).stem().string();
            return true;
        };
        runner.frameHook = [&] {
            const auto t0 = Clock::now();
            runner.headlessFrame();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            auto& v = byMoment[moment];
            if (v.empty() && std::find(order.begin(), order.end(), moment) == order.end()) order.push_back(moment);
            v.push_back(ms);
        };
        const int code = runner.run(&*parsed.script);
        session.finish(code);
        if (code != 0) state.SkipWithError("the playthrough failed");
    }
    std::printf("\n%-34s %7s %8s %8s %8s\n", "moment (frames after)", "frames", "median", "p99", "max");
    double worstMax = 0, worstP99 = 0, worstMedian = 0;
    for (const auto& m : order) {
        const auto& v = byMoment[m];
        const double med = percentile(v, 0.5), p99 = percentile(v, 0.99), mx = *std::max_element(v.begin(), v.end());
        std::printf("%-34s %7zu %6.2fms %6.2fms %6.2fms\n", m.c_str(), v.size(), med, p99, mx);
        worstMax = std::max(worstMax, mx);
        worstP99 = std::max(worstP99, p99);
        worstMedian = std::max(worstMedian, med);
    }
    state.counters["worst_median_ms"] = worstMedian;
    state.counters["worst_p99_ms"] = worstP99;
    state.counters["worst_max_ms"] = worstMax;
    fs::remove_all(writable, ec);
}

}  // namespace

BENCHMARK(BM_SceneFramesSoftware)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
