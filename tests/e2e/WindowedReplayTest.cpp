// A real window on a virtual display (Xvfb, started here), driven by real mouse clicks and a
// real key from xdotool, playing the game against the sample feed server with --record and
// --trace; its recording, replayed headless, gives the same trace line for line up to the
// last input. The window delivers the network's answers when they happen to arrive and
// handles a click's press and release in one frame: the recording keeps both, so the replay
// repeats them. The run ends with the exit dialog's yes over the big banner's picture, which
// must end the program without opening the banner's link.
//
// Every wait is on something the program says (the window exists, a trace line) with a
// time-out; clicks are repeated until they have had their effect, and the replay repeats
// the extra ones too, so a slow machine changes nothing but the duration.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FeedServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::FeedServer;
using testing_support::kXdotool;
using testing_support::kXvfb;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::runFawncare;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::replaysToSameTrace;
using testing_support::VirtualDisplay;
using testing_support::waitFor;
using testing_support::xdotool;
using Child = testing_support::ChildProcess;

namespace {

bool contains(const fs::path& file, const std::string& text) {
    return readFile(file).find(text) != std::string::npos;
}

// The design points of the play button and of the exit dialog's yes, from a quick headless
// run that touches them by name: the window is clicked where the game has them.
struct Points {
    std::string play, yes;  // "x y" in window pixels (the window is 960 x 640, y down)
};
std::optional<Points> probePoints(const TempDir& dir) {
    std::ofstream(dir / "probe.txt") << "at 7.5\ntap 891.96 74.31\nwait 0.5\ntap-node playBtn\nwait 3.5\n"
                                        "key back\nwait 0.8\ndown-node exitMenu/exitMenu/text/yes\n";
    auto run = runFawncare({"--headless", "--script", (dir / "probe.txt").string(), "--trace",
                            (dir / "probe.jsonl").string(), "--writable", (dir / "probe").string()});
    std::vector<std::string> began;
    for (const auto& e : testing_support::readTrace(dir / "probe.jsonl"))
        if (e.value("ev", "") == "touch" && e.value("phase", "") == "began")
            began.push_back(std::to_string(std::lround(e.value("x", 0.0))) + " " +
                            std::to_string(std::lround(640.0 - e.value("y", 0.0))));
    if (run.exitCode != 0 || began.size() != 3) return std::nullopt;
    return Points{began[1], began[2]};
}

}  // namespace

TEST(WindowedReplay, ARealWindowSessionWithTheNetworkReplaysToTheSameTrace) {
    if (!fs::exists(kXvfb) || !fs::exists(kXdotool)) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh)";
    TempDir dir("fawncare-window");
    const auto points = probePoints(dir);
    ASSERT_TRUE(points) << "the headless probe of the button positions failed";

    VirtualDisplay display(dir / "xvfb.log");
    ASSERT_FALSE(display.name.empty()) << readFile(dir / "xvfb.log");
    FeedServer server;
    ASSERT_TRUE(server.started());
    ScopedEnv x11("DISPLAY", display.name.c_str());
    ScopedEnv video("SDL_VIDEODRIVER", "x11");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");

    // Both runs use the same writable folder (its path is in the trace), fresh each time.
    const fs::path writable = dir / "writable";
    const std::vector<std::string> common{"--writable", writable.string(), "--promo-server", server.base(),
                                          "--privacy-url", server.url("/privacy-mobile.html")};
    const fs::path windowTrace = dir / "window.jsonl";
    std::vector<std::string> args{"--record", (dir / "rec.txt").string(), "--trace", windowTrace.string()};
    args.insert(args.end(), common.begin(), common.end());
    std::unique_ptr<Child> started;
    {
        // SDL's X11 video leaves libdbus's allocations behind at exit (none of ours): the
        // sanitizer build checks the window's run for everything but leaks, the replay for all.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
        ScopedEnv noLeakCheck("ASAN_OPTIONS", options.c_str());
        started = std::make_unique<Child>(testing_support::fawncareBinary(), args, dir / "window.log");
    }
    Child& game = *started;
    ASSERT_TRUE(game.started());

    std::string window;
    ASSERT_TRUE(waitFor([&] {
        window = xdotool({"search", "--onlyvisible", "--name", "^Fawn Care$"});
        return !window.empty() || !game.running();
    })) << "no window";
    ASSERT_TRUE(game.running()) << readFile(dir / "window.log");
    window = window.substr(0, window.find('\n'));

    auto click = [&](const std::string& at) {
        const auto space = at.find(' ');
        xdotool({"mousemove", "--window", window, at.substr(0, space), at.substr(space + 1), "click", "1"});
    };
    // Clicks (or presses) until the trace shows `effect`; every try is recorded and replayed.
    auto until = [&](const std::function<void()>& act, const std::string& effect) {
        return waitFor([&] {
            if (contains(windowTrace, effect) || !game.running()) return true;
            act();
            return waitFor([&] { return contains(windowTrace, effect); }, 1500ms);
        });
    };

    // The main menu once its buttons are in: OK on the first run's cookie notice, then play.
    ASSERT_TRUE(waitFor([&] { return contains(windowTrace, R"("node":"playBtn","name":"ani")"); }))
        << readFile(dir / "window.log");
    ASSERT_TRUE(until([&] { click("892 566"); }, R"("key":"cookiesShow","value":true)"));
    ASSERT_TRUE(until([&] { click(points->play); }, R"("scene","name":"GamePlaySceneSelection")"));
    // The selection screen with the big banner: back opens the exit dialog, yes quits.
    ASSERT_TRUE(waitFor([&] { return contains(windowTrace, R"("name":"ShowAdd")"); }));
    ASSERT_TRUE(until([&] { xdotool({"key", "--clearmodifiers", "Escape"}); }, R"("name":"exitIn")"));
    std::this_thread::sleep_for(500ms);  // the dialog slides in; an early click is retried
    ASSERT_TRUE(until([&] { click(points->yes); }, R"("ev":"exit")"));
    const auto code = game.waitExit(20s);
    ASSERT_TRUE(code) << "the window did not end after yes";
    ASSERT_EQ(*code, 0) << readFile(dir / "window.log");

    const std::vector<std::string> windowLines = readLines(windowTrace);
    ASSERT_GE(windowLines.size(), 3u);
    // Yes ended it all: after the quitting touch only its own write and the exit.
    EXPECT_NE(windowLines[windowLines.size() - 3].find(R"("ev":"touch","phase":"began")"), std::string::npos);
    EXPECT_NE(windowLines[windowLines.size() - 2].find(R"("key":"exitVisible","value":false)"), std::string::npos);
    EXPECT_EQ(readFile(windowTrace).find(R"("ev":"url")"), std::string::npos) << "no link was opened";

    const std::string recording = readFile(dir / "rec.txt");
    EXPECT_NE(recording.find("\nand mouse-up "), std::string::npos) << "a click is a press and a release in one frame";
    EXPECT_NE(recording.find("\ndeliver download "), std::string::npos) << recording;
    EXPECT_NE(recording.find("\nkey-down back\n"), std::string::npos) << recording;

    fs::remove_all(writable);
    EXPECT_TRUE(replaysToSameTrace(dir / "rec.txt", windowLines, common, dir / "replay.jsonl"));
}
