// scripts/run.sh, the README's command to play, returns when the game ends: in a window on a
// virtual display with --max-seconds, and with a display that does not exist, where it
// falls back to the headless playthrough. It runs the programs of this build (FAWNCARE_BUILD)
// and keeps its playthroughs in a folder of the test's (FAWNCARE_OUT).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/EnvVar.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::ProgramResult;
using testing_support::readLines;
using testing_support::runProgram;
using testing_support::EnvVar;
using testing_support::TempDir;

namespace {

const std::string kRunScript = (fs::path(FAWNCARE_TEST_ASSETS).parent_path() / "scripts" / "run.sh").string();
constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";

// SDL's X11 video leaves libdbus's allocations behind at exit (none of ours): the
// sanitizer build checks these runs for everything but leaks (the headless runs of the
// other tests check those).
std::string withoutLeakCheck() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return std::string(asan ? asan : "") + ":detect_leaks=0";
}

struct RunScriptFolders {
    std::string asanOptions = withoutLeakCheck();
    EnvVar asan{"ASAN_OPTIONS", asanOptions.c_str()};
    TempDir dir{"fawncare-run"};
    EnvVar build{"FAWNCARE_BUILD", FAWNCARE_BINARY_DIR};
    EnvVar out{"FAWNCARE_OUT", (dir / "out").c_str()};
    EnvVar home{"HOME", dir.path().c_str()};  // what the sound system writes stays here
};

}  // namespace

TEST(RunScript, ReturnsWhenTheWindowedGameEnds) {
    if (!fs::exists(kXvfbRun)) GTEST_SKIP() << "no xvfb-run";
    RunScriptFolders f;
    EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    const auto start = std::chrono::steady_clock::now();
    ProgramResult r = runProgram(kXvfbRun, {"-a", kRunScript, "--max-seconds", "3", "--writable", (f.dir / "w").string()},
                                 std::chrono::seconds(60));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(r.timedOut) << "run.sh did not return after the game ended\n" << r.out << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_THAT(r.out, ::testing::HasSubstr("run: sample promotion server at http://127.0.0.1:"));
    EXPECT_THAT(r.out, ::testing::Not(::testing::HasSubstr("playing headless")));
    EXPECT_LT(seconds, 30.0) << "three seconds of game, then the end";
}

TEST(RunScript, WithADisplayThatDoesNotExistFallsBackToTheHeadlessPlaythroughAndReturns) {
    RunScriptFolders f;
    EnvVar display("DISPLAY", ":1234"), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    ProgramResult r = runProgram("/bin/bash", {kRunScript}, std::chrono::seconds(120));
    ASSERT_FALSE(r.timedOut) << "run.sh did not return\n" << r.out << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_THAT(r.err, ::testing::HasSubstr("no display"));
    EXPECT_THAT(r.out, ::testing::HasSubstr("run: no display to open a window on; playing headless instead"));
    const std::vector<std::string> trace = readLines(f.dir / "out" / "latest" / "trace.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_THAT(trace.back(), ::testing::HasSubstr(R"("ev":"exit","code":0)"));
}
