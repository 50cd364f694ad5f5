#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "host/HeadlessRunner.h"
#include "host/Script.h"
#include "host/ScriptRecorder.h"
#include "tests/support/TestEngine.h"

using engine::TouchPhase;

namespace {

class EmptyApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Engine::get().director().runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

TEST(ScriptRecorder, ARecordingReplaysOnTheSameFramesAndPoints) {
    host::ScriptRecorder rec;
    rec.touch(2, TouchPhase::Began, {100.f, 200.5f});
    rec.touch(3, TouchPhase::Moved, {101.25f, 200.5f});
    rec.touch(3, TouchPhase::Moved, {102.f, 201.f});  // two in one frame: joined
    rec.touch(47, TouchPhase::Ended, {102.f, 201.f});
    rec.key(90, engine::KeyCode::Back, true);
    rec.key(90, engine::KeyCode::Back, false);  // pressed and released in one frame
    rec.key(91, engine::KeyCode::None, true);   // not a key scripts know
    rec.key(92, engine::KeyCode::Backspace, true);
    rec.key(95, engine::KeyCode::Backspace, false);  // held for three frames
    rec.touch(301, TouchPhase::Cancelled, {0.f, 640.f});
    rec.touch(302, TouchPhase::Began, {1.f / 3.f, 639.9996f});
    rec.touch(302, TouchPhase::Ended, {1.f / 3.f, 639.9996f});  // a click within one frame
    rec.finish(400);
    EXPECT_EQ(rec.text(),
              "# recorded by fawncare --record\n"
              "hold-completions\n"
              "wait 0.033\ndown 100.000 200.500\n"
              "move 101.250 200.500\n"
              "and move 102.000 201.000\n"
              "wait 1.433\nup 102.000 201.000\n"
              "wait 1.400\nkey-down back\n"
              "and key-up back\n"
              "wait 0.033\nkey-down backspace\n"
              "wait 0.066\nkey-up backspace\n"
              "wait 6.833\ncancel 0.000 640.000\n"
              "down 0.333 640.000\n"
              "and up 0.333 640.000\n"
              "wait 3.266\n");

    testing_support::TestEngine te;
    EmptyApp app;
    host::HeadlessRunner runner(te.engine(), app);
    ASSERT_TRUE(runner.launch());
    auto parsed = host::parseScript(rec.text(), "recorded.txt");
    ASSERT_TRUE(parsed.script) << parsed.message();
    EXPECT_EQ(runner.run(&*parsed.script), 0);
    std::vector<std::string> got;
    for (const auto& e : te.events()) {
        if (e.ev != "touch" && e.ev != "key") continue;
        char buf[80];
        std::snprintf(buf, sizeof buf, "%.0f %s %g %g", e.t * 30.0, e.ev == "key" ? "key" : e.str("phase").c_str(),
                      e.num("x", e.num("code")), e.num("y"));
        got.push_back(buf);
    }
    const std::vector<std::string> expected{"2 began 100 200.5",   "3 moved 101.25 200.5", "3 moved 102 201",
                                            "47 ended 102 201",    "90 key 6 0",           "95 key 7 0",
                                            "301 cancelled 0 640", "302 began 0.333 640",  "302 ended 0.333 640"};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(te.engine().director().getFrameCount(), 400u);
}

// The mouse in its own words, a cancelled drag too (a touch's cancel would leave the access
// layer's click state behind in the replay).
TEST(ScriptRecorder, TheMouseIsRecordedInItsOwnWords) {
    using engine::PointerPhase;
    host::ScriptRecorder rec;
    rec.pointer(1, PointerPhase::Hover, {1.f, 2.f});
    rec.pointer(2, PointerPhase::Down, {3.f, 4.f});
    rec.pointer(3, PointerPhase::Move, {5.f, 6.f});
    rec.pointer(4, PointerPhase::Cancel, {5.f, 6.f});
    rec.pointer(5, PointerPhase::Down, {7.f, 8.f});
    rec.pointer(5, PointerPhase::Up, {7.f, 8.f});
    EXPECT_EQ(rec.text(),
              "# recorded by fawncare --record\n"
              "hold-completions\n"
              "hover 1.000 2.000\nmouse-down 3.000 4.000\nmouse-move 5.000 6.000\nmouse-cancel 5.000 6.000\n"
              "mouse-down 7.000 8.000\nand mouse-up 7.000 8.000\n");
    EXPECT_TRUE(host::parseScript(rec.text(), "recorded.txt").script);
}

// Deliveries open their frame: released just before it, ahead of that frame's events; the
// focus changes come between frames.
TEST(ScriptRecorder, DeliveriesAndTheFocusLandBeforeTheirFrame) {
    host::ScriptRecorder rec;
    rec.delivered(5, "http", 1);
    rec.delivered(5, "download", 1);
    rec.touch(5, TouchPhase::Began, {1.f, 2.f});
    rec.delivered(9, "http", 2);
    rec.background(10);
    rec.foreground(12);
    rec.delivered(12, "capture", 1);
    rec.touch(12, TouchPhase::Ended, {1.f, 2.f});
    rec.finish(13);
    EXPECT_EQ(rec.text(),
              "# recorded by fawncare --record\n"
              "hold-completions\n"
              "wait 0.133\ndeliver http 1\ndeliver download 1\ndown 1.000 2.000\n"
              "wait 0.100\ndeliver http 2\n"
              "wait 0.033\nbackground\n"
              "wait 0.066\nforeground\ndeliver capture 1\nup 1.000 2.000\n"
              "wait 0.033\n");
}

// Every gap of frames comes back as exactly that many frames, whatever its length.
TEST(ScriptRecorder, WaitsAreExactFrameCounts) {
    for (std::uint64_t gap : {1ull, 2ull, 3ull, 7ull, 29ull, 30ull, 31ull, 899ull, 12345ull, 2999999ull}) {
        host::ScriptRecorder rec;
        rec.finish(gap);
        auto parsed = host::parseScript(rec.text(), "r.txt");
        ASSERT_TRUE(parsed.script) << parsed.message();
        ASSERT_EQ(parsed.script->steps.size(), 2u) << gap;  // hold-completions, the wait
        EXPECT_EQ(parsed.script->steps[1].frames, gap) << rec.text();
    }
}
