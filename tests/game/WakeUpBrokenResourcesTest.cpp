// The wake-up scene on damaged resources. It relies on its scene files and makes no checks of
// its own, but a missing node or file must never crash it: with none of its files it just
// logs and waits; with a scene file that lacks the characters, the progress bar, the emitters
// and the picture, the child still plays it to the level-up menu.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"
#include "game/activities/wakeup/GamePlaySceneWakeUp.h"
#include "game/app/SearchPaths.h"
#include "tests/game/WakeUpFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

using namespace wakeup_fixture;

TEST(WakeUpBrokenResources, WithNoFilesAtAllItLogsTakesTouchesAndWaits) {
    testing_support::TempDir empty("fawncare-no-assets");
    testing_support::TestEngineOptions o = gameOptions();
    o.assetRoot = empty.path();
    testing_support::TestEngine te(o);
    game::appendSearchPaths(te.engine().files());
    te.engine().director().runWithScene(GamePlaySceneWakeUp::createScene());

    bool namedTheFile = false;
    for (const auto& e : te.eventsOf("log")) namedTheFile = namedTheFile || e.str("text").find("awake.csb") != std::string::npos;
    EXPECT_TRUE(namedTheFile);

    te.engine().service<engine::SettingsStore>().setBool("BigBannerCross", true);
    te.advance(10.0);  // the opening runs on empty timelines and opens the (absent) tape
    for (float x = 100; x < 960; x += 95)  // right of the frame's buttons
        for (float y = 20; y < 640; y += 90) {
            te.down({x, y});
            te.move({x + 30, y - 20});
            te.up({x + 30, y - 20});
        }
    te.advance(30.0);
    EXPECT_NE(te.find("GamePlaySceneWakeUp"), nullptr);
}

TEST(WakeUpBrokenResources, WithoutCharactersBarEmittersAndPictureItStillPlaysToTheEnd) {
    testing_support::TempDir overlay("fawncare-partial-awake");
    {
        std::ifstream in(std::string(FAWNCARE_TEST_ASSETS) + "/scenes/awake.csb");
        nlohmann::json doc = nlohmann::json::parse(in);
        const std::set<std::string> dropped{"deer", "deerSofa", "girl", "bar", "scenery", "bubbles",
                                            "particleCircle", "particleEar", "particlePaste", "paintStar",
                                            "particleGuggle"};
        auto& children = doc["root"]["children"];
        for (auto it = children.begin(); it != children.end();)
            it = dropped.contains(it->value("name", "")) ? children.erase(it) : it + 1;
        std::ofstream(overlay / "awake.csb") << doc.dump();
    }
    Rig r(true, Rig::Entry::First, overlay.path());
    ASSERT_EQ(r.s->deer, nullptr);
    ASSERT_EQ(r.s->bar1, nullptr);
    // Without a progress bar every rub finishes at its first contact.
    r.reach(Stage::End);
    EXPECT_NE(r.te.find("LevelUp"), nullptr);
}
