// The window's input path without a window: events queue for the next frame, are recorded
// with the frame that handled them, and background / foreground reach the application.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "host/ScriptRecorder.h"
#include "host/WindowInput.h"
#include "tests/support/TestEngine.h"

using engine::TouchPhase;

namespace {

class CountingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

}  // namespace

TEST(WindowInput, QueuedForTheNextFrameAndRecordedThere) {
    testing_support::TestEngine te;
    te.engine().director().runWithScene(engine::Scene::create());
    CountingApp app;
    host::ScriptRecorder recorder;
    host::WindowInput input(te.engine(), app, &recorder);

    te.frames(3);
    input.onTouch(TouchPhase::Began, {10.5f, 20.f});
    input.onTouch(TouchPhase::Moved, {11.f, 20.f});  // the same frame as the began
    EXPECT_TRUE(te.eventsOf("touch").empty());      // nothing before the frame
    te.frames(1);
    auto touches = te.eventsOf("touch");
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NEAR(touches[0].t, 4.0 / 30.0, 1e-9);
    EXPECT_NEAR(touches[1].t, 4.0 / 30.0, 1e-9);

    input.onKey(engine::KeyCode::Back, true);
    te.frames(1);
    input.onKey(engine::KeyCode::Back, false);
    te.frames(1);
    ASSERT_EQ(te.eventsOf("key").size(), 1u);  // traced on release

    input.onBackground();
    input.onForeground();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_FALSE(input.quitRequested());
    input.onQuit();
    EXPECT_TRUE(input.quitRequested());

    EXPECT_EQ(recorder.text(),
              "# recorded by fawncare --record\n"
              "hold-completions\n"
              "wait 0.100\ndown 10.500 20.000\n"
              "and move 11.000 20.000\n"  // the same frame in a replay too
              "key-down back\n"
              "key-up back\n"
              "background\n"  // before frame 7, as the window had it
              "foreground\n");
}
