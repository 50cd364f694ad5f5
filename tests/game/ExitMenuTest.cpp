// The exit dialog: the back key toggles it, the scene-touch gate and "exitVisible" follow it
// with their delays, no closes it, yes flushes the settings and ends the director.

#include <gtest/gtest.h>

#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/ui/Menu.h"
#include "game/promotion/exitMenu.h"
#include "tests/game/PromotionTestSupport.h"

using namespace engine;
using namespace promotion_test;
using testing_support::TestEngine;

namespace {

// Drives the exit dialog on a bare host scene through key presses, taps and stepped time, then
// reads the outcome from the settings store and the engine's event trace. The fixture builds the
// scene with a menu and a touch counter beneath the dialog, and each test adds the dialog itself,
// so it can prepare settings first. Times are measured from the "exitOut" animation event, which
// marks the moment of hiding. Clearing the trace before the step under test matters, because the
// time helpers look at whatever has been recorded since.
constexpr const char* kYes = "exitMenu/exitMenu/text/yes";
constexpr const char* kNo = "exitMenu/exitMenu/text/no";

// Counts flushes and remembers what "exitVisible" held at the last one.
class CountingSettings : public MemorySettingsStore {
public:
    int flushes = 0;
    // Starts true, so a later false proves that a flush ran and found "exitVisible" already
    // lowered.
    bool exitVisibleAtFlush = true;

protected:
    bool persist() override {
        ++flushes;
        // The default is true: a key that was never written cannot pass for a stored false.
        exitVisibleAtFlush = getBool("exitVisible", true);
        return true;
    }
};

class ExitMenuTest : public ::testing::Test {
protected:
    ExitMenuTest() : te_(gameOptions()) {
        addGameSearchPaths(te_.engine());
        layer_ = runHostScene(te_.engine());
        menu_ = layer_->addChild(Menu::create(), 2);
        // Counts the touches that get past the dialog. It hangs on the same layer the dialog is
        // added to.
        auto below = std::make_unique<EventListenerTouchOneByOne>();
        below->onTouchBegan = [this](Touch&) {
            ++touchesBelow_;
            return true;
        };
        te_.engine().events().addEventListenerWithSceneGraphPriority(std::move(below), layer_);
    }

    // Returns void because ASSERT_NE needs it; a failed creation leaves dialog_ null.
    void addDialog() {
        auto d = game::exitMenu::createExitMenu(menu_, layer_);
        ASSERT_NE(d, nullptr);
        d->setGlobalZOrder(10);
        // The layer takes ownership, so dialog_ is a plain pointer that must not be used once the
        // dialog is removed.
        dialog_ = layer_->addChild(std::move(d), 30);
    }

    // An unwritten gate reads as open and an unwritten "exitVisible" as false, so only a stored
    // value can give the opposite answer.
    bool gate() { return settingsOf(te_.engine()).getBool("touchState", true); }
    bool exitVisible() { return settingsOf(te_.engine()).getBool("exitVisible", false); }
    // Time of the first matching animation in the trace, or -1 if there is none; callers assert it
    // is above 0 before adding delays to it.
    double animTime(const std::string& name) const {
        for (const auto& e : te_.eventsOf("anim"))
            if (e.str("name") == name) return e.t;
        return -1;
    }
    // Keeps only the writes of one value, in trace order, so closings of the gate do not mix with
    // its reopenings.
    std::vector<double> setTimes(const std::string& key, bool value) const {
        std::vector<double> out;
        for (const auto& e : setsOf(te_, key))
            if (e.fields["value"] == value) out.push_back(e.t);
        return out;
    }

    TestEngine te_;
    Layer* layer_ = nullptr;
    Menu* menu_ = nullptr;
    game::exitMenu* dialog_ = nullptr;
    int touchesBelow_ = 0;
};

TEST_F(ExitMenuTest, CreationOpensTheGateAndKeepsTheButtonsOffScreen) {
    // Closed beforehand, so the open gate below must come from creating the dialog.
    settingsOf(te_.engine()).setBool("touchState", false);
    addDialog();
    EXPECT_EQ(dialog_->getName(), "exitMenu");
    EXPECT_TRUE(gate());
    ASSERT_NE(dialog_->yesButton, nullptr);
    ASSERT_NE(dialog_->noButton, nullptr);
    ASSERT_NE(dialog_->backdrop, nullptr);
    EXPECT_FALSE(dialog_->backdrop->isVisible());
    EXPECT_FALSE(dialog_->isDialogShown());
    const auto frames = te_.eventsOf("frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].str("node"), "exitMenu");
    EXPECT_EQ(frames[0].num("frame"), 0);
    for (const char* button : {kYes, kNo}) EXPECT_GT(te_.centreOf(button).y, 640.f) << button;

    // Hidden, the dialog keeps no touch: the scene below gets it.
    EXPECT_TRUE(te_.tap({480, 320}));
    EXPECT_EQ(touchesBelow_, 1);
}

TEST_F(ExitMenuTest, ShownItCoversTheSceneTakesEveryTouchAndTellsItsSceneOnce) {
    addDialog();
    int shown = 0;
    dialog_->onShown = [&] { ++shown; };
    te_.key(6);
    EXPECT_EQ(shown, 1);
    te_.advance(0.6);  // "exitIn" has brought the buttons in
    // Anywhere on the screen, "no" included: the dialog takes the touch, the scene hears none.
    for (engine::Vec2 p : {engine::Vec2{480, 320}, engine::Vec2{20, 20}, engine::Vec2{940, 620}}) {
        EXPECT_TRUE(te_.tap(p));
        // A drag as well as a tap: the move and the release must not leak to the scene either.
        te_.down(p);
        te_.move({p.x + 40, p.y});
        te_.up({p.x + 40, p.y});
    }
    EXPECT_TRUE(te_.tap(te_.centreOf(kNo)));
    EXPECT_FALSE(dialog_->isDialogShown());
    EXPECT_EQ(touchesBelow_, 0);
    EXPECT_EQ(shown, 1);
    // Gone again: the scene hears the next touch.
    te_.tap({480, 320});
    EXPECT_EQ(touchesBelow_, 1);
}

TEST_F(ExitMenuTest, BackTwiceQuicklyShowsAndHidesAndTheGateReopensOnlyAfterOneAndAHalfSeconds) {
    addDialog();
    // Drops the gate opening written at creation; otherwise the count of true writes below would
    // be two.
    te_.clearEvents();
    te_.key(6);
    EXPECT_TRUE(dialog_->isDialogShown());
    EXPECT_FALSE(gate());
    EXPECT_TRUE(exitVisible());
    EXPECT_TRUE(dialog_->backdrop->isVisible());
    EXPECT_FALSE(menu_->isEnabled());
    EXPECT_EQ(animations(te_), (std::vector<std::string>{"exitMenu:exitIn"}));

    te_.key(6);
    const double hidden = animTime("exitOut");
    ASSERT_GT(hidden, 0);
    EXPECT_FALSE(dialog_->isDialogShown());
    EXPECT_FALSE(exitVisible());
    EXPECT_FALSE(dialog_->backdrop->isVisible());
    EXPECT_TRUE(menu_->isEnabled());
    // Brackets the delay: still closed two frames before 1.5 s, open once they have passed.
    te_.advance(1.5 - 2 * kFrame);
    EXPECT_FALSE(gate());
    te_.advance(2 * kFrame);
    EXPECT_TRUE(gate());
    ASSERT_EQ(setTimes("touchState", true).size(), 1u);
    EXPECT_NEAR(setTimes("touchState", true)[0], hidden + 1.5, 1e-3);
}

struct HideCase {
    const char* name;
    bool byBackKey;
};

class ExitMenuHide : public ExitMenuTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(ExitMenuHide, ExitVisibleFallsAtOnceAfterBackButOnlyAfterATenthAfterNo) {
    addDialog();
    te_.key(6);
    te_.advance(0.6);  // "exitIn" has brought the buttons in
    te_.clearEvents();
    if (GetParam().byBackKey) te_.key(6);
    else te_.tapNode(kNo);
    const double hidden = animTime("exitOut");
    ASSERT_GT(hidden, 0);
    EXPECT_EQ(exitVisible(), !GetParam().byBackKey);
    // Long enough for both the 0.1 s and the 1.5 s delays to run out.
    te_.advance(2.0);

    std::vector<double> expected{hidden + 0.1};
    if (GetParam().byBackKey) expected.insert(expected.begin(), hidden);
    const auto falls = setTimes("exitVisible", false);
    ASSERT_EQ(falls.size(), expected.size());
    for (std::size_t i = 0; i < falls.size(); ++i) EXPECT_NEAR(falls[i], expected[i], 1e-3);
    EXPECT_NEAR(setTimes("touchState", true).at(0), hidden + 1.5, 1e-3);
    EXPECT_FALSE(dialog_->backdrop->isVisible());
    EXPECT_TRUE(menu_->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Table, ExitMenuHide, ::testing::Values(HideCase{"back", true}, HideCase{"no", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitMenuTest, BackspaceTogglesTooAndOtherKeysAreIgnored) {
    addDialog();
    te_.clearEvents();
    te_.key(0);
    te_.key(42);
    EXPECT_TRUE(te_.eventsOf("anim").empty());
    EXPECT_TRUE(te_.eventsOf("set").empty());
    te_.key(7);
    EXPECT_TRUE(dialog_->isDialogShown());
    te_.key(7);
    EXPECT_FALSE(dialog_->isDialogShown());
}

TEST_F(ExitMenuTest, ShowingAgainBeforeTheDelaysRunKeepsTheGateClosed) {
    addDialog();
    te_.key(6);
    te_.key(6);
    te_.key(6);  // shown again within 1.5 s of hiding
    // Passes the moments when the hiding's delayed writes were due; they must not open the gate or
    // lower "exitVisible" under a dialog that is up again.
    te_.advance(2.0);
    EXPECT_TRUE(dialog_->isDialogShown());
    EXPECT_FALSE(gate());
    EXPECT_TRUE(exitVisible());
}

TEST_F(ExitMenuTest, YesFlushesTheSettingsAndEndsTheDirector) {
    auto store = std::make_unique<CountingSettings>();
    CountingSettings* counting = store.get();
    // Installed before the dialog exists, so everything it does goes to this store. The engine
    // owns it now, and counting stays valid while it is installed.
    te_.engine().setService<SettingsStore>(std::move(store));
    addDialog();
    // Hidden, the buttons are off-screen: where yes will be does nothing yet.
    te_.key(6);
    te_.advance(0.6);
    // Taken while the dialog is shown, since a hidden button's centre is off the screen.
    const Vec2 yes = te_.centreOf(kYes);
    te_.key(6);
    te_.advance(0.6);
    te_.tap(yes);
    EXPECT_FALSE(te_.engine().director().hasEnded());
    EXPECT_EQ(counting->flushes, 0);

    te_.key(6);
    te_.advance(0.6);
    te_.tapNode(kYes);
    EXPECT_TRUE(te_.engine().director().hasEnded());
    EXPECT_EQ(counting->flushes, 1);
    // The order counts: "exitVisible" is lowered before the flush, so what is persisted does not
    // say the dialog is still up.
    EXPECT_FALSE(counting->exitVisibleAtFlush);
    EXPECT_FALSE(exitVisible());
}

TEST_F(ExitMenuTest, BackAfterTheDialogIsGoneDoesNothing) {
    addDialog();
    dialog_->removeFromParent();
    te_.frames(1);  // destroyed at the end of the frame
    // Cleared after the removal, so only a key listener that outlived the dialog could add events.
    te_.clearEvents();
    te_.key(6);
    EXPECT_TRUE(te_.eventsOf("anim").empty());
    EXPECT_TRUE(te_.eventsOf("set").empty());
}

}  // namespace
