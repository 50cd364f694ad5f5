// A child's random tapping, dragging and back-key pressing across every scene the game has,
// from the launch on: nothing may crash or trip the sanitizers, and the game stays alive
// (or ends itself through the exit dialog's yes).

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/app/GameApp.h"
#include "tests/support/Dice.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::Dice;

void playRandomly(std::uint64_t seed, int gestures) {
    testing_support::TestEngine te(testing_support::gameServicesOptions());
    game::GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    Dice dice{seed};
    auto& director = te.engine().director();
    for (int i = 0; i < gestures && !director.hasEnded(); ++i) {
        const engine::Vec2 p{dice.in(0, 960), dice.in(0, 640)};
        switch (dice.next() % 10) {
            case 0: te.key(6); break;
            case 1: {
                te.down(p);
                for (int m = 0; m < 8; ++m) te.move({dice.in(0, 960), dice.in(0, 640)});
                te.up({dice.in(0, 960), dice.in(0, 640)});
                break;
            }
            case 2: te.advance(dice.in(0.5f, 3.f)); break;
            case 3:
                app.applicationDidEnterBackground();
                te.advance(0.2);
                app.applicationWillEnterForeground();
                break;
            default: te.tap(p); break;
        }
    }
    te.advance(2.0);
    EXPECT_TRUE(director.hasEnded() || director.getRunningScene() != nullptr);
    int scenes = 0;
    for (const auto& e : te.eventsOf("scene-ready")) scenes += !e.str("name").empty();
    EXPECT_GE(scenes, 2) << "the play never left the splash";
}

}  // namespace

TEST(RandomTouch, TheGameSurvivesAChildsRandomPlay) {
    for (std::uint64_t seed : {1ULL, 7ULL, 42ULL}) {
        SCOPED_TRACE(seed);
        playRandomly(seed, 400);
    }
}
