// Start-up of the headless program to its first drawn frame. BM_ProcessStartToFirstDrawnFrame:
// the real program started as a new process (loading its libraries, its static set-up), up
// to the moment its first frame has been drawn offscreen (the program notes the wall clock
// then, FAWNCARE_FIRST_FRAME_FILE); goal: at most 150 ms. BM_StartupToFirstDrawnFrame: the
// same inside this process, without the loading: the engine, every service, the offscreen
// renderer, the application's launch (its scene, pictures, fonts, particles) and one frame
// drawn. Each run starts from an empty writable folder, as a first start does (the settings
// store is created).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "host/CommandLine.h"
#include "host/Session.h"

namespace {

namespace fs = std::filesystem;

host::Options benchOptions(const fs::path& writable) {
    host::Options o;
    o.headless = true;
    o.assetsDir = host::defaultAssetsDir();
    o.writableDir = writable;
    return o;
}

void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    const fs::path writable = fs::temp_directory_path() / "fawncare-bench-startup";
    std::error_code ec;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(writable, ec);
        state.ResumeTiming();
        {
            host::Session session(benchOptions(writable), host::RunMode::Headless);
            session.engine().setLogEcho(nullptr);
            session.installServices();
            session.attachOffscreenRenderer();
            if (!session.launch()) {
                state.SkipWithError("the application did not start");
                break;
            }
            session.engine().director().requestDraw();
            session.runner().frame();
            if (!session.renderer() || session.renderer()->framesDrawn() != 1) {
                state.SkipWithError("no frame was drawn");
                break;
            }
            state.PauseTiming();
            session.finish(0);
        }  // teardown is not start-up
        state.ResumeTiming();
    }
    fs::remove_all(writable, ec);
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

long long wallNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void BM_ProcessStartToFirstDrawnFrame(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "fawncare-bench-process-start";
    const fs::path writable = dir / "writable", note = dir / "first-frame", script = dir / "script.txt";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    std::ofstream(script) << "screenshot first.png\nquit\n";
    const std::string program = FAWNCARE_PROGRAM, assets = host::defaultAssetsDir().string();
    const std::string noteVar = "FAWNCARE_FIRST_FRAME_FILE=" + note.string();
    // No promotion server answers: the feeds fail at once, as in the other benchmarks.
    std::vector<std::string> args = {program, "--headless", "--script", script.string(), "--screenshots", dir.string(),
                                     "--writable", writable.string(), "--assets", assets,
                                     "--promo-server", "http://127.0.0.1:9", "--privacy-url", "http://127.0.0.1:9/p.html"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {noteVar, "HOME=" + dir.string(), "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(writable, ec);
        fs::remove(note, ec);
        state.ResumeTiming();
        const long long started = wallNanoseconds();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        int status = 0;
        state.PauseTiming();  // its exit is not start-up
        waitpid(pid, &status, 0);
        long long drawn = 0;
        std::ifstream(note) >> drawn;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || drawn == 0) {
            state.SkipWithError("the program did not draw its first frame");
            break;
        }
        state.SetIterationTime(static_cast<double>(drawn - started) * 1e-9);
        state.ResumeTiming();
    }
    posix_spawn_file_actions_destroy(&quiet);
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_ProcessStartToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
