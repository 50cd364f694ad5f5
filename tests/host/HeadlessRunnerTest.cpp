/*
 * Plays short text scripts against a tiny app and checks, from the engine's event trace, the frame
 * in which each touch, key or completion lands. Time is virtual and advances 1/30 s per frame, so
 * an expected time is a frame number divided by 30. The fixture launches the app, parses a script
 * and runs it to its end; the tests then read exit codes, frame counts and trace events. Later
 * tests add services with slow or endless work to check how the runner waits in real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Service.h"
#include "engine/events/EventDispatcher.h"
#include "engine/net/ScriptedFileDownloader.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/nodes/Scene.h"
#include "host/HeadlessRunner.h"
#include "host/Script.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

using engine::Node;
using host::HeadlessRunner;
using testing_support::TestEngine;

namespace {

// A board that claims every touch and a target box at (200, 100), 40 x 40, inside "panel".
class BoardApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto& e = engine::Engine::get();
        auto scene = engine::Scene::create();
        Node* board = scene->addChild(engine::Layer::create(), 0, "Board");
        Node* panel = board->addChild(Node::create(), 0, "panel");
        Node* target = panel->addChild(Node::create(), 0, "target");
        target->setContentSize({40.f, 40.f});
        // The position is the box's lower left corner, so half its size gives the centre: 180 + 20
        // and 80 + 20, the 200 100 the node commands are expected to touch.
        target->setPosition(180.f, 80.f);
        auto l = std::make_unique<engine::EventListenerTouchOneByOne>();
        l->onTouchBegan = [](engine::Touch&) { return true; };
        e.events().addEventListenerWithSceneGraphPriority(std::move(l), board);
        // The scene is handed over last: board, panel and target are plain pointers into the tree
        // it owns, and they stay valid because only the ownership moves.
        e.director().runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// The runner is built from the engine and the app, so it is declared after both and destroyed
// before them.
struct Fixture {
    TestEngine te;
    BoardApp app;
    HeadlessRunner runner;
    explicit Fixture(host::HeadlessSettings s = {}) : runner(te.engine(), app, std::move(s)) {
        EXPECT_TRUE(runner.launch());
        // Drops whatever the launch traced, so that tests see only what their script caused.
        te.clearEvents();
    }
    int play(const std::string& text) {
        auto parsed = host::parseScript(text, "s.txt");
        EXPECT_TRUE(parsed.script) << parsed.message();
        return runner.run(&*parsed.script);
    }
    // Touches as "t phase x y".
    std::vector<std::string> touches() const {
        std::vector<std::string> out;
        for (const auto& e : te.eventsOf("touch")) {
            char buf[96];
            // Three decimals hide rounding in the time, and %g prints whole coordinates without a
            // fraction: frame 4 gives "0.133 ended 10 20".
            std::snprintf(buf, sizeof buf, "%.3f %s %g %g", e.t, e.str("phase").c_str(), e.num("x"), e.num("y"));
            out.push_back(buf);
        }
        return out;
    }
};

}  // namespace

TEST(HeadlessRunner, EachEventTakesAFrameAndWaitsRoundUp) {
    Fixture f;
    // 0.05 s is one and a half frames, rounded up to frames 1 and 2, so the tap takes frames 3 and
    // 4. "at 1" runs up to frame 30, the key takes 31 and 32, and the last 0.1 s adds three more,
    // making 35.
    EXPECT_EQ(f.play("wait 0.05\ntap 10 20\nat 1\nkey back\nat 0.5\nwait 0.1"), 0);
    const std::vector<std::string> expected{"0.100 began 10 20", "0.133 ended 10 20"};
    EXPECT_EQ(f.touches(), expected);
    auto keys = f.te.eventsOf("key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_NEAR(keys[0].t, 32.0 / 30.0, 1e-9);  // pressed in frame 31, released in 32
    EXPECT_EQ(keys[0].num("code"), 6);
    EXPECT_EQ(f.te.engine().director().getFrameCount(), 35u);  // "at 0.5" was already past
}

TEST(HeadlessRunner, AndPutsAnEventInTheFrameOfTheOneBefore) {
    Fixture f;
    // Each "and" line shares the previous event's frame, even across touches and keys: the first
    // pair is frame 1, the next three events are frame 2. Backspace goes down in frame 3, the wait
    // covers 4 to 6, and both releases fall in 7. A key is traced once, at its release.
    EXPECT_EQ(f.play("down 1 2\nand up 1 2\nkey-down back\nand key-up back\nand down 3 4\nkey-down backspace\n"
                     "wait 0.1\nkey-up backspace\nand up"),
              0);
    const std::vector<std::string> expected{"0.033 began 1 2", "0.033 ended 1 2", "0.067 began 3 4",
                                            "0.233 ended 3 4"};
    EXPECT_EQ(f.touches(), expected);
    auto keys = f.te.eventsOf("key");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_NEAR(keys[0].t, 2.0 / 30.0, 1e-9);  // pressed and released in frame 2
    EXPECT_NEAR(keys[1].t, 7.0 / 30.0, 1e-9);  // pressed in frame 3, released in 7
    EXPECT_EQ(f.te.engine().director().getFrameCount(), 7u);
}

// From hold-completions on, a finished request or download waits for its deliver, and is
// handed over at the start of the frame after it, in whatever order the script names them.
TEST(HeadlessRunner, HeldCompletionsArriveInTheFrameTheirDeliverNames) {
    Fixture f;
    auto http = std::make_unique<engine::ScriptedHttpClient>();
    http->respond("http://127.0.0.1/a", 200, "a");
    engine::HttpClient* client = http.get();
    f.te.engine().setService<engine::HttpClient>(std::move(http));
    auto files = std::make_unique<engine::ScriptedFileDownloader>();
    files->serve("http://127.0.0.1/f", "f");
    // Plain pointers are kept because the engine takes ownership of both services, while the
    // scheduled callback still has to call them.
    engine::FileDownloader* downloader = files.get();
    f.te.engine().setService<engine::FileDownloader>(std::move(files));
    const std::string target = (f.te.writableDir() / "f.bin").string();
    f.te.engine().director().getRunningScene()->scheduleOnce(
        [&] {
            for (int i = 0; i < 3; ++i) client->send({"http://127.0.0.1/a", "", nullptr});
            downloader->createDownloadFileTask("http://127.0.0.1/f", target);
        },
        0.0f);
    // Requests and downloads are numbered separately, from 1. The wait uses frames 1 to 6, so the
    // first two deliveries open frame 7, where the tap begins; it ends in 8, and requests 3 and 1
    // arrive in 9. Number 9 matches no request and does not fail the run.
    EXPECT_EQ(f.play("hold-completions\nwait 0.2\ndeliver http 2\ndeliver download 1\ntap 5 5\n"
                     "deliver http 3\ndeliver http 1\nwait 0.1\ndeliver http 9\nwait 0.1"),
              0);
    std::vector<std::string> got;
    for (const auto& e : f.te.events()) {
        char buf[64];
        if (e.ev == "http-done" || e.ev == "download-done" || e.ev == "touch") {
            std::snprintf(buf, sizeof buf, "%.0f %s", e.t * 30.0, e.ev.c_str());
            got.push_back(buf);
        }
    }
    // The requests go out in frame 1; deliveries open their frame, before its touch.
    const std::vector<std::string> expected{"7 http-done", "7 download-done", "7 touch",
                                            "8 touch",     "9 http-done",     "9 http-done"};
    EXPECT_EQ(got, expected);
}

TEST(HeadlessRunner, NodeTouchesRubAndTheCurrentPoint) {
    Fixture f;
    // A node is found by its bare name or by a path. The trace shows what the script sends: rub
    // and up are recorded although tap-node has already lifted the touch, and move-node is
    // recorded although the point stays the same.
    EXPECT_EQ(f.play("tap-node target\nrub 3\nup\ndown-node panel/target\nmove-node Board/panel/target\ncancel"), 0);
    const std::vector<std::string> expected{
        "0.033 began 200 100", "0.067 ended 200 100",   // tap-node: down and up at the centre
        "0.100 moved 201 100", "0.133 moved 200 100",   // rub: +1, -1, +1 from the current point
        "0.167 moved 201 100", "0.200 ended 201 100",   // up without a point: where the touch is
        "0.233 began 200 100", "0.267 moved 200 100", "0.300 cancelled 200 100"};
    EXPECT_EQ(f.touches(), expected);
}

TEST(HeadlessRunner, UnknownNodeStopsTheRunWithTwo) {
    Fixture f;
    testing::internal::CaptureStderr();
    const int code = f.play("tap 1 1\n# look for it\ntap-node Board/nope\ntap 2 2");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_EQ(err, "s.txt:3: no node Board/nope\n");
    EXPECT_EQ(f.touches().size(), 2u);  // the first tap only
}

TEST(HeadlessRunner, EndsAtQuitMaxSecondsOrTheDefaultLimit) {
    {
        Fixture f;
        EXPECT_EQ(f.play("wait 1\nquit\ntap 1 1"), 0);
        EXPECT_EQ(f.te.engine().director().getFrameCount(), 30u);
        EXPECT_TRUE(f.touches().empty());
    }
    {
        host::HeadlessSettings s;
        s.maxSeconds = 0.5;
        Fixture f(s);
        // The limit of 0.5 s is 15 frames. The wait takes 12, leaving room for the first tap and
        // the start of the second, whose end would need frame 16. Reaching the limit still returns
        // 0.
        EXPECT_EQ(f.play("wait 0.4\ntap 1 1\ntap 2 2\nwait 10\ntap 3 3"), 0);
        EXPECT_EQ(f.te.engine().director().getFrameCount(), 15u);
        EXPECT_EQ(f.touches().size(), 3u);  // frames 13, 14, 15
    }
    {
        host::HeadlessSettings s;
        s.defaultLimitSeconds = 2.0;
        Fixture f(s);
        // Without a script nothing else ends the run, so the default limit does: 2 s is 60 frames.
        EXPECT_EQ(f.runner.run(nullptr), 0);
        EXPECT_EQ(f.te.engine().director().getFrameCount(), 60u);
    }
    {
        Fixture f;
        f.te.engine().director().getRunningScene()->scheduleOnce(
            [] { engine::Engine::get().director().end(); }, 1.f);
        EXPECT_EQ(f.runner.run(nullptr), 0);  // the game ended itself
        EXPECT_EQ(f.te.engine().director().getFrameCount(), 30u);
    }
}

TEST(HeadlessRunner, BackgroundForegroundAndScreenshots) {
    testing_support::TempDir shots;
    host::HeadlessSettings s;
    s.screenshotDir = shots.path();
    Fixture f(s);
    std::vector<std::string> saved;
    // This hook writes no image; it records the path and answers true only if the parent directory
    // exists.
    f.runner.screenshots.save = [&](const std::string& path, const std::string&) {
        saved.push_back(path);
        return std::filesystem::is_directory(std::filesystem::path(path).parent_path());
    };
    EXPECT_EQ(f.play("background\nwait 0.1\nforeground\nscreenshot menu/first.png"), 0);
    EXPECT_EQ(f.app.backgrounds, 1);
    EXPECT_EQ(f.app.foregrounds, 1);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], (shots.path() / "menu/first.png").string());

    f.runner.screenshots = {};  // no renderer: reported, skipped, the run goes on
    testing::internal::CaptureStderr();
    EXPECT_EQ(f.play("screenshot a.png\nscreenshot b.png\ntap 1 1"), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), ::testing::HasSubstr("screenshots need the renderer"));
    EXPECT_EQ(f.touches().size(), 2u);
}

namespace {

// Work that finishes on another thread after a real-time delay, delivered at frame start.
class SlowService : public engine::Service {
public:
    explicit SlowService(std::chrono::milliseconds delay) : delay_(delay) {}
    ~SlowService() override {
        // Destroying a joinable std::thread terminates the program, and the worker still uses this
        // object's members until it returns.
        if (worker_.joinable()) worker_.join();
    }
    void start() {
        // Set before the worker exists, so the work counts as pending from the start. Call start
        // once only: assigning to a worker_ that is still joinable would terminate the program.
        inFlight_ = true;
        worker_ = std::thread([this] {
            std::this_thread::sleep_for(delay_);
            done_ = true;
        });
    }
    void onFrameStart() override {
        // Clearing inFlight_ here makes the completion log once, although done_ stays true.
        if (inFlight_ && done_) {
            inFlight_ = false;
            engine::log("work done");
        }
    }
    // Turns false once the worker is done, before delivery. If it waited for delivery, the runner
    // would wait for a flag that only the next frame's start can clear.
    bool hasPendingWork() const override { return inFlight_ && !done_; }
    void progress() override { ++progressCalls; }
    int progressCalls = 0;

private:
    std::chrono::milliseconds delay_;
    std::thread worker_;
    // Atomic because the worker sets it while the runner's side reads it; inFlight_ is not touched
    // by the worker.
    std::atomic<bool> done_{false};
    bool inFlight_ = false;
};

}  // namespace

TEST(HeadlessRunner, WaitsForPendingWorkSoCompletionsLandOnTheNextFrame) {
    Fixture f;
    auto service = std::make_unique<SlowService>(std::chrono::milliseconds(30));
    SlowService* slow = service.get();
    f.te.engine().setService(std::move(service));
    // The work starts at 0.1 s, frame 3, and needs 30 ms of real time. Virtual frames can pass
    // much faster than that, so without the wait the log would land in a later, varying frame.
    f.te.engine().director().getRunningScene()->scheduleOnce([slow] { slow->start(); }, 0.1f);
    EXPECT_EQ(f.play("wait 1"), 0);
    auto logs = f.te.eventsOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NEAR(logs[0].t, 4.0 / 30.0, 1e-9);  // started in frame 3, delivered in frame 4
    EXPECT_GT(slow->progressCalls, 0);
}

TEST(HeadlessRunner, PendingWorkThatNeverEndsTimesOut) {
    host::HeadlessSettings s;
    s.pendingWorkTimeout = std::chrono::milliseconds(20);
    Fixture f(s);
    struct Stuck : engine::Service {
        bool hasPendingWork() const override { return true; }
    };
    f.te.engine().setService(std::make_unique<Stuck>());
    testing::internal::CaptureStderr();
    // The endless service delays the run only until the 20 ms timeout, which is reported on
    // stderr; all three frames are still played and the exit code stays 0.
    EXPECT_EQ(f.play("wait 0.1"), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), ::testing::HasSubstr("still pending"));
    EXPECT_EQ(f.te.engine().director().getFrameCount(), 3u);
}
