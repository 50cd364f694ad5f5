// The keyboard in a real window on a virtual display (Xvfb, started here), with nothing but
// keys from xdotool (the pointer stays off the window): from the launch through the main
// menu, the selection and the wake-up's big banner to its first stages (the tape, the task
// button, the toothpaste) and the brushing, where Enter takes the brush to the teeth and a
// held Space rubs until the job is done; then Escape, Tab to yes, Enter ends the game. The
// trace shows what a finger would have caused, and the run's recording, replayed headless,
// gives the same trace up to the last input.
//
// Every wait is on a trace line with a time-out; a key is pressed again until its effect
// shows (a press the ring has nothing for does nothing), so a slow machine only takes longer.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_support;

namespace {

// Reads a growing trace from a mark on, so a line seen before the mark is not seen again.
class TraceWatch {
public:
    explicit TraceWatch(fs::path path) : path_(std::move(path)) {}
    void mark() { from_ = readFile(path_).size(); }
    bool seen(const std::string& text) const {
        const std::string all = readFile(path_);
        return all.size() > from_ && all.find(text, from_) != std::string::npos;
    }

private:
    fs::path path_;
    std::size_t from_ = 0;
};

}  // namespace

TEST(WindowedKeys, TheKeyboardAlonePlaysTheWakeUpsFirstStagesInARealWindow) {
    if (!fs::exists(kXvfb) || !fs::exists(kXdotool)) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh)";
    TempDir dir("fawncare-keys");
    ScopedEnv video("SDL_VIDEODRIVER", "x11");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");

    // Nothing listens at the promotion server: the feeds fail at once, the banners still come.
    const fs::path writable = dir / "writable";
    const std::vector<std::string> common{"--writable", writable.string(), "--promo-server", "http://127.0.0.1:9"};
    const fs::path windowTrace = dir / "window.jsonl";
    std::vector<std::string> args{"--record", (dir / "rec.txt").string(), "--trace", windowTrace.string()};
    args.insert(args.end(), common.begin(), common.end());

    // A display that another X server on this machine, going away as ours came, has left
    // unreachable makes the game say "no display" at once: then a fresh display, up to three.
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<ScopedEnv> x11;
    std::unique_ptr<ChildProcess> started;
    std::string window;
    for (int attempt = 1; attempt <= 3 && window.empty(); ++attempt) {
        started.reset();
        x11.reset();
        fs::remove_all(writable);
        display = std::make_unique<VirtualDisplay>(dir / "xvfb.log");
        ASSERT_FALSE(display->name.empty()) << readFile(dir / "xvfb.log");
        x11 = std::make_unique<ScopedEnv>("DISPLAY", display->name.c_str());
        xdotool({"mousemove", "0", "0"});  // off the window: the mouse plays no part
        {
            // SDL's X11 video leaves libdbus's allocations behind at exit (none of ours).
            const char* asan = std::getenv("ASAN_OPTIONS");
            const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
            ScopedEnv noLeakCheck("ASAN_OPTIONS", options.c_str());
            started = std::make_unique<ChildProcess>(fawncareBinary(), args, dir / "window.log");
        }
        ASSERT_TRUE(started->started());
        ASSERT_TRUE(waitFor([&] {
            window = xdotool({"search", "--onlyvisible", "--name", "^Fawn Care$"});
            return !window.empty() || !started->running();
        })) << "no window";
        if (window.empty() && readFile(dir / "window.log").find("no display") == std::string::npos) break;
    }
    ChildProcess& game = *started;
    ASSERT_TRUE(game.running()) << readFile(dir / "window.log");
    window = window.substr(0, window.find('\n'));
    // No window manager here: the keyboard's focus is given to the window as one would.
    xdotool({"windowfocus", "--sync", window});

    TraceWatch trace(windowTrace);
    auto key = [&](const std::string& name) { xdotool({"key", "--clearmodifiers", name}); };
    auto waitForLine = [&](const std::string& text, std::chrono::milliseconds limit = 30s) {
        return waitFor([&] { return trace.seen(text) || !game.running(); }, limit) && game.running();
    };
    // Presses `name` until `effect` shows in the trace after the mark.
    auto until = [&](const std::string& name, const std::string& effect) {
        trace.mark();
        return waitFor([&] {
            if (trace.seen(effect) || !game.running()) return true;
            key(name);
            return waitFor([&] { return trace.seen(effect); }, 1500ms);
        }) && game.running();
    };

    // The main menu: the first key shows the ring on the cookie notice's OK, Enter acts.
    ASSERT_TRUE(waitForLine(R"("node":"playBtn","name":"ani")")) << readFile(dir / "window.log");
    key("space");
    ASSERT_TRUE(until("Return", R"("key":"cookiesShow","value":true)"));
    ASSERT_TRUE(until("Return", R"("node":"playBtn","name":"outGoing")"));  // the ring went on to play
    // The selection: the big banner's cross, then the first house.
    ASSERT_TRUE(waitForLine(R"("name":"ShowAdd")"));
    ASSERT_TRUE(until("Return", R"("key":"BigBannerCross","value":true)"));
    ASSERT_TRUE(until("Return", R"("scene","name":"GamePlaySceneWakeUp")"));  // its banner comes with it
    ASSERT_TRUE(until("Return", R"("key":"BigBannerCross","value":true)"));

    // The wake-up: the tape, the first task button, the toothpaste.
    ASSERT_TRUE(waitForLine(R"("name":"deerWakEUP")"));
    ASSERT_TRUE(until("Return", R"("name":"MusicAni")"));
    ASSERT_TRUE(waitForLine(R"("name":"btnAni1")", 40s));
    ASSERT_TRUE(until("Return", R"("name":"pasteCome")"));
    ASSERT_TRUE(waitForLine(R"("name":"pasteAni")"));
    ASSERT_TRUE(until("Return", R"("name":"dropPaste")"));
    // The brush: Enter takes it (the ring goes to the teeth), a held Space carries it there
    // and rubs until the teeth are clean.
    ASSERT_TRUE(waitForLine(R"("name":"brushAni")"));
    ASSERT_TRUE(until("Return", R"("file":"sounds/ring-move.mp3")"));
    trace.mark();
    xdotool({"keydown", "space"});
    const bool brushing = waitForLine(R"("file":"sounds/wakeUp/teeth-brush.mp3")", 10s);
    const bool clean = brushing && waitForLine(R"("file":"sounds/completion.mp3")", 40s);
    xdotool({"keyup", "space"});
    ASSERT_TRUE(brushing) << "holding Space did not start the rub";
    ASSERT_TRUE(clean) << "holding Space did not finish the brushing";

    // Escape opens the exit dialog with the ring on "no"; Tab goes to "yes", Enter ends it.
    ASSERT_TRUE(until("Escape", R"("name":"exitIn")"));
    std::this_thread::sleep_for(500ms);  // the dialog slides in
    key("Tab");
    key("Return");
    const auto code = game.waitExit(20s);
    ASSERT_TRUE(code) << "the game did not end after yes";
    ASSERT_EQ(*code, 0) << readFile(dir / "window.log");

    // Every touch the game saw was one the keys lent it, each lifted again but yes's, which
    // ended the game as it came down.
    int began = 0, lifted = 0;
    std::string lastPhase;
    for (const auto& e : readTrace(windowTrace)) {
        if (e.value("ev", "") != "touch") continue;
        lastPhase = e.value("phase", "");
        began += lastPhase == "began";
        lifted += lastPhase == "ended" || lastPhase == "cancelled";
    }
    EXPECT_GE(began, 8);
    EXPECT_EQ(lastPhase, "began");
    EXPECT_EQ(lifted, began - 1);
    const std::string recording = readFile(dir / "rec.txt");
    for (const char* word : {"key-down space", "key-up space", "key-down enter", "key-down tab", "key-down back"})
        EXPECT_NE(recording.find(word), std::string::npos) << word << "\n" << recording;
    EXPECT_EQ(recording.find("mouse-"), std::string::npos) << recording;

    fs::remove_all(writable);
    EXPECT_TRUE(replaysToSameTrace(dir / "rec.txt", readLines(windowTrace), common, dir / "replay.jsonl"));
}
