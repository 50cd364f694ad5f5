// The more-apps overlay: two pages, the close cross, pictures that open their game's link
// only when the feed's pictures were on disk at creation, and empty links.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/nodes/Sprite.h"
#include "game/promotion/GamePlay.h"
#include "tests/game/GateTestSupport.h"
#include "tests/game/PromotionTestSupport.h"
#include "tests/support/FeedServer.h"

using namespace engine;
using namespace promotion_test;
using testing_support::FeedServer;
using testing_support::TestEngine;
namespace fs = std::filesystem;

namespace {

// Paths run from the overlay's own name down through its one inner node, so picture(3) gives
// "GamePlay/moreappPromotionland/exitAd_3".
std::string node(const std::string& name) { return "GamePlay/moreappPromotionland/" + name; }
std::string picture(int i) { return node("exitAd_" + std::to_string(i)); }

class MoreAppsTest : public ::testing::Test {
protected:
    MoreAppsTest() : te_(gameOptions()) {
        addGameSearchPaths(te_.engine());
        layer_ = runHostScene(te_.engine());
    }

    // What a finished more-apps download leaves in the store; game 1 has no link.
    void pretendDownloaded() {
        // Call this before addOverlay() to get live pictures: the overlay settles its readiness at
        // creation, and the last test shows that the same data arriving later changes nothing.
        SettingsStore& s = settingsOf(te_.engine());
        for (int i = 0; i < 11; ++i) {
            const fs::path file = te_.writableDir() / ("moregameName" + std::to_string(i) + ".jpg");
            fs::copy_file(FeedServer::samplePath() / ("promo/game" + std::to_string(i) + ".jpg"), file,
                          fs::copy_options::overwrite_existing);
            // The picture key keeps the ".jpg" ending and the link key does not: for i = 3 they
            // are "ImagePathmoregameName3.jpg" and "moregamelinkget3".
            s.setString("ImagePathmoregameName" + std::to_string(i) + ".jpg", file.string());
            s.setString("moregamelinkget" + std::to_string(i), i == 1 ? "" : "https://example.org/g" + std::to_string(i));
        }
        s.setBool("downloadmoreapps", true);
    }

    // ASSERT_NE needs a void function, so the new overlay is handed to the tests through overlay_
    // instead of being returned.
    void addOverlay() {
        auto overlay = game::GamePlay::scene(1, 2);
        ASSERT_NE(overlay, nullptr);
        overlay_ = layer_->addChild(std::move(overlay), 31);
        te_.advance(0.6);
    }

    // A missing node counts as not shown, so a false result alone does not prove that the node
    // exists.
    bool shown(const std::string& path) const {
        Node* n = te_.find(path);
        return n && n->isVisible();
    }
    std::vector<std::string> openedUrls() const {
        std::vector<std::string> out;
        for (const auto& e : te_.eventsOf("url")) out.push_back(e.str("url"));
        return out;
    }

    TestEngine te_;
    // Both pointers only observe. The layer takes over the overlay in addOverlay(), and overlay_
    // stays null until then.
    Layer* layer_ = nullptr;
    game::GamePlay* overlay_ = nullptr;
};

TEST_F(MoreAppsTest, CreationHidesTheBannerAdAsksForTheFeedAndShowsTheFirstPage) {
    addOverlay();
    EXPECT_EQ(overlay_->getName(), "GamePlay");
    EXPECT_EQ(hostCalls(te_), (std::vector<std::string>{"getUniqueID()", "hideAd(1)"}));
    ASSERT_EQ(te_.eventsOf("http").size(), 1u);
    EXPECT_EQ(te_.eventsOf("http")[0].str("url"), "http://127.0.0.1:9/mobileGameAd2.xml");
    EXPECT_TRUE(settingsOf(te_.engine()).getBool("hidetestbaanner", false));
    EXPECT_EQ(animations(te_), (std::vector<std::string>{"moreappPromotionland:showScreen"}));
    EXPECT_EQ(overlay_->overlayRoot->getGlobalZOrder(), 3.f);
    for (int i = 0; i < 11; ++i) ASSERT_NE(overlay_->pictures[i], nullptr) << i;
    EXPECT_FALSE(overlay_->appsReady);

    te_.tap({5, 5});
    // The number follows readiness: 0 here, where nothing was downloaded, and 1 in the test that
    // prepares the pictures first.
    EXPECT_EQ(logLines(te_).back(), "check internet : 0");
    EXPECT_TRUE(te_.eventsOf("effect").empty());  // no click sound in this overlay
}

TEST_F(MoreAppsTest, NextAndBackPageBetweenTheTwoScreens) {
    addOverlay();
    auto page = [&](bool second) {
        // Pictures 0 to 5 belong to the first page and 6 to 10 to the second. For i = 7 on the
        // first page, false == (7 >= 6) is false, so the picture must be hidden.
        for (int i = 0; i < 11; ++i) EXPECT_EQ(shown(picture(i)), second == (i >= 6)) << i;
        EXPECT_EQ(shown(node("backbtn")), second);
        EXPECT_EQ(shown(node("nextbtn")), !second);
    };
    page(false);
    // The points are taken once and tapped as plain coordinates, so a tap can also land where a
    // button is currently hidden.
    const Vec2 next = te_.centreOf(node("nextbtn"));
    const Vec2 back = te_.centreOf(node("backbtn"));

    // Drops the opening showScreen, so the list checked at the end holds page turns alone.
    te_.clearEvents();
    te_.tap(back);  // hidden on the first page
    EXPECT_TRUE(animations(te_).empty());
    for (int round = 0; round < 2; ++round) {
        te_.tap(next);
        te_.advance(0.6);
        page(true);
        // If the hidden button answered, an extra nextScreen would turn up in the final list of
        // four animations.
        te_.tap(next);  // hidden on the second page
        te_.tap(back);
        te_.advance(0.6);
        page(false);
    }
    EXPECT_EQ(animations(te_), (std::vector<std::string>{"moreappPromotionland:nextScreen", "moreappPromotionland:showScreen",
                                                         "moreappPromotionland:nextScreen", "moreappPromotionland:showScreen"}));
}

TEST_F(MoreAppsTest, CloseSetsMoreAppClickShowsTheBannerAdAndReopensTheGateHalfASecondLater) {
    settingsOf(te_.engine()).setBool("touchState", false);
    // Pictures 0 and 7 get working links here, so the lack of opened links at the end shows that
    // the overlay is gone, not that it was never ready.
    pretendDownloaded();
    addOverlay();
    te_.clearEvents();
    te_.tapNode(node("crossbtn"));
    const double tapped = te_.eventsOf("touch").at(0).t;

    // The fallback passed to each getBool here is the opposite of the expected value, so a key
    // that was never written fails the check.
    EXPECT_TRUE(settingsOf(te_.engine()).getBool("MoreAppClick", false));
    EXPECT_FALSE(settingsOf(te_.engine()).getBool("hidetestbaanner", true));
    EXPECT_EQ(hostCalls(te_), (std::vector<std::string>{"loadAd(1)", "showAd(1)"}));
    EXPECT_EQ(animations(te_), (std::vector<std::string>{"moreappPromotionland:Empty"}));
    EXPECT_FALSE(settingsOf(te_.engine()).getBool("touchState", true));
    te_.advance(1.0);
    ASSERT_EQ(setsOf(te_, "touchState").size(), 1u);
    // Measured from the recorded touch, not from the end of tapNode(), so any time the tap itself
    // takes does not shift the half second.
    EXPECT_NEAR(setsOf(te_, "touchState")[0].t, tapped + 0.5, 1e-3);

    // Gone: nothing answers any more.
    te_.clearEvents();
    for (const std::string& n : {node("crossbtn"), node("nextbtn"), node("backbtn"), picture(0), picture(7)}) {
        EXPECT_FALSE(shown(n)) << n;
        te_.tap(te_.centreOf(n));  // where it stood
    }
    EXPECT_TRUE(animations(te_).empty());
    EXPECT_TRUE(hostCalls(te_).empty());
    EXPECT_TRUE(te_.eventsOf("set").empty());
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(MoreAppsTest, PicturesOpenTheirLinksWhenReadyAndAnEmptyLinkDoesNothing) {
    pretendDownloaded();
    addOverlay();
    EXPECT_TRUE(overlay_->appsReady);
    for (int i = 0; i < 11; ++i) {
        auto* sprite = dynamic_cast<Sprite*>(overlay_->pictures[i]);
        ASSERT_NE(sprite, nullptr);
        // The sprite must carry the very path that pretendDownloaded() stored for its index.
        EXPECT_EQ(sprite->getFileName(), (te_.writableDir() / ("moregameName" + std::to_string(i) + ".jpg")).string());
        EXPECT_NE(sprite->getTexture(), nullptr);
    }
    te_.tapNode(picture(0));
    // The link waits behind the grown-ups' gate, so each picture with a link needs an answer
    // before the next tap.
    gate_test::answerGate(te_);
    te_.tapNode(picture(1));  // no link: no gate either
    EXPECT_FALSE(gate_test::gateShowing());
    te_.tapNode(picture(5));
    gate_test::answerGate(te_);
    // Picture 10 is on the second page and can be tapped only after the turn.
    te_.tapNode(node("nextbtn"));
    te_.advance(0.6);
    te_.tapNode(picture(10));
    gate_test::answerGate(te_);
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://example.org/g0", "https://example.org/g5",
                                                      "https://example.org/g10"}));
    const auto lines = logLines(te_);
    // Five taps reach the overlay: pictures 0, 1, 5 and 10 and the next button. The empty link is
    // still logged, while taps on the gate add no line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "check internet : 1"), 5);
}

TEST_F(MoreAppsTest, PicturesStayDeadWhenNotReadyEvenIfTheDownloadsFinishLater) {
    addOverlay();
    te_.tapNode(picture(0));
    pretendDownloaded();
    te_.tapNode(picture(0));
    te_.tapNode(picture(3));
    EXPECT_TRUE(openedUrls().empty());
    // The name stays empty because the stored path was not there when the sprite was made.
    EXPECT_EQ(dynamic_cast<Sprite*>(overlay_->pictures[0])->getFileName(), "");
}

}  // namespace
