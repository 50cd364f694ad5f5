// The grown-ups' corner on the real main menu: it opens only behind the gate, every choice is
// kept in the settings store and read where it matters after a restart, the photos can be
// seen and one deleted, the privacy policy shows inside, and "forget everything" asks once
// more and then starts the game as on a first run. Buttons are tapped by screen coordinates.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/HostBridge.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/WebView.h"
#include "game/app/RegisterSceneTargets.h"
#include "game/app/SearchPaths.h"
#include "game/frame/Music.h"
#include "game/access/SwitchSettings.h"
#include "game/grownups/GrownUpsCorner.h"
#include "game/grownups/PhotoAlbum.h"
#include "game/grownups/PhotoViewer.h"
#include "game/grownups/PrivacyPage.h"
#include "game/menus/MainMenu.h"
#include "game/access/Access.h"
#include "game/promotion/BigBannerPromotion.h"
#include "game/promotion/GamePlay.h"
#include "game/promotion/Promotion.h"
#include "host/NodePath.h"
#include "tests/game/GateTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using game::GrownUpsCorner;
using game::MainMenu;
using game::SwitchAccess;
using testing_support::TestEngine;
namespace fs = std::filesystem;

namespace {

// Plays a grown-up's visit on the real main menu: pass the gate, tap in the corner, then check the
// settings store, the files on disk and the event trace. The rig owns the engine and builds the
// menu, and its restart swaps in a store read from the file and a new menu, which separates what
// was saved from what was merely in memory. Taps go to screen coordinates after a check that the
// node can be touched, so a covered button fails the test. Nodes leave the tree a frame after
// closing, hence the single frames before many checks.
constexpr int kBack = 6;

struct CornerRig {
    TestEngine te{testing_support::gameServicesOptions()};
    MainMenu* menu = nullptr;

    // The cookie answer has to be stored before the menu is built, because the menu decides on its
    // notice then. Search paths and scene targets are set up first for the same reason.
    explicit CornerRig(bool cookiesConfirmed = true) {
        game::appendSearchPaths(te.engine().files());
        game::registerSceneTargets();
        if (cookiesConfirmed) settings().setBool("cookiesShow", true);
        runMenu(false);
    }
    // Looked up on every call, since a restart replaces the store; a reference kept across it
    // would dangle.
    SettingsStore& settings() { return te.engine().service<SettingsStore>(); }
    void runMenu(bool replacing) {
        auto scene = MainMenu::createScene();
        // Taken before the scene is moved to the director, which then keeps the node alive. Each
        // new menu overwrites the pointer, so node pointers from before a restart are stale.
        menu = dynamic_cast<MainMenu*>(scene->getChildByName("MainMenu"));
        if (replacing) te.engine().director().replaceScene(std::move(scene), 0.0);
        else te.engine().director().runWithScene(std::move(scene));
        te.advance(3.0);  // past the intro
    }
    // The next run: the store read again from its file, a new main menu.
    void restart() {
        // The new store knows only what is in the file in the writable directory.
        te.engine().setService<SettingsStore>(std::make_unique<SqliteSettingsStore>(te.writableDir()));
        runMenu(true);
    }
    void tap(const char* name) {
        Node* node = te.find(name);
        ASSERT_NE(node, nullptr) << name;
        // An empty reason means touchable; otherwise the failure message says what stands in the
        // way.
        ASSERT_EQ(host::whyUntouchable(*node), "") << name;
        te.tap(host::designCentreOf(*node));
    }
    // Null when no corner is in the tree, which is how the tests tell that it is closed.
    GrownUpsCorner* corner() { return dynamic_cast<GrownUpsCorner*>(te.find("GrownUpsCorner")); }
    // Needs a menu whose button can be reached. Answering the gate also waits out its fade, so the
    // corner can be tapped straight away.
    GrownUpsCorner* openCorner() {
        tap("grownupsbtn");
        gate_test::answerGate(te);
        return corner();
    }
};

TEST(GrownUpsCorner, OpensOnlyBehindTheGateFromAButtonApartFromTheChildsOnes) {
    CornerRig rig(/*cookiesConfirmed=*/false);  // a first run: the cookie notice is up too
    // Read while the cookie notice is up, so the notice and its button are among the boxes it must
    // not touch.
    const Rect button = rig.menu->grownUpsBtn->getBoundingBox();
    const std::vector<const Node*> childsButtons{rig.menu->playBtn,   rig.menu->moreFun,  rig.menu->privacyBtn,
                                                 rig.menu->rateUsBtn, rig.menu->cookieBg, rig.menu->cookieOk};
    for (const Node* childs : childsButtons)
        EXPECT_FALSE(button.intersectsRect(childs->getBoundingBox())) << childs->getName();

    rig.tap("grownupsbtn");
    EXPECT_TRUE(gate_test::gateShowing());
    EXPECT_EQ(rig.corner(), nullptr);
    rig.tap("gateCross");
    // The wait lets the gate's panel go; the next tap on the button would otherwise fail the
    // touchable check.
    rig.te.advance(0.3);
    EXPECT_EQ(rig.corner(), nullptr);
    rig.tap("grownupsbtn");
    // An empty entry counts as a wrong answer, so the gate ends without opening the corner.
    rig.tap("gateTick");  // nothing typed: wrong
    rig.te.advance(0.6);
    EXPECT_EQ(rig.corner(), nullptr);
    EXPECT_NE(rig.openCorner(), nullptr);
    EXPECT_TRUE(rig.menu->cookieNoticeUp) << "the corner answers no question of the menu's";
}

struct Choice {
    const char* button;
    int taps;
    // A plain function pointer: the lambdas in the table capture nothing and get everything from
    // the rig.
    void (*check)(CornerRig&);  // after the restart
};

TEST(GrownUpsCorner, EveryChoiceIsKeptAndReadWhereItMattersAfterARestart) {
    const Choice choices[] = {
        {"cornerSound", 1,
         [](CornerRig& rig) {
             // The default is the opposite of the expected value, so a choice that was never
             // stored fails here.
             EXPECT_FALSE(rig.settings().getBool("soundState", true));
             EXPECT_FALSE(game::Music().soundOn);
             EXPECT_EQ(rig.menu->music.soundButton->getShownImage()->getFileName(), "soundOff.png");
         }},
        {"cornerPromotion", 1,
         [](CornerRig& rig) {
             EXPECT_FALSE(rig.menu->moreFun->isVisible()) << "no more-games button without promotion";
             // Clears what the restarted menu itself may have asked for; only the two calls below
             // are judged.
             rig.te.clearEvents();
             game::Promotion::instance().callForLinks();
             game::Promotion::instance().callforMoreApps();
             EXPECT_TRUE(rig.te.eventsOf("http").empty()) << "no feed is asked for";
             auto banner = game::BigBannerPromotion::scene(1, 2);
             EXPECT_FALSE(banner->covering()) << "the banner never shows";
             // With promotion off the panel must still report itself as dismissed, or a scene
             // waiting for that flag would never continue.
             EXPECT_TRUE(rig.settings().getBool("BigBannerCross", false)) << "and the scene goes on";
             auto more = game::GamePlay::scene(1, 2);
             EXPECT_FALSE(more->covering());
             EXPECT_TRUE(rig.settings().getBool("MoreAppClick", false));
         }},
        {"cornerScanning", 1,
         [](CornerRig& rig) {
             EXPECT_TRUE(SwitchAccess::read(rig.settings()).scanning);
             EXPECT_TRUE(game::Access(rig.te.engine()).scanning()) << "the ring scans";
         }},
        {"cornerLatch", 1,
         [](CornerRig& rig) {
             EXPECT_TRUE(SwitchAccess::read(rig.settings()).latch);
             EXPECT_TRUE(game::Access(rig.te.engine()).latch());
         }},
        {"cornerIntervalUp", 1,
         [](CornerRig& rig) {
             // One tap moves the interval by half a second, from 1.5 to 2.0. The two rows further
             // down run into the limits: twelve taps up would give 7.5 but stop at 5.0, five taps
             // down would give -1.0 but stop at 0.5.
             EXPECT_DOUBLE_EQ(SwitchAccess::read(rig.settings()).scanInterval, 2.0);
             EXPECT_DOUBLE_EQ(game::Access(rig.te.engine()).scanInterval(), 2.0);
         }},
        {"cornerIntervalUp", 12,
         [](CornerRig& rig) { EXPECT_DOUBLE_EQ(SwitchAccess::read(rig.settings()).scanInterval, 5.0); }},
        {"cornerIntervalDown", 5,
         [](CornerRig& rig) { EXPECT_DOUBLE_EQ(SwitchAccess::read(rig.settings()).scanInterval, 0.5); }},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.taps));
        // A fresh rig for each row, so one choice cannot influence the next.
        CornerRig rig;
        ASSERT_NE(rig.openCorner(), nullptr);
        for (int i = 0; i < c.taps; ++i) rig.tap(c.button);
        rig.tap("cornerCross");
        // The closed corner leaves the tree within this frame.
        rig.te.frames(1);
        EXPECT_EQ(rig.corner(), nullptr);
        rig.restart();
        c.check(rig);
    }
}

// Numbers out of range go to the nearer limit, 0.1 to 0.5 and 9 to 5.0. Text that gives no usable
// number falls back to 1.5; "nan" needs its own row because it compares false with both limits and
// could slip through a plain range check.
TEST(GrownUpsCorner, AskedIntervalsOutsideTheirRangeAreKeptWithinIt) {
    CornerRig rig;
    for (const auto& [stored, read] : std::vector<std::pair<std::string, double>>{
             {"0.1", 0.5}, {"9", 5.0}, {"2.5", 2.5}, {"soon", 1.5}, {"", 1.5}, {"nan", 1.5}}) {
        rig.settings().setString(SwitchAccess::kIntervalKey, stored);
        EXPECT_DOUBLE_EQ(SwitchAccess::read(rig.settings()).scanInterval, read) << stored;
    }
    // The interval is otherwise stored as text here, so reading must accept an integer under the
    // same key too.
    rig.settings().setInt(SwitchAccess::kIntervalKey, 3);  // a whole number stored as one
    EXPECT_DOUBLE_EQ(SwitchAccess::read(rig.settings()).scanInterval, 3.0);
}

TEST(GrownUpsCorner, ThePhotosCanBeSeenPageByPageAndOneDeleted) {
    CornerRig rig;
    const fs::path album = rig.te.writableDir() / "photos";
    fs::create_directories(album);
    const fs::path picture = fs::path(FAWNCARE_TEST_ASSETS) / "grownups/gatePanel.png";
    // Five photos are one more than a page holds, which forces a second page with a single photo.
    for (int i = 1; i <= 5; ++i) fs::copy_file(picture, album / ("photo-20240101-00000" + std::to_string(i) + ".png"));
    // Lies beside the album, not in it, as the target for the refused deletions at the end.
    std::ofstream(rig.te.writableDir() / "keep.txt") << "not a photo";

    GrownUpsCorner* corner = rig.openCorner();
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->photos().size(), 5u);
    EXPECT_EQ(corner->photos().front().filename(), "photo-20240101-000005.png") << "newest first";
    // Slots count from 0, so slot 3 is the fourth and last of the first page.
    EXPECT_NE(rig.te.find("cornerPhoto3"), nullptr);
    EXPECT_FALSE(rig.te.find("cornerPhotosBack")->isVisible());
    rig.tap("cornerPhotosNext");
    EXPECT_EQ(corner->photoPage(), 1);
    // The second page holds the fifth photo alone, in slot 0.
    EXPECT_EQ(rig.te.find("cornerPhoto1"), nullptr);

    rig.tap("cornerPhoto0");  // the oldest
    ASSERT_NE(rig.te.find("PhotoViewer"), nullptr);
    rig.tap("photoDelete");
    rig.te.frames(1);
    // The name shows that slot 0 of the second page led to the oldest file, not to the first of
    // the whole list.
    EXPECT_FALSE(fs::exists(album / "photo-20240101-000001.png"));
    EXPECT_EQ(rig.te.find("PhotoViewer"), nullptr);
    EXPECT_EQ(corner->photos().size(), 4u);
    // Four photos fit on one page, so page 1 no longer exists and the corner must step back to
    // page 0.
    EXPECT_EQ(corner->photoPage(), 0) << "the last page went with its photo";
    EXPECT_FALSE(rig.te.find("cornerPhotosNext")->isVisible());

    rig.tap("cornerPhoto0");
    rig.tap("photoClose");
    // Closing the viewer deletes nothing.
    EXPECT_EQ(corner->photos().size(), 4u);
    // Only a photo of the album can go.
    EXPECT_FALSE(game::PhotoAlbum::remove(album / ".." / "keep.txt"));
    // The path above starts inside the album and climbs out with "..", this one is outside from
    // the start. Both are refused, so the check cannot rest on how the path begins.
    EXPECT_FALSE(game::PhotoAlbum::remove(rig.te.writableDir() / "keep.txt"));
    EXPECT_TRUE(fs::exists(rig.te.writableDir() / "keep.txt"));
}

TEST(GrownUpsCorner, ThePrivacyPolicyShowsInsideAndBackClosesPanelThenCorner) {
    CornerRig rig;
    ASSERT_NE(rig.openCorner(), nullptr);
    // From here any "url" event would mean that the policy was handed to something outside the
    // game.
    rig.te.clearEvents();
    rig.tap("cornerPrivacy");
    auto* page = dynamic_cast<game::PrivacyPage*>(rig.te.find("PrivacyPage"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->view()->getUrl(), rig.te.engine().service<AppConfig>().privacyUrl);
    rig.te.advance(0.5);
    EXPECT_FALSE(page->view()->getBodyText().empty()) << "the shipped copy where the page cannot be fetched";
    EXPECT_TRUE(rig.te.eventsOf("url").empty()) << "nothing leaves the game";

    // Each Back closes just the topmost panel: first the policy, then the corner, and only the
    // third press reaches the exit dialog.
    rig.te.key(kBack);
    rig.te.frames(1);
    EXPECT_EQ(rig.te.find("PrivacyPage"), nullptr);
    EXPECT_NE(rig.corner(), nullptr);
    rig.te.key(kBack);
    rig.te.frames(1);
    EXPECT_EQ(rig.corner(), nullptr);
    EXPECT_FALSE(rig.settings().getBool("exitVisible", false)) << "Back closed the corner, not the game";
    rig.te.key(kBack);
    EXPECT_TRUE(rig.settings().getBool("exitVisible", false)) << "and then it is the back key again";
}

TEST(GrownUpsCorner, ForgetEverythingAsksOnceMoreThenTheGameStartsAsOnAFirstRun) {
    CornerRig rig;
    const fs::path w = rig.te.writableDir();
    HostBridge& bridge = rig.te.engine().service<HostBridge>();
    const std::string hostClass = rig.te.engine().service<AppConfig>().hostClass;
    // Asking for the identifier also leaves the "device-id" file, which the forgetting has to
    // remove.
    const std::string id = bridge.callStaticStringMethod(hostClass, "getUniqueID").value();
    ASSERT_TRUE(fs::exists(w / "device-id"));
    fs::create_directories(w / "photos");
    // One sample of each kind of file the game leaves behind, down to a set-aside settings
    // database.
    const std::vector<fs::path> forgotten{w / "photos/photo-20240101-000001.png", w / "GalleryImageName.png",
                                          w / "gameName1.jpg", w / "moregameName3.jpg", w / "settings.db.corrupt.1"};
    for (const fs::path& f : forgotten) std::ofstream(f) << "x";
    std::ofstream(w / "notes.txt") << "not the game's";
    // A second stored key besides the cookie answer, to show that the corner's own choices are
    // wiped too.
    rig.settings().setBool("promotionOn", false);

    ASSERT_NE(rig.openCorner(), nullptr);
    rig.tap("cornerForget");
    // While the question is up only its two answers are offered, "Keep" first.
    const game::Offers asked = rig.corner()->offers();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].thing->getName(), "forgetNo");
    rig.tap("forgetNo");
    // The cross is offered again, so refusing brought the usual buttons back.
    EXPECT_EQ(rig.corner()->offers().back().thing->getName(), "cornerCross");
    for (const fs::path& f : forgotten) EXPECT_TRUE(fs::exists(f)) << "kept: " << f;
    EXPECT_TRUE(rig.settings().has("cookiesShow"));

    rig.tap("cornerForget");
    // Leaves only the events of the forgetting and of the new start, so the first scene in the
    // trace must be the splash.
    rig.te.clearEvents();
    rig.tap("forgetYes");
    // Checked with no time advanced: the files are gone as soon as yes is tapped.
    for (const fs::path& f : forgotten) EXPECT_FALSE(fs::exists(f)) << "left: " << f;
    EXPECT_FALSE(fs::exists(w / "photos"));
    EXPECT_FALSE(fs::exists(w / "device-id"));
    EXPECT_TRUE(fs::exists(w / "notes.txt")) << "only what the game itself keeps is deleted";
    // Asks whether the key exists, since reading it with a default could not tell a wiped setting
    // from one stored as false.
    EXPECT_FALSE(rig.settings().has("cookiesShow"));
    EXPECT_FALSE(rig.settings().has("promotionOn"));
    bool hostForgot = false;
    // The host keeps the identifier, so deleting files is not enough; it must be told to forget it
    // as well.
    for (const auto& e : rig.te.eventsOf("host")) hostForgot = hostForgot || e.str("method") == "forgetUniqueID";
    EXPECT_TRUE(hostForgot);
    // Has to come after the "device-id" check, because asking again creates a new identifier.
    EXPECT_NE(bridge.callStaticStringMethod(hostClass, "getUniqueID").value(), id) << "a new identifier";

    // The splash, then the main menu with its first-run cookie notice.
    rig.te.advance(5.0);
    auto scenes = rig.te.eventsOf("scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].str("name"), "Splash");
    EXPECT_EQ(scenes[1].str("name"), "MainMenu");
    // Looked up afresh: rig.menu still points to the menu that the splash replaced.
    auto* menu = dynamic_cast<MainMenu*>(rig.te.find("MainMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->cookieNoticeUp);
}

}  // namespace
