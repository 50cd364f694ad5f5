// The grown-ups' gate over a running scene, on the real pictures: the keypad by screen
// coordinates and the keyboard, every touch and key taken while it shows, the voice, the
// time-out, the lock after three wrong answers, and the gate switched off.

#include <gtest/gtest.h>

#include "game/access/Access.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/grownups/GateKeeper.h"
#include "game/grownups/ParentalGate.h"
#include "host/NodePath.h"
#include "tests/game/GateTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using game::GateKeeper;
using game::GateResult;
using game::ParentalGate;
using testing_support::TestEngine;
using testing_support::TestSettings;

namespace {

constexpr int kBack = 6, kBackspace = 7, kEnter = 9, kDigit0 = 20;

struct GateRig {
    TestEngine te{[] {
        testing_support::TestEngineOptions o;
        o.settings = TestSettings::Memory;
        o.silentAudio = true;
        return o;
    }()};
    Layer* layer = nullptr;
    int touchesBelow = 0;
    std::vector<int> keysBelow;
    std::vector<GateResult> results;

    GateRig() {
        auto scene = Scene::create();
        layer = scene->addChild(Layer::create());
        te.engine().director().runWithScene(std::move(scene));
        // What the scene below would hear: its touches, and the exit dialog's keys.
        auto touch = std::make_unique<EventListenerTouchOneByOne>();
        touch->onTouchBegan = [this](Touch&) { return ++touchesBelow > 0; };
        te.engine().events().addEventListenerWithSceneGraphPriority(std::move(touch), layer);
        auto keys = std::make_unique<EventListenerKeyboard>();
        keys->onKeyReleased = [this](KeyCode c) { keysBelow.push_back(static_cast<int>(c)); };
        te.engine().events().addEventListenerWithFixedPriority(std::move(keys), 3);
    }
    // A gate still open ends as closed when its scene goes: while `results` is still here.
    ~GateRig() { te.engine().director().purge(); }
    GateKeeper& keeper() { return GateKeeper::instance(); }
    void ask() {
        keeper().ask([this](GateResult r) { results.push_back(r); });
        te.frames(1);
    }
    ParentalGate* gate() { return keeper().showing(); }
    int answer() { return keeper().currentAnswer().value_or(-1); }
    void tapNode(Node* node) { te.tap(host::designCentreOf(*node)); }
    void typeOnKeypad(const std::string& digits) {
        for (char d : digits) tapNode(gate()->key(d - '0'));
    }
};

TEST(ParentalGate, AGrownUpPassesOnTheKeypadByScreenCoordinates) {
    GateRig rig;
    rig.ask();
    ASSERT_NE(rig.gate(), nullptr);
    EXPECT_EQ(rig.te.eventsOf("effect").at(0).str("file"), ParentalGate::kVoice);
    // Every button is a plain named node a child (or the keyboard ring) can reach.
    for (const char* name : {"gateKey0", "gateKey5", "gateKey9", "gateDelete", "gateTick", "gateCross"}) {
        Node* node = rig.te.find(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(host::whyUntouchable(*node), "") << name;
    }
    // What the ways without a finger walk: the keypad in its order, the cross last.
    std::string order;
    for (const game::Offer& o : rig.gate()->offers()) order += o.thing->getName().substr(4) + " ";
    EXPECT_EQ(order, "Key1 Key2 Key3 Key4 Key5 Key6 Key7 Key8 Key9 Delete Key0 Tick Cross ");
    EXPECT_TRUE(rig.gate()->covering());

    const std::string answer = std::to_string(rig.answer());
    rig.typeOnKeypad("1");  // a slip, taken back
    rig.tapNode(rig.gate()->deleteKey());
    rig.typeOnKeypad(answer);
    EXPECT_EQ(rig.gate()->typed(), answer);
    EXPECT_TRUE(rig.results.empty());
    rig.tapNode(rig.gate()->tickKey());
    EXPECT_EQ(rig.results, std::vector<GateResult>{GateResult::Passed});
    EXPECT_EQ(rig.touchesBelow, 0) << "the scene below heard a touch meant for the gate";
    rig.te.advance(0.3);
    EXPECT_EQ(rig.gate(), nullptr) << "gone once it has faded";
    rig.te.tap({100, 100});
    EXPECT_EQ(rig.touchesBelow, 1);
}

TEST(ParentalGate, KeysGoToTheGateAloneWhileItShows) {
    // As in the game, where the ways of playing without a finger sit in front of the
    // listeners (their Enter must still submit), and without them.
    for (bool access : {false, true}) {
        SCOPED_TRACE(access ? "with the access layer" : "alone");
        GateRig rig;
        if (access) game::Access::install(rig.te.engine());
        rig.te.engine().events().dispatchKey(KeyCode::Enter, true);  // held before the gate opened
        rig.ask();
        rig.te.engine().events().dispatchKey(KeyCode::Enter, false);
        EXPECT_TRUE(rig.results.empty()) << "a release whose press came before the gate submits nothing";

        const std::string answer = std::to_string(rig.answer());
        rig.te.key(kDigit0 + 3);
        rig.te.key(kBackspace);
        for (char d : answer) rig.te.key(kDigit0 + (d - '0'));
        rig.te.key(kEnter);
        EXPECT_EQ(rig.results, std::vector<GateResult>{GateResult::Passed});
        EXPECT_EQ(rig.keysBelow, std::vector<int>{}) << "the exit dialog heard keys meant for the gate";
        rig.te.advance(0.3);
        rig.te.key(kBack);
        EXPECT_EQ(rig.keysBelow, std::vector<int>{kBack}) << "once gone, keys reach the scene again";
    }
}

struct CloseCase {
    const char* name;
    void (*close)(GateRig&);
};

TEST(ParentalGate, TheCrossEscapeAndThirtySecondsCloseItAndNothingOpens) {
    const CloseCase cases[] = {
        {"cross", [](GateRig& r) { r.tapNode(r.gate()->cross()); }},
        {"escape", [](GateRig& r) { r.te.key(kBack); }},
        {"idle", [](GateRig& r) { r.te.advance(ParentalGate::kIdleSeconds); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        GateRig rig;
        rig.ask();
        rig.te.key(kDigit0 + 4);  // typing does not keep it open
        c.close(rig);
        EXPECT_EQ(rig.results, std::vector<GateResult>{GateResult::Closed});
        EXPECT_EQ(rig.keeper().wrongAnswersInARow(), 0) << "closing is no wrong answer";
        EXPECT_TRUE(rig.keysBelow.empty());
    }
}

TEST(ParentalGate, ThreeWrongAnswersInARowShutItForAMinute) {
    GateRig rig;
    auto answerWrong = [&] {
        rig.ask();
        const int wrong = rig.answer() == 16 ? 17 : 16;
        for (char d : std::to_string(wrong)) rig.te.key(kDigit0 + (d - '0'));
        rig.te.key(kEnter);
        rig.te.advance(0.6);  // the shake, then the fade
    };
    answerWrong();
    answerWrong();
    EXPECT_FALSE(rig.keeper().isShut());
    answerWrong();
    EXPECT_EQ(rig.results, (std::vector<GateResult>{GateResult::Wrong, GateResult::Wrong, GateResult::Wrong}));
    EXPECT_TRUE(rig.keeper().isShut());

    // Shut: a padlock and the seconds left, no question; digits do nothing, the cross closes.
    rig.ask();
    ASSERT_NE(rig.gate(), nullptr);
    EXPECT_TRUE(rig.gate()->isShutView());
    EXPECT_EQ(rig.keeper().currentAnswer(), std::nullopt);
    EXPECT_EQ(rig.te.find("gateKey5"), nullptr);
    ASSERT_EQ(rig.gate()->offers().size(), 1u) << "shut, only its cross is offered";
    EXPECT_TRUE(rig.gate()->offers()[0].closes);
    rig.te.key(kDigit0 + 5);
    rig.te.key(kEnter);
    EXPECT_EQ(rig.results.size(), 3u);
    rig.te.key(kBack);
    EXPECT_EQ(rig.results.back(), GateResult::Closed);
    rig.te.advance(0.3);

    // A gate that shows when the minute runs out brings its keypad back.
    rig.te.advance(35.0);
    rig.ask();
    EXPECT_TRUE(rig.gate()->isShutView());
    rig.te.advance(GateKeeper::kShutSeconds - 35.0 + 1.0);
    ASSERT_NE(rig.gate(), nullptr);
    EXPECT_FALSE(rig.gate()->isShutView());
    gate_test::answerGate(rig.te);
    EXPECT_EQ(rig.results.back(), GateResult::Passed);
    EXPECT_EQ(rig.keeper().wrongAnswersInARow(), 0);
}

TEST(ParentalGate, SwitchedOffForTheRunOrInTheSettingsItAnswersAtOnce) {
    for (int way = 0; way < 2; ++way) {
        GateRig rig;
        if (way == 0) rig.keeper().setRunOverride(false);
        else rig.te.engine().service<SettingsStore>().setBool("parentalGate", false);
        rig.te.clearEvents();
        rig.ask();
        EXPECT_EQ(rig.results, std::vector<GateResult>{GateResult::Off});
        EXPECT_EQ(rig.gate(), nullptr);
        EXPECT_TRUE(rig.te.eventsOf("set").empty()) << "the run's value is never written";
    }
    // The run's value wins over the key.
    GateRig rig;
    rig.te.engine().service<SettingsStore>().setBool("parentalGate", false);
    rig.keeper().setRunOverride(true);
    rig.ask();
    EXPECT_NE(rig.gate(), nullptr);
}

TEST(ParentalGate, OneAtATimeAndAGateLeftWithItsSceneEndsClosed) {
    GateRig rig;
    rig.ask();
    rig.ask();  // while one shows
    EXPECT_EQ(rig.results, std::vector<GateResult>{GateResult::Closed});
    auto next = Scene::create();
    rig.te.engine().director().replaceScene(std::move(next), 0.5);
    rig.te.advance(1.0);
    EXPECT_EQ(rig.results, (std::vector<GateResult>{GateResult::Closed, GateResult::Closed}));
    EXPECT_EQ(rig.gate(), nullptr);
}

}  // namespace
