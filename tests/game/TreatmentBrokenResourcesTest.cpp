// The treatment scene on damaged resources: with none of its files it logs and takes touches
// without crashing; with a scene file that lacks the fawn, the x-ray panel and the brush, the
// house can still be built and nothing crashes while the rest is tried.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/game/TreatmentFixture.h"
#include "tests/support/TempDir.h"

using namespace treatment_fixture;

TEST(TreatmentBrokenResources, WithNoFilesAtAllItLogsTakesTouchesAndWaits) {
    testing_support::TempDir empty("fawncare-no-treatment-assets");
    Rig r(false, empty.path(), Rig::Shipped::None);
    bool named = false;
    for (const auto& e : r.te.eventsOf("log")) named = named || e.str("text").find("no node HouseBg") != std::string::npos;
    EXPECT_TRUE(named);
    r.settings().setBool("BigBannerCross", true);
    r.te.advance(6.0);
    for (float x = 100; x < 960; x += 95)
        for (float y = 20; y < 640; y += 90) {
            r.te.down({x, y});
            r.te.move({x + 30, y - 20});
            r.te.up({x + 30, y - 20});
        }
    r.te.advance(10.0);
    EXPECT_NE(r.te.find("GamePlaySceneTreatment"), nullptr);
}

TEST(TreatmentBrokenResources, WithoutTheFawnTheXrayAndTheBrushTheHouseIsStillBuilt) {
    testing_support::TempDir overlay("fawncare-partial-treatment");
    {
        std::ifstream in(std::string(FAWNCARE_TEST_ASSETS) + "/scenes/Treatment.csb");
        nlohmann::json doc = nlohmann::json::parse(in);
        const std::set<std::string> dropped{"Ch2", "BoneBg", "Brush", "Dummy0"};
        auto& children = doc["root"]["children"];
        for (auto it = children.begin(); it != children.end();)
            it = dropped.contains(it->value("name", "")) ? children.erase(it) : it + 1;
        std::ofstream(overlay / "Treatment.csb") << doc.dump();
    }
    Rig r(true, overlay.path());
    ASSERT_EQ(r.s->ch[2], nullptr);
    ASSERT_EQ(r.s->boneBg, nullptr);
    ASSERT_EQ(r.s->brush, nullptr);
    r.reach(Stage::Bandage);
    // the bandage has no spot on the fawn now: it can be carried anywhere and only flies home
    for (float x = 100; x < 960; x += 120)
        for (float y = 20; y < 640; y += 110) {
            r.te.down({x, y});
            r.te.move({x + 30, y - 20});
            r.te.up({x + 30, y - 20});
            r.te.advance(0.6);
        }
    EXPECT_TRUE(r.s->toolOpen[0]);
    EXPECT_NE(r.te.find("GamePlaySceneTreatment"), nullptr);
}
