// The eating scene on damaged resources: a missing node or file never crashes it. With none
// of its files it logs and waits; without its characters it still plays to the level-up
// menu; without the item bar or the mouth it says so and takes every touch.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/SearchPaths.h"
#include "tests/game/EatingFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

using namespace eating_fixture;

namespace {

// "eating.csb" without the named children of its root, in `dir`.
void writePartialScene(const std::filesystem::path& dir, const std::set<std::string>& dropped) {
    std::ifstream in(std::string(FAWNCARE_TEST_ASSETS) + "/scenes/eating.csb");
    nlohmann::json doc = nlohmann::json::parse(in);
    auto& children = doc["root"]["children"];
    for (auto it = children.begin(); it != children.end();)
        it = dropped.contains(it->value("name", "")) ? children.erase(it) : it + 1;
    std::ofstream(dir / "eating.csb") << doc.dump();
}

bool logged(const testing_support::TestEngine& te, const std::string& text) {
    for (const auto& e : te.eventsOf("log"))
        if (e.str("text").find(text) != std::string::npos) return true;
    return false;
}

void touchEverywhere(testing_support::TestEngine& te) {
    for (float x = 100; x < 960; x += 95)  // right of the frame's buttons
        for (float y = 20; y < 540; y += 90) {  // below the more-games button
            te.down({x, y});
            te.move({x + 30, y - 20});
            te.move({470, 285});  // where the mouth would be
            te.up({x + 30, y - 20});
        }
}

}  // namespace

TEST(EatingBrokenResources, WithNoFilesAtAllItLogsTakesTouchesAndWaits) {
    testing_support::TempDir empty("fawncare-no-assets");
    testing_support::TestEngineOptions o = activity_fixture::gameOptions();
    o.assetRoot = empty.path();
    testing_support::TestEngine te(o);
    game::appendSearchPaths(te.engine().files());
    te.engine().director().runWithScene(GamePlaySceneEating::createScene());
    EXPECT_TRUE(logged(te, "eating.csb"));
    EXPECT_TRUE(logged(te, "no node dummyFace"));

    te.engine().service<engine::SettingsStore>().setBool("BigBannerCross", true);
    te.advance(5.0);  // the start runs on empty timelines and opens the (absent) button 1
    touchEverywhere(te);
    te.advance(30.0);
    EXPECT_NE(te.find("GamePlaySceneEating"), nullptr);
}

TEST(EatingBrokenResources, WithoutItsCharactersItStillPlaysToTheEnd) {
    testing_support::TempDir overlay("fawncare-partial-eating");
    writePartialScene(overlay.path(), {"deer", "girl", "moreApps", "bg"});
    Rig r(true, overlay.path());
    ASSERT_EQ(r.s->deer, nullptr);
    ASSERT_EQ(r.s->deerPose, nullptr);
    EXPECT_TRUE(logged(r.te, "no node deer"));
    ASSERT_NO_FATAL_FAILURE(r.reach(Stage::End));
    EXPECT_NE(r.te.find("LevelUp"), nullptr);
}

TEST(EatingBrokenResources, WithoutTheBarOrTheMouthItSaysSoAndTakesEveryTouch) {
    testing_support::TempDir overlay("fawncare-partial-eating");
    writePartialScene(overlay.path(), {"btns", "dummyFace", "car"});
    Rig r(true, overlay.path());
    EXPECT_EQ(r.s->btns, nullptr);
    EXPECT_EQ(r.s->btnsTimeline, nullptr);
    for (const char* name : {"no node btns", "no node btn1", "no node dummyFace", "no node car"})
        EXPECT_TRUE(logged(r.te, name)) << name;
    r.te.advance(3.0);
    EXPECT_TRUE(r.s->itemButtonOpen[0]);  // the chain waits at a button nobody can press
    touchEverywhere(r.te);
    // A food offered by hand still comes up, goes along and slides home: there is no mouth.
    r.s->foodOpen[0] = true;
    r.s->food[0]->setPosition(300, 200);  // the table never comes: up where a finger reaches
    r.s->foodHome[0] = r.s->food[0]->getPosition();
    ASSERT_TRUE(r.pickUp(0));
    r.te.move({470, 285});
    EXPECT_TRUE(r.s->foodOpen[0]);
    r.te.up({470, 285});
    r.te.advance(1.0);
    EXPECT_EQ(r.s->food[0]->getPosition(), r.s->foodHome[0]);
    EXPECT_NE(r.te.find("GamePlaySceneEating"), nullptr);
}
