// The exit dialog's yes on the real scenes: the touch that quits is the last thing that
// happens. Nothing below the dialog hears it, not the big banner's picture on the selection
// screen (which would open its store link) nor the main menu's play button (which would
// start play), and nothing else runs before the exit.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/SearchPaths.h"
#include "game/menus/GamePlaySceneSelection.h"
#include "game/menus/MainMenu.h"
#include "game/reward/SceneTargets.h"
#include "tests/support/FeedServer.h"
#include "tests/support/TestEngine.h"

using engine::Vec2;
using testing_support::TestEngine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kYes = "exitMenu/exitMenu/text/yes";

std::unique_ptr<engine::Scene> namedScene(const std::string& name) {
    auto s = engine::Scene::create();
    s->addChild(engine::Layer::create(), 0, name);
    return s;
}

struct Stage {
    TestEngine te{[] {
        testing_support::TestEngineOptions o;
        o.gameServices = true;
        return o;
    }()};

    Stage() {
        game::appendSearchPaths(te.engine().files());
        game::SceneTargets& targets = game::SceneTargets::instance();
        targets.setMainMenu([] { return namedScene("MainMenuFixture"); });
        targets.setSelection([] { return namedScene("SelectionFixture"); });
        for (int n = 1; n <= 4; ++n) targets.setActivity(n, [n] { return namedScene("Activity" + std::to_string(n)); });
    }

    engine::SettingsStore& settings() { return te.engine().service<engine::SettingsStore>(); }

    // Whether the point is where `path`'s own hit test looks: its box in its parent's space.
    bool over(std::string_view path, Vec2 designPoint) const {
        const engine::Node* node = te.find(path);
        if (!node || !node->getParent()) return false;
        return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(designPoint));
    }

    // Back opens the dialog; yes is pressed once it is in. Returns the events of the touch
    // and of the frames after it.
    std::vector<std::string> quitWithYesAt(std::string_view mustBeOver) {
        te.key(6);
        te.advance(0.6);  // "exitIn"
        const Vec2 yes = te.centreOf(kYes);
        EXPECT_TRUE(over(mustBeOver, yes)) << "yes is not over " << mustBeOver << ": the test shows nothing";
        te.clearEvents();
        te.down(yes);
        EXPECT_TRUE(te.engine().director().hasEnded());
        te.frames(60);  // whatever a host still runs: nothing may move
        std::vector<std::string> out;
        for (const auto& e : te.events()) {
            std::string line = e.ev;
            if (e.ev == "set") line += " " + e.str("key") + " " + e.fields["value"].dump();
            out.push_back(line);
        }
        return out;
    }
};

}  // namespace

TEST(ExitYes, OverTheBigBannersPictureOpensNoLink) {
    Stage s;
    // The banner's pictures are on disk and its link stored, so the picture is live.
    const fs::path picture = s.te.writableDir() / "gameName1.jpg";
    fs::copy_file(testing_support::FeedServer::samplePath() / "promo/banner0-landscape.jpg", picture);
    s.settings().setBool("downloadBigBanner", true);
    s.settings().setString("ImagePathgameName1.png", picture.string());
    s.settings().setString("BiggBannerlinkget0", "market://details?id=org.fawncare.bunnybath");
    s.te.engine().director().runWithScene(game::GamePlaySceneSelection::createScene());
    s.te.advance(1.5);  // the banner is in

    const std::vector<std::string> expected{"touch", "set exitVisible false"};
    EXPECT_EQ(s.quitWithYesAt("BigBannerPromotion/BigBannerland/white"), expected);
    EXPECT_FALSE(s.settings().getBool("exitVisible", true));
}

TEST(ExitYes, OverThePlayButtonStartsNoPlay) {
    Stage s;
    s.settings().setBool("cookiesShow", true);  // a later run: no cookie notice
    s.te.engine().director().runWithScene(game::MainMenu::createScene());
    s.te.advance(3.0);  // past the intro: play is live

    const std::vector<std::string> expected{"touch", "set exitVisible false"};
    EXPECT_EQ(s.quitWithYesAt("playBtn"), expected);
}
