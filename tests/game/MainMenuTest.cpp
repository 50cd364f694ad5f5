// The main menu on the real resources: what it builds, its intro, and the tests of a touch in
// their order (cookie notice, privacy, more games, play, title, rate us), with the waits for
// the privacy panel and the more-apps overlay.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/AppConfig.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/SearchPaths.h"
#include "game/menus/MainMenu.h"
#include "game/menus/pelnorPolicy.h"
#include "game/promotion/GamePlay.h"
#include "game/promotion/exitMenu.h"
#include "game/reward/SceneTargets.h"
#include "host/NodePath.h"
#include "tests/game/GateTestSupport.h"
#include "tests/game/PromotionTestSupport.h"
#include "tests/support/TestEngine.h"

using engine::Vec2;
using game::MainMenu;
using promotion_test::animations;
using promotion_test::kFrame;
using promotion_test::setsOf;
using testing_support::TestEngine;

namespace {

constexpr const char* kClick = "sounds/selection.mp3";
constexpr Vec2 kOnTheNotice{700.f, 20.f};  // the cookie notice, away from every button
constexpr Vec2 kPrivacyCross{926.2f, 45.63f};

// A plain struct that each test creates itself, because the first run and a later run need
// different settings before the menu is built.
struct MenuRig {
    // `cookiesConfirmed`: a later run, the notice was confirmed before.
    explicit MenuRig(bool cookiesConfirmed = true) {
        game::appendSearchPaths(te.engine().files());
        // Has to be stored before createScene(), since the menu decides while it is being built
        // whether to put up the cookie notice.
        if (cookiesConfirmed) settings().setBool("cookiesShow", true);
        game::SceneTargets::instance().setSelection([] {
            auto scene = engine::Scene::create();
            scene->addChild(engine::Layer::create(), 0, "SelectionFixture");
            return scene;
        });
        // From here on the trace holds what building and entering the menu cause, without the
        // engine's own start.
        te.clearEvents();
        auto scene = MainMenu::createScene();
        // Looked up before the scene is moved into the director, which owns the menu from then on.
        // The pointer is only borrowed.
        menu = dynamic_cast<MainMenu*>(scene->getChildByName("MainMenu"));
        te.engine().director().runWithScene(std::move(scene));
    }

    engine::SettingsStore& settings() { return te.engine().service<engine::SettingsStore>(); }
    // Past the intro: every button in, the title live.
    void afterIntro() { te.advance(3.0); }
    Vec2 centre(const engine::Node* node) const { return host::designCentreOf(*node); }
    void tap(const engine::Node* node) { te.tap(centre(node)); }
    // An unset key reads as an open gate.
    bool gate() { return settings().getBool("touchState", true); }

    // Goes through the whole trace, not one kind of event, so that "(stop)" keeps its place among
    // the sounds. The order matters to the tests: a stop after a click would cut the click off.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : te.events()) {
            if (e.ev == "effect") out.push_back(e.str("file"));
            if (e.ev == "effects-stop") out.push_back("(stop)");
        }
        return out;
    }
    // Counts direct children only, each adding 0 or 1 depending on whether the cast succeeds. It
    // shows whether an overlay was added, and that it was added once.
    template <class T>
    int childrenOfType() const {
        int n = 0;
        for (const engine::Node* c : menu->getChildren()) n += dynamic_cast<const T*>(c) != nullptr;
        return n;
    }
    // The flags that gate the buttons, as one word for comparisons.
    std::string buttons() const {
        // P is privacy, M more games, G play, and a dash stands for a closed one. "--G" therefore
        // means that play alone answers, and "---" that the menu is waiting for a panel.
        std::string s;
        s += menu->privacyOpen ? 'P' : '-';
        s += menu->moreFunOpen ? 'M' : '-';
        s += menu->playOpen ? 'G' : '-';
        return s;
    }

    TestEngine te{testing_support::gameServicesOptions()};
    MainMenu* menu = nullptr;
};

TEST(MainMenu, BuildsItsSceneAndEntersWithMusicSoundButtonEmittersAndExitDialog) {
    MenuRig rig(false);
    MainMenu* m = rig.menu;
    ASSERT_NE(m, nullptr);

    EXPECT_TRUE(rig.settings().getBool("dDone", false));
    auto requests = rig.te.eventsOf("http");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].str("url"), "http://127.0.0.1:9/mobileGameAd2.xml");
    EXPECT_EQ(promotion_test::hostCalls(rig.te), (std::vector<std::string>{"getUniqueID()", "showAd(1)"}));
    EXPECT_TRUE(rig.te.engine().events().isAccelerometerEnabled());

    ASSERT_NE(m->sceneRoot, nullptr);
    EXPECT_EQ(m->sceneRoot->getName(), "mainMenu");
    EXPECT_EQ(m->sceneRoot->getLocalZOrder(), 0);
    // These are fatal checks because the rest of the test reads through several of the pointers.
    for (const engine::Node* n : {m->playBtn, m->moreFun, m->title, m->characters[0], m->characters[1],
                                  m->butterflies[0], m->butterflies[1], m->privacyBtn, m->rateUsBtn, m->rateYes, m->rateNo})
        ASSERT_NE(n, nullptr);
    for (const engine::Timeline* t : {m->sceneTimeline, m->playTimeline, m->moreFunTimeline, m->titleTimeline,
                                      m->breathingTimelines[0], m->breathingTimelines[1], m->poseTimelines[0],
                                      m->poseTimelines[1], m->rateUsTimeline})
        ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(m->title->getScale(), 0.7f);
    ASSERT_NE(m->playexp, nullptr);
    EXPECT_FALSE(m->playexp->isActive());
    EXPECT_EQ(m->playexp->getParent()->getName(), "play");
    EXPECT_EQ(m->rateUsPanel->getPosition(), (Vec2{480.f, 320.f}));
    EXPECT_EQ(m->rateUsPanel->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(m->rateUsPanel->getLocalZOrder(), 2);
    // The butterflies fly on numbered pictures from the first frame on.
    EXPECT_EQ(m->butterflies[0]->getNumberOfRunningActions(), 1u);

    // The top shade.
    const engine::Sprite* shade = nullptr;
    // The shade is found by its z-order of 20. If the child there were not a sprite, the cast
    // would give null and the check below would fail.
    for (const engine::Node* c : m->getChildren())
        if (c->getLocalZOrder() == 20) shade = dynamic_cast<const engine::Sprite*>(c);
    ASSERT_NE(shade, nullptr);
    // Anchored by its top left corner at the top left of the 960 x 640 design space, so it hangs
    // down from the upper edge.
    EXPECT_EQ(shade->getPosition(), (Vec2{0.f, 640.f}));
    EXPECT_EQ(shade->getAnchorPoint(), (Vec2{0.f, 1.f}));

    // Timelines held before they play: the scene's and the panel's at 0, Ch0 at 0, Ch1 at 1.
    std::vector<std::string> frames;
    for (const auto& e : rig.te.eventsOf("frame")) frames.push_back(e.str("node") + "@" + std::to_string(int(e.num("frame"))));
    // Ch0 and Ch1 come twice because each has a breathing and a pose timeline, held separately.
    // The list is in building order, with the exit dialog last.
    EXPECT_EQ(frames, (std::vector<std::string>{"mainMenu@0", "Ch0@0", "Ch0@0", "Ch1@1", "Ch1@1", "rateusland@0",
                                              "exitMenu@0"}));
    // Breathing at once, MainAni when the entering transition has finished (here: at once).
    EXPECT_EQ(animations(rig.te), (std::vector<std::string>{"Ch0:Breathing", "Ch1:Breathing", "Ch0:MainAni", "Ch1:MainAni"}));
    for (const auto& e : rig.te.eventsOf("anim")) EXPECT_TRUE(e.flag("loop"));

    // Entering.
    auto music = rig.te.eventsOf("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].str("file"), "bg.mp3");
    EXPECT_TRUE(music[0].flag("loop"));
    ASSERT_NE(m->music.soundButton, nullptr);
    EXPECT_EQ(m->music.soundButton->getPosition(), (Vec2{480.f, 50.f}));
    // Both emitters wait in the centre, stopped, until a touch needs them.
    for (const engine::ParticleSystem* e : {m->playHeart, m->touchTrail}) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getParent(), m);
        EXPECT_EQ(e->getPosition(), (Vec2{480.f, 320.f}));
        EXPECT_EQ(e->getLocalZOrder(), 6);
        EXPECT_FALSE(e->isActive());
    }
    EXPECT_EQ(m->playHeart->getFileName(), "particles/playHeart.plist");
    EXPECT_EQ(m->touchTrail->getFileName(), "particles/moveParticle.plist");
    ASSERT_NE(m->exitDialog, nullptr);
    EXPECT_EQ(m->exitDialog->getLocalZOrder(), 30);
    EXPECT_EQ(m->exitDialog->getGlobalZOrder(), 10.f);
    EXPECT_FALSE(m->menuBusy);

    // A second menu in the same run does not ask for the feed again.
    rig.te.clearEvents();
    auto again = MainMenu::createScene();
    EXPECT_TRUE(rig.te.eventsOf("http").empty());
}

TEST(MainMenu, IntroBringsTheButtonsInAndThenLoopsThem) {
    MenuRig rig;
    // Drops the events of building and entering, such as the breathing loops, so the lists below
    // hold the intro alone.
    rig.te.clearEvents();
    rig.te.advance(3.0);
    auto effects = rig.te.eventsOf("effect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].str("file"), "sounds/welcome.mp3");
    EXPECT_NEAR(effects[0].t, 0.5, 1e-9);

    auto anims = rig.te.eventsOf("anim");
    std::vector<std::string> seen;
    // Writes one animation as node:name@time, with "~" for a loop and the time in tenths of a
    // second, rounded. So "playBtn:ani~@29" is the looping "ani" started at 2.9 s.
    for (const auto& e : anims)
        seen.push_back(e.str("node") + ":" + e.str("name") + (e.flag("loop") ? "~" : "") + "@" + std::to_string(int(e.t * 10 + 0.5)));
    EXPECT_EQ(seen, (std::vector<std::string>{"moreFun:inComing@9", "title:inComing@9", "playBtn:inComing@9",
                                              "mainMenu:BirdAni~@9", "playBtn:ani~@29", "moreFun:ani~@29",
                                              "title:ani~@29"}));
    // The title becomes tappable together with its loop, not when it has merely come in.
    EXPECT_TRUE(rig.menu->titleTapOpen);
}

// Follows a first run from the notice to its confirmation. Play stays open throughout, so a child
// who cannot read the notice can still start.
TEST(MainMenu, FirstRunShowsTheCookieNoticeAndOnlyPlayAndTheNoticeReact) {
    MenuRig rig(false);
    MainMenu* m = rig.menu;
    ASSERT_NE(m->cookieBg, nullptr);
    ASSERT_NE(m->cookieOk, nullptr);
    EXPECT_EQ(m->cookieBg->getPosition(), (Vec2{480.f, 41.45f}));
    EXPECT_EQ(m->cookieBg->getLocalZOrder(), 2);
    EXPECT_EQ(m->cookieOk->getPosition(), (Vec2{891.96f, 74.31f}));
    EXPECT_EQ(m->cookieOk->getLocalZOrder(), 3);
    EXPECT_TRUE(m->cookieNoticeUp);
    EXPECT_TRUE(m->cookieTapOpen);
    EXPECT_EQ(rig.buttons(), "--G");
    rig.afterIntro();

    // The intro is over by now, so only the notice can be what keeps this button silent.
    rig.tap(m->moreFun);
    EXPECT_EQ(rig.childrenOfType<game::GamePlay>(), 0) << "more games waits for the notice";
    EXPECT_TRUE(setsOf(rig.te, "MoreAppClick").empty());

    // OK: the notice goes for good and the buttons come alive.
    rig.tap(m->cookieOk);
    EXPECT_FALSE(m->cookieBg->isVisible());
    EXPECT_FALSE(m->cookieOk->isVisible());
    EXPECT_FALSE(m->cookieNoticeUp);
    EXPECT_FALSE(m->cookieTapOpen);
    EXPECT_EQ(rig.buttons(), "PMG");
    EXPECT_TRUE(rig.settings().getBool("cookiesShow", false));
    EXPECT_EQ(rig.childrenOfType<game::pelnorPolicy>(), 0) << "OK does not open the panel";

    rig.tap(m->moreFun);
    EXPECT_EQ(rig.childrenOfType<game::GamePlay>(), 1);

    // Built from the same settings, as on a later start. It needs no scene, because both the
    // notice and the button flags are decided in create().
    auto later = MainMenu::create();
    EXPECT_EQ(later->cookieBg, nullptr) << "never shown again";
    EXPECT_FALSE(later->cookieNoticeUp);
    EXPECT_TRUE(later->privacyOpen && later->moreFunOpen && later->playOpen);
}

// The privacy panel opened from the notice or from its button; closing it lets the menu
// react again at its next poll.
struct PrivacyCase {
    const char* name;
    bool firstRun;
    bool tapButton;       // the privacy button, else a free spot of the notice
    bool buttonBranch;    // the privacy button's own test takes it (not the notice's)
};

class MainMenuPrivacy : public ::testing::TestWithParam<PrivacyCase> {};

TEST_P(MainMenuPrivacy, OpensThePanelClosesTheGateAndWaitsForIt) {
    const PrivacyCase& c = GetParam();
    // The rig asks whether the notice was already confirmed, which is the opposite of a first run.
    MenuRig rig(!c.firstRun);
    MainMenu* m = rig.menu;
    rig.afterIntro();
    rig.te.clearEvents();
    // The tap puts the finger down on the next frame, hence the added kFrame. The menu's poll is
    // timed from that moment, not from the call.
    const double tappedAt = rig.te.now() + kFrame;
    if (c.tapButton) rig.tap(m->privacyBtn);
    else rig.te.tap(kOnTheNotice);

    ASSERT_EQ(rig.childrenOfType<game::pelnorPolicy>(), 1);
    ASSERT_NE(m->privacyPanel, nullptr);
    EXPECT_EQ(m->privacyPanel->getLocalZOrder(), 3);
    EXPECT_NE(m->privacyPanel->getCross(), nullptr) << "shown";
    EXPECT_TRUE(m->menuBusy);
    EXPECT_FALSE(rig.gate());
    EXPECT_EQ(rig.buttons(), "---");
    // Running sounds are stopped first and the click is played after that, otherwise the stop
    // would silence it too.
    EXPECT_EQ(rig.effects(), (std::vector<std::string>{"(stop)", kClick}));
    // Only the button asks for the page afresh; the notice keeps what an earlier panel left.
    auto privacyload = setsOf(rig.te, "privacyload");
    EXPECT_EQ(privacyload.size(), c.buttonBranch ? 1u : 0u);
    if (c.firstRun) {
        // A tap anywhere on the notice confirms it as well, so opening the policy from there also
        // counts as having seen it.
        EXPECT_TRUE(rig.settings().getBool("cookiesShow", false));
        EXPECT_FALSE(m->cookieBg->isVisible());
        EXPECT_FALSE(m->cookieNoticeUp || m->cookieTapOpen);
    }

    // While it waits the menu ignores everything, play included.
    rig.te.tap(rig.centre(m->playBtn));
    EXPECT_TRUE(rig.te.eventsOf("scene").empty());
    EXPECT_EQ(rig.effects().size(), 2u);

    // The panel and the menu talk through the settings: closing sets privacyload to true, and the
    // menu finds that at its next poll.
    rig.te.tap(kPrivacyCross);
    EXPECT_TRUE(rig.settings().getBool("privacyload", false));
    // Advances to one frame before tappedAt + 2.0. Subtracting now() takes out the frames already
    // spent on the two taps, so the single frame that follows is exactly the one that polls.
    rig.te.advance(tappedAt + 2.0 - kFrame - rig.te.now());
    EXPECT_TRUE(m->menuBusy) << "until the next poll";
    rig.te.frames(1);
    EXPECT_FALSE(m->menuBusy);
    EXPECT_TRUE(rig.gate());
    EXPECT_EQ(rig.buttons(), "PMG");
}

// The first argument is empty, so the cases carry no prefix. Their names come from the rows and
// may hold only letters, digits and underscores. In the second row the notice is tested before the
// button and takes the tap, hence buttonBranch false.
INSTANTIATE_TEST_SUITE_P(, MainMenuPrivacy,
                         ::testing::Values(PrivacyCase{"TapOnTheNotice", true, false, false},
                                           PrivacyCase{"PrivacyButtonUnderTheNotice", true, true, false},
                                           PrivacyCase{"PrivacyButton", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenu, MoreGamesOpensTheOverlayAndTheMenuWaitsUntilItIsClosed) {
    MenuRig rig;
    MainMenu* m = rig.menu;
    rig.afterIntro();
    rig.te.clearEvents();
    rig.tap(m->moreFun);

    ASSERT_NE(m->moreApps, nullptr);
    EXPECT_EQ(m->moreApps->getLocalZOrder(), 31);
    EXPECT_EQ(rig.effects(), (std::vector<std::string>{"(stop)", kClick}));
    // MoreAppClick is the signal between the two: the menu sets it to false on opening, the
    // overlay's cross sets it to true, and the menu's poll then reopens the buttons.
    auto click = setsOf(rig.te, "MoreAppClick");
    ASSERT_EQ(click.size(), 1u);
    EXPECT_FALSE(click[0].flag("value", true));
    EXPECT_TRUE(m->menuBusy);
    EXPECT_EQ(rig.buttons(), "---");
    EXPECT_TRUE(rig.gate()) << "the more-apps overlay leaves the gate alone";

    rig.te.advance(0.7);  // the overlay's first page is in
    rig.te.tapNode("GamePlay/moreappPromotionland/crossbtn");
    ASSERT_TRUE(rig.settings().getBool("MoreAppClick", false));
    EXPECT_TRUE(m->menuBusy);
    // Two seconds are one full polling interval, so a poll falls within this wait wherever the
    // cross was tapped.
    rig.te.advance(2.0);
    EXPECT_FALSE(m->menuBusy);
    EXPECT_EQ(rig.buttons(), "PMG");
    EXPECT_TRUE(rig.gate());
}

// Play leaves for the selection screen 1.5 s after the tap, whatever else is up.
struct PlayCase {
    const char* name;
    bool firstRun;      // the cookie notice is up
    bool rateUsShown;   // the rate-us panel is up
};

class MainMenuPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(MainMenuPlay, LeavesForTheSelectionOneAndAHalfSecondsLater) {
    const PlayCase& c = GetParam();
    MenuRig rig(!c.firstRun);
    MainMenu* m = rig.menu;
    // The rate-us panel needs the intro to be over and half a second to come in. Without the wait
    // its buttons would not be open yet and the row would not test what it is named for.
    if (c.rateUsShown) {
        rig.afterIntro();
        rig.tap(m->rateUsBtn);
        rig.te.advance(0.5);
        ASSERT_TRUE(m->rateNoOpen);
    }
    rig.te.clearEvents();
    const double tappedAt = rig.te.now() + kFrame;
    EXPECT_FALSE(rig.te.down(rig.centre(m->playBtn))) << "play does not keep the touch";
    rig.te.up(rig.centre(m->playBtn));

    EXPECT_TRUE(m->menuBusy);
    // The second stop belongs to leaving: the menu silences its sounds right after the click.
    EXPECT_EQ(rig.effects(), (std::vector<std::string>{"(stop)", kClick, "(stop)"}));
    EXPECT_TRUE(m->playexp->isActive());
    auto anims = animations(rig.te);
    ASSERT_FALSE(anims.empty());
    EXPECT_EQ(anims.back(), "playBtn:outGoing");
    EXPECT_EQ(rig.te.engine().events().listenerCount(), 0u);
    // In the first-run row the tap comes before the intro has begun. Its pending steps must be
    // gone, or they would go on playing during the 1.5 s before the scene changes.
    EXPECT_EQ(m->getNumberOfRunningActions(), 1u) << "only the leaving step is left on the layer";

    // Ends one frame before the change is due, so the checks around the next frame pin it to
    // exactly 1.5 s after the finger went down.
    rig.te.advance(tappedAt + 1.5 - kFrame - rig.te.now());
    EXPECT_TRUE(rig.te.eventsOf("scene").empty());
    rig.te.frames(1);
    auto scenes = rig.te.eventsOf("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].str("name"), "SelectionFixture");
    EXPECT_NEAR(scenes[0].t, tappedAt + 1.5, 1e-9);
    // A further click sounds as the scene changes, after the two stops recorded at the tap.
    EXPECT_EQ(rig.effects().back(), kClick);
    rig.te.advance(0.5);
    ASSERT_EQ(rig.te.eventsOf("scene-ready").size(), 1u);
    // The transition takes half a second, so the selection screen is ready 2.0 s after the tap.
    EXPECT_NEAR(rig.te.eventsOf("scene-ready")[0].t, tappedAt + 2.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(, MainMenuPlay,
                         ::testing::Values(PlayCase{"AtOnceOnAFirstRun", true, false},
                                           PlayCase{"OverTheRateUsPanel", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A point of the node's box outside the play button's box (in the shipped art the rate-us
// buttons reach into it, and play is tested first).
Vec2 clearOfPlay(const MenuRig& rig, const engine::Node* node) {
    const engine::Rect play = rig.menu->playBtn->getBoundingBox();
    const engine::Rect box = node->getBoundingBox();
    // Scans the box on a grid of 4 units, starting 2 units inside the edge so that no point lies
    // on the border, and returns the first one that play does not cover.
    for (float y = box.minY() + 2.f; y < box.maxY(); y += 4.f)
        for (float x = box.minX() + 2.f; x < box.maxX(); x += 4.f)
            if (!play.containsPoint({x, y})) return {x, y};
    // Marks the test as failed but does not end it, as a fatal check cannot be used in a function
    // that returns a value. The caller goes on with the point (0, 0).
    ADD_FAILURE() << node->getName() << " lies inside the play button";
    return {};
}

TEST(MainMenu, RateUsButtonsAnswerNothingOnceThePanelIsGone) {
    MenuRig rig;
    MainMenu* m = rig.menu;
    rig.afterIntro();
    rig.te.clearEvents();

    rig.tap(m->rateUsBtn);
    EXPECT_EQ(animations(rig.te), (std::vector<std::string>{"rateusland:rateusShow"}));
    // The menu is busy while the panel comes in, and the two answers open only when it has arrived
    // half a second later.
    EXPECT_TRUE(m->menuBusy);
    EXPECT_FALSE(m->rateYesOpen || m->rateNoOpen);
    rig.te.advance(0.5);
    EXPECT_FALSE(m->menuBusy);
    EXPECT_TRUE(m->rateYesOpen && m->rateNoOpen);

    rig.te.tap(clearOfPlay(rig, m->rateYes));
    EXPECT_TRUE(rig.te.eventsOf("url").empty()) << "the store page waits for the grown-ups' gate";
    EXPECT_EQ(animations(rig.te).back(), "rateusland:rateusout");
    EXPECT_TRUE(m->menuBusy);
    EXPECT_FALSE(m->rateYesOpen);
    // The flag of "no" stays set after "yes" was chosen, which is why the end of the test taps
    // where "no" stood as well.
    EXPECT_TRUE(m->rateNoOpen);
    // The url event appears only after the gate has been answered, while the panel is already on
    // its way out.
    gate_test::answerGate(rig.te);
    auto urls = rig.te.eventsOf("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].str("url"), "market://details?id=" + rig.te.engine().service<engine::AppConfig>().packageId);
    EXPECT_TRUE(urls[0].flag("opened"));
    rig.te.advance(0.5);
    EXPECT_FALSE(m->menuBusy);

    // The panel is gone (its buttons shrunk to points): a child sees neither, so neither
    // answers where it stood. Play is taken out of the way: in the shipped art both points
    // lie in its box.
    m->playOpen = false;
    EXPECT_EQ(m->rateNo->getBoundingBox().size.width, 0.f);
    rig.te.tap(m->rateYes->getPosition());
    rig.te.tap(m->rateNo->getPosition());
    EXPECT_EQ(rig.te.eventsOf("url").size(), 1u);
    // The two are the panel coming in and going out. A third would mean that one of the vanished
    // buttons had still answered.
    EXPECT_EQ(rig.te.eventsOf("anim").size(), 2u);
    EXPECT_FALSE(m->menuBusy);
}

TEST(MainMenu, TheTitleSaysWelcomeAndAnswersAgainTwoSecondsLater) {
    MenuRig rig;
    MainMenu* m = rig.menu;
    rig.te.advance(2.9 - 2 * kFrame);
    rig.tap(m->title);  // down at 2.867 s, up at 2.9 s
    const auto early = rig.effects();
    // The intro plays "sounds/welcome.mp3" and the title "welcome.mp3", so counting the bare name
    // leaves the intro's greeting out.
    EXPECT_EQ(std::count(early.begin(), early.end(), "welcome.mp3"), 0) << "not before the intro has finished";
    ASSERT_TRUE(m->titleTapOpen);
    // The early tap's release falls on the frame at 2.9 s that opens the title, so the next tap
    // can follow without a wait.
    rig.te.clearEvents();

    rig.tap(m->title);
    EXPECT_EQ(rig.effects(), (std::vector<std::string>{"welcome.mp3"}));
    EXPECT_EQ(animations(rig.te), (std::vector<std::string>{"title:touchani"}));
    EXPECT_FALSE(m->titleTapOpen);
    EXPECT_FALSE(rig.te.engine().files().fullPathForFilename("welcome.mp3").empty())
        << "found through the search paths";
    // Still within the two seconds: the title gives no greeting and no click either.
    rig.tap(m->title);
    EXPECT_EQ(rig.effects().size(), 1u);
    rig.te.advance(2.0);
    EXPECT_TRUE(m->titleTapOpen);
}

TEST(MainMenu, TheTrailFollowsAClaimedTouchAndStopsWhenItEnds) {
    MenuRig rig;
    MainMenu* m = rig.menu;
    rig.afterIntro();
    EXPECT_TRUE(rig.te.down({300.f, 150.f})) << "nothing hit: the touch is kept for the trail";
    EXPECT_EQ(m->touchTrail->getPosition(), (Vec2{300.f, 150.f}));
    EXPECT_TRUE(m->touchTrail->isActive());
    rig.te.move({320.f, 170.f});
    EXPECT_EQ(m->touchTrail->getPosition(), (Vec2{320.f, 170.f}));
    rig.te.up({320.f, 170.f});
    EXPECT_FALSE(m->touchTrail->isActive());

    // A busy menu does not keep the touch and leaves the trail alone.
    m->menuBusy = true;
    EXPECT_FALSE(rig.te.down({600.f, 150.f}));
    EXPECT_EQ(m->touchTrail->getPosition(), (Vec2{320.f, 170.f}));
}

}  // namespace
