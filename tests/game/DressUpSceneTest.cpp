// The dress-up scene: its set-up (the sixty pictures of the grid, the frame's row), the start
// and its 1.5 s, the page arrows, the frame's controls in this scene (the photo, the hidden
// forward button, home to the main menu).

#include "tests/game/DressUpFixture.h"

#include "engine/scenefile/Timeline.h"
#include "game/app/RegisterSceneTargets.h"
#include "game/frame/Snapshot.h"
#include "game/reward/SceneTargets.h"

using namespace dressup_fixture;

// The pictures are made at set-up, so the test does not wait for the categories to open.
TEST(DressUpScene, TheGridHoldsAllSixtyPicturesByCategoryPageAndSlot) {
    Rig rig;
    GamePlayScenceDressUp& s = *rig.s;
    ASSERT_NE(s.grid, nullptr);
    EXPECT_FALSE(s.grid->isVisible()) << "nothing to choose before a category is tapped";
    // From the top down, about 101.4 units apart, with y growing upwards.
    const Vec2 slots[] = {{68.38f, 389.44f}, {68.38f, 288.07f}, {68.38f, 186.69f}, {68.38f, 85.32f}};
    for (int c = 0; c < DressUpGrid::kCategories; ++c)
        for (int i = 0; i < DressUpGrid::kItems; ++i) {
            engine::Sprite* p = rig.picture(c, i);
            ASSERT_NE(p, nullptr);
            const std::string name = "item" + std::to_string(c) + "_" + std::to_string(i);
            EXPECT_EQ(p->getName(), name);
            EXPECT_EQ(rig.te.find(name), p) << "a script reaches it by name";
            EXPECT_EQ(p->getTag(), i);
            EXPECT_EQ(p->getParent(), s.grid);
            EXPECT_EQ(p->getLocalZOrder(), 2);
            // The three pages of a category share these four spots: items 2, 6 and 10 all stand at
            // the third. Only visibility keeps them apart, so showing a page must hide the others.
            EXPECT_EQ(p->getPosition(), slots[i % 4]);
            EXPECT_EQ(p->getFileName(),
                      "DressUp/Applieditem" + std::to_string(c + 1) + "/Small/" + std::to_string(i + 1) + ".png");
            // A width above 0 tells that the picture was really loaded; the file name alone would
            // match for a missing file too.
            EXPECT_GT(p->getContentSize().width, 0.f) << name << ": its picture is there";
        }
    for (int c = 0; c < DressUpGrid::kCategories; ++c) {
        EXPECT_EQ(s.categoryFolder[c], "DressUp/Applieditem" + std::to_string(c + 1) + "/");
        EXPECT_NE(s.wearSlot[c], nullptr) << c;
        EXPECT_NE(s.applyItem[c], nullptr) << c;
    }
    EXPECT_NE(s.rightHorn, nullptr);
    EXPECT_TRUE(s.rightHorn->isVisible()) << "the game never shows it: the scene file does";
    EXPECT_NE(s.getChildByName("physicsEdgeBox"), nullptr) << "a physics scene";
}

// The banner is left open so that the first start can be watched by itself; with a closed one the
// rig would already have run to the 2 s poll, past the opening this test times.
TEST(DressUpScene, CategoriesAnswerOnlyAfterTheStartsOneAndAHalfSeconds) {
    Rig rig(Rig::Banner::Open);
    GamePlayScenceDressUp& s = *rig.s;
    EXPECT_EQ(rig.effects().front(), "sounds/DressUpstart.mp3");
    EXPECT_FALSE(s.sceneBusy) << "the start frees the scene even while the banner is up";
    // Still short of 1.5 s even with the frame the rig has run, so the tap that follows comes too
    // early and must change nothing.
    rig.te.advance(1.3);
    rig.category(2);
    EXPECT_FALSE(s.grid->isVisible());
    EXPECT_FALSE(s.choiceOpen);
    EXPECT_TRUE(rig.anims("DressUp").empty());
    rig.untilOpen();
    // The scene is entered at once, so the clock has run since its start and can be compared with
    // 1.5 directly.
    EXPECT_NEAR(rig.te.now(), 1.5, 2 * kFrame);
    EXPECT_EQ(rig.anims("DressUp"), std::vector<std::string>{"ButtonAni loop"});
    // Any order, any number of times: every category stays open.
    rig.closeBanner();
    // The repeated 3 shows that tapping the open category keeps it open and does not close it.
    for (int c : {3, 1, 4, 0, 2, 3, 3, 0}) {
        EXPECT_FALSE(rig.tapOn(s.btn[c])) << "a category tap ends the touch";
        EXPECT_EQ(s.currentCategory, c);
        EXPECT_TRUE(s.grid->isVisible());
        EXPECT_TRUE(s.choiceOpen);
        for (int i = 0; i < DressUpGrid::kItems; ++i)
            EXPECT_EQ(rig.picture(c, i)->isVisible(), i < 4) << c << " " << i;
    }
}

TEST(DressUpScene, TheBannerWaitPassingStartsItAgain) {
    Rig rig(Rig::Banner::Open);
    GamePlayScenceDressUp& s = *rig.s;
    rig.untilOpen();  // the start at the end of the entering transition opened them
    EXPECT_EQ(rig.te.eventsOf("effect").size(), 1u);
    // Moves from about 1.5 s to 2.5 s, past the first poll at 2 s, which finds the banner still
    // up.
    rig.te.advance(1.0);
    EXPECT_TRUE(s.sceneBusy) << "the banner's poll holds the scene";
    // Leaves the first start out of the trace, so the sound and the animation below can only come
    // from the second.
    rig.te.clearEvents();
    rig.settings().setBool("BigBannerCross", true);
    // Polls come every 2 s, so 2.1 s is enough to meet the next one wherever the clock stands.
    ASSERT_TRUE(rig.runUntil([&] { return !s.sceneBusy; }, 2.1));
    EXPECT_EQ(rig.effects(), std::vector<std::string>{"sounds/DressUpstart.mp3"});
    // The second start needs its own 1.5 s before the buttons' animation begins again.
    rig.te.advance(1.6);
    EXPECT_EQ(rig.anims("DressUp"), std::vector<std::string>{"ButtonAni loop"});
}

TEST(DressUpScene, PageArrowsGoRoundAndACategoryKeepsThePage) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    rig.category(1);
    std::vector<int> pages{s.currentPage};
    // Three taps for three pages: the last one shows the step from page 2 round to 0.
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(rig.tapOn(s.gridBtn[0]));
        pages.push_back(s.currentPage);
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 0}));
    pages = {s.currentPage};
    // Backwards the round comes first: from page 0 straight to 2.
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(rig.tapOn(s.gridBtn[1]));
        pages.push_back(s.currentPage);
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 2, 1, 0}));
    rig.previousPage();  // page 2 (the third)
    for (int i = 0; i < DressUpGrid::kItems; ++i) EXPECT_EQ(rig.picture(1, i)->isVisible(), i >= 8) << i;
    rig.category(3);
    EXPECT_EQ(s.currentPage, 2);
    // All sixty are checked, since a change of category must also hide the pictures of the one
    // left behind.
    for (int c = 0; c < DressUpGrid::kCategories; ++c)
        for (int i = 0; i < DressUpGrid::kItems; ++i)
            EXPECT_EQ(rig.picture(c, i)->isVisible(), c == 3 && i >= 8) << c << " " << i;
}

// What the ways without a finger walk: with a category open, the shown page's four pictures
// come first (the ring starts on them), then the page arrows, then the categories.
TEST(DressUpScene, AnOpenCategoryOffersItsPagesPicturesFirstThenItsArrows) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    // Drops the offers of the frame's own controls and keeps the order of the rest, which is what
    // the test compares.
    auto stageOffers = [&] {
        std::vector<const engine::Node*> things;
        for (const game::Offer& o : s.offers())
            if (!o.frame) things.push_back(o.thing);
        return things;
    };
    // With no category open, neither the pictures nor the arrows are offered, although a finger
    // can still turn the hidden grid's pages.
    const std::vector<const engine::Node*> closed{s.btn[0], s.btn[1], s.btn[2], s.btn[3], s.btn[4]};
    EXPECT_EQ(stageOffers(), closed);
    rig.category(2);
    // Page 1 holds items 4 to 7, so an offer list stuck on the first page would be noticed.
    rig.nextPage();
    const std::vector<const engine::Node*> open{rig.picture(2, 4), rig.picture(2, 5), rig.picture(2, 6),
                                                rig.picture(2, 7), s.gridBtn[0],       s.gridBtn[1],
                                                s.btn[0],          s.btn[1],           s.btn[2],
                                                s.btn[3],          s.btn[4]};
    EXPECT_EQ(stageOffers(), open);
}

TEST(DressUpScene, ShowingAPageCutsTheSoundsAndOnlyACategoryTapPlaysOne) {
    Rig rig;
    rig.untilOpen();
    // The banner overlay clicks at every touch of the scene; without it only the scene sounds.
    rig.te.find("BigBannerPromotion")->removeFromParent();
    rig.te.frames(1);
    rig.te.clearEvents();
    rig.category(0);
    // The order matters: the old sounds are cut before the click, as a stop after it would cut the
    // click itself.
    EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"stop", "sounds/selection.mp3"}));
    rig.te.clearEvents();
    rig.nextPage();
    rig.previousPage();
    EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"stop", "stop"})) << "the arrows are silent";
}

TEST(DressUpScene, AHiddenGridsArrowsStillTurnItsPages) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    rig.nextPage();  // before any category: the grid was never shown
    EXPECT_EQ(s.currentPage, 1);
    EXPECT_FALSE(s.grid->isVisible());
    rig.category(2);
    EXPECT_EQ(s.currentPage, 1);
    // Item 4 is the first of page 1, so the page turned while hidden is the one that opens.
    EXPECT_TRUE(rig.picture(2, 4)->isVisible());
}

TEST(DressUpScene, ThePhotoHidesTheGridUntilTheNextCategoryAndTheForwardButtonStaysUnseen) {
    Rig rig;
    rig.untilOpen();
    GamePlayScenceDressUp& s = *rig.s;
    rig.category(1);
    game::Snapshot* photo = s.snapshot();
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(photo->camera()->isVisible());
    EXPECT_FLOAT_EQ(photo->camera()->getScale(), 1.f);
    EXPECT_TRUE(rig.tapOn(photo->camera())) << "the touch goes on past the camera";
    EXPECT_FALSE(s.grid->isVisible());
    EXPECT_FALSE(s.homeButton()->isVisible());
    ASSERT_EQ(rig.te.eventsOf("capture").size(), 1u);
    EXPECT_TRUE(rig.te.eventsOf("capture")[0].flag("ok"));
    // The photo shuts the scene's touch gate for about 3.5 s. The save button can be tapped only
    // after that, as the next assertion makes sure.
    rig.te.advance(3.6);
    ASSERT_TRUE(s.music.isSceneTouchEnable());
    rig.te.tap(Rig::centreOf(s.snapshot()->overlay()->getChildByName("frame")->getChildByName("save")));
    EXPECT_TRUE(s.homeButton()->isVisible());
    EXPECT_TRUE(photo->camera()->isVisible());
    EXPECT_FALSE(s.grid->isVisible()) << "save gives the buttons back, not the grid";
    // The forward button is put out of sight by a scale of 0 and not by its visible flag, so the
    // scale is what has to stay untouched when the buttons come back.
    EXPECT_EQ(s.forwardButton()->getScale(), 0.f);
    EXPECT_EQ(s.forwardButton()->getPosition(), Vec2(200.f, 520.f));
    // The chosen page is not shown, so nothing of it can be picked where it stood ...
    EXPECT_TRUE(s.choiceOpen);
    rig.te.down(Rig::centreOf(rig.picture(1, 0)));
    EXPECT_FALSE(s.carrying());
    rig.te.up(Rig::centreOf(rig.picture(1, 0)));
    // ... until its category opens the grid again.
    rig.category(1);
    EXPECT_TRUE(rig.te.down(Rig::centreOf(rig.picture(1, 0))));
    EXPECT_TRUE(s.carrying());
}

TEST(DressUpScene, HomeLeadsToTheMainMenuAndShutsTheGate) {
    Rig rig;
    rig.untilOpen();
    // Set before the tap, because home asks for the main menu's scene when it is touched.
    game::SceneTargets::instance().setMainMenu([] { return activity_fixture::namedScene("MainMenu"); });
    rig.te.clearEvents();
    EXPECT_FALSE(rig.tapOn(rig.s->homeButton()));
    // With the gate shut, further touches cannot start anything in the scene that is being left.
    EXPECT_FALSE(rig.s->music.isSceneTouchEnable());
    EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"stop", "sounds/selection.mp3"}));
    auto scenes = rig.te.eventsOf("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].str("name"), "MainMenu");
    // Gives the change of scene time to run before the new scene is looked up.
    rig.te.advance(0.6);
    EXPECT_NE(rig.te.find("MainMenu"), nullptr);
}

TEST(DressUpScene, RegisteredAsTheFourthActivity) {
    Rig rig;
    game::registerSceneTargets();
    ASSERT_EQ(rig.s->activityNumber(), 4);
    auto factory = game::SceneTargets::instance().activity(rig.s->activityNumber());
    ASSERT_TRUE(factory);
    auto scene = factory();
    // Looks at a second scene, built by the registered factory and not the rig's. The cast gives
    // null for a missing child as well as for one of another class, so both fail here.
    EXPECT_NE(dynamic_cast<GamePlayScenceDressUp*>(scene->getChildByName("GamePlayScenceDressUp")), nullptr);
}
