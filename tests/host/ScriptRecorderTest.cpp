/*
 * Feeds the recorder events by absolute frame number and checks its exact text, the steps parsed
 * from that text, or what the engine reports after a headless replay. The recorder turns frame
 * numbers into relative waits at 30 frames a second. A touch, key or mouse line takes a frame of
 * its own, an "and" line shares the frame of the line before it, and deliveries and focus changes
 * take none. A wait therefore covers just the idle frames between two events, and finish() adds
 * the idle tail.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputFilter.h"
#include "engine/nodes/Scene.h"
#include "host/HeadlessRunner.h"
#include "host/Script.h"
#include "host/ScriptRecorder.h"
#include "tests/support/TestEngine.h"

using engine::TouchPhase;

namespace {

// Runs a scene with nothing in it, so no node reacts to the replayed input and the comparison
// rests on the script's events.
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
    // Frame 1 is idle and the touch takes frame 2, hence "wait 0.033". Times are cut to
    // milliseconds, not rounded: two frames become 0.066, which is 1.98 frames and parses up to 2,
    // while 0.067 would be 2.01 and parse as 3.
    rec.touch(2, TouchPhase::Began, {100.f, 200.5f});
    rec.touch(3, TouchPhase::Moved, {101.25f, 200.5f});
    rec.touch(3, TouchPhase::Moved, {102.f, 201.f});  // two in one frame: joined
    // The last event was on frame 3, so frames 4 to 46 are idle: 43 frames, written as 1.433.
    rec.touch(47, TouchPhase::Ended, {102.f, 201.f});
    rec.key(90, engine::KeyCode::Back, true);
    rec.key(90, engine::KeyCode::Back, false);  // pressed and released in one frame
    // Leaves no line and does not move the frame the next wait counts from: after frame 90 only
    // frame 91 is idle before the key on 92.
    rec.key(91, engine::KeyCode::None, true);   // not a key scripts know
    rec.key(92, engine::KeyCode::Backspace, true);
    rec.key(95, engine::KeyCode::Backspace, false);  // held for three frames
    rec.touch(301, TouchPhase::Cancelled, {0.f, 640.f});
    // Points are written with three decimals, so this one replays as 0.333 and 640, which is what
    // the expected list holds.
    rec.touch(302, TouchPhase::Began, {1.f / 3.f, 639.9996f});
    rec.touch(302, TouchPhase::Ended, {1.f / 3.f, 639.9996f});  // a click within one frame
    // Frames 303 to 400 are the 98 idle frames of "wait 3.266". Without this tail the replay would
    // end at frame 302 and the frame count check below would fail.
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
        // The trace has seconds, so t times 30, rounded by the format, gives the frame. A key
        // event has no x, so the lookup falls back to its code, as in "90 key 6 0".
        std::snprintf(buf, sizeof buf, "%.0f %s %g %g", e.t * 30.0, e.ev == "key" ? "key" : e.str("phase").c_str(),
                      e.num("x", e.num("code")), e.num("y"));
        got.push_back(buf);
    }
    // A key shows up once, on its release: backspace goes down on frame 92 but is listed at 95.
    const std::vector<std::string> expected{"2 began 100 200.5",   "3 moved 101.25 200.5", "3 moved 102 201",
                                            "47 ended 102 201",    "90 key 6 0",           "95 key 7 0",
                                            "301 cancelled 0 640", "302 began 0.333 640",  "302 ended 0.333 640"};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(te.engine().director().getFrameCount(), 400u);
}

// Deliveries open their frame: released just before it, ahead of that frame's events; the
// focus changes come between frames.
TEST(ScriptRecorder, DeliveriesAndTheFocusLandBeforeTheirFrame) {
    host::ScriptRecorder rec;
    // Frames 1 to 4 are idle, hence "wait 0.133". The two deliver lines use up no frame, so the
    // touch after them still lands on frame 5.
    rec.delivered(5, "http", 1);
    rec.delivered(5, "download", 1);
    rec.touch(5, TouchPhase::Began, {1.f, 2.f});
    rec.delivered(9, "http", 2);
    // Frame 9 has a delivery but no input, so it still needs its own wait before this line. Frames
    // 10 and 11 then make the 0.066 before the foreground.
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
    // The longest gap shows that milliseconds are enough: 2999999 frames are written as 99999.966
    // seconds, which is 2999998.98 frames and rounds up to the same count.
    for (std::uint64_t gap : {1ull, 2ull, 3ull, 7ull, 29ull, 30ull, 31ull, 899ull, 12345ull, 2999999ull}) {
        host::ScriptRecorder rec;
        rec.finish(gap);
        auto parsed = host::parseScript(rec.text(), "r.txt");
        ASSERT_TRUE(parsed.script) << parsed.message();
        ASSERT_EQ(parsed.script->steps.size(), 2u) << gap;  // hold-completions, the wait
        EXPECT_EQ(parsed.script->steps[1].frames, gap) << rec.text();
    }
}

namespace {

// Sees the mouse as a layer in front of the listeners does (tap to carry), and lets it play
// as a finger.
struct PointerLog : engine::InputFilter {
    std::vector<std::string> seen;
    bool onKey(engine::KeyCode, bool) override { return false; }
    bool onPointer(engine::PointerPhase phase, engine::Vec2 p) override {
        // Indexed by the numeric value of the phase, so the order must match the PointerPhase
        // enum.
        static const char* names[] = {"down", "move", "up", "cancel", "hover"};
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %g %g", names[static_cast<int>(phase)], p.x, p.y);
        seen.push_back(buf);
        return false;
    }
};

}  // namespace

// The mouse comes back as the mouse, a lost press included, so whatever plays it otherwise
// than a finger sees the same in the replay; every key of the table comes back.
TEST(ScriptRecorder, TheMouseAndEveryKeyReplayAsThemselves) {
    using engine::PointerPhase;
    host::ScriptRecorder rec;
    rec.pointer(2, PointerPhase::Hover, {10.f, 20.f});
    rec.pointer(3, PointerPhase::Down, {10.f, 20.f});
    rec.pointer(3, PointerPhase::Up, {10.f, 20.f});
    rec.pointer(5, PointerPhase::Down, {30.f, 40.f});
    rec.pointer(6, PointerPhase::Move, {31.f, 40.f});
    // Ends the press from frame 5 without an up, and must come back as a cancel rather than a
    // release.
    rec.pointer(7, PointerPhase::Cancel, {31.f, 40.f});  // let go outside the window
    rec.key(8, engine::KeyCode::Tab, true);
    rec.key(8, engine::KeyCode::Tab, false);
    rec.key(9, engine::KeyCode::Space, true);
    rec.key(12, engine::KeyCode::Space, false);
    rec.key(13, engine::KeyCode::PadA, true);
    rec.key(14, engine::KeyCode::PadA, false);
    rec.finish(15);
    EXPECT_EQ(rec.text(),
              "# recorded by fawncare --record\n"
              "hold-completions\n"
              "wait 0.033\nhover 10.000 20.000\n"
              "mouse-down 10.000 20.000\n"
              "and mouse-up 10.000 20.000\n"
              "wait 0.033\nmouse-down 30.000 40.000\n"
              "mouse-move 31.000 40.000\n"
              "mouse-cancel 31.000 40.000\n"
              "key-down tab\n"
              "and key-up tab\n"
              "key-down space\n"
              "wait 0.066\nkey-up space\n"
              "key-down pad-a\n"
              "key-up pad-a\n"
              "wait 0.033\n");

    testing_support::TestEngine te;
    PointerLog filter;
    te.engine().events().setInputFilter(&filter);
    EmptyApp app;
    host::HeadlessRunner runner(te.engine(), app);
    ASSERT_TRUE(runner.launch());
    auto parsed = host::parseScript(rec.text(), "recorded.txt");
    ASSERT_TRUE(parsed.script) << parsed.message();
    EXPECT_EQ(runner.run(&*parsed.script), 0);
    // The filter is declared after the test engine and so is destroyed first; clearing it here
    // keeps the engine from holding a dangling pointer.
    te.engine().events().setInputFilter(nullptr);
    EXPECT_EQ(filter.seen, (std::vector<std::string>{"hover 10 20", "down 10 20", "up 10 20", "down 30 40", "move 31 40",
                                                     "cancel 31 40"}));
    std::vector<int> released;
    for (const auto& e : te.eventsOf("key")) released.push_back(static_cast<int>(e.num("code")));
    // One entry for each press, in order of release: tab, space, pad-a.
    EXPECT_EQ(released, (std::vector<int>{8, 10, 40}));
}
