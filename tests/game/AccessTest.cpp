// The ways of playing without a finger on a board of plain boxes that says what it offers:
// the scan's timing, the ring's waiting after an action, what leads out needing the switch
// held, a held or latched rub, presses at wrong moments, and where the ring's arrow stands.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/ScreenCapture.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/textures/PngDecode.h"
#include "game/access/Access.h"
#include "game/access/FocusRing.h"
#include "game/access/SwitchSettings.h"
#include "game/app/SearchPaths.h"
#include "game/grownups/GrownUpsCorner.h"
#include "game/grownups/ParentalGate.h"
#include "game/toolkit/Offer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEngine.h"

using engine::KeyCode;
using engine::Rect;
using engine::Vec2;
using game::Access;
using game::FocusRing;
using game::Offer;

namespace {

// Boxes a finger could touch; it offers what the test says, counts the touches on each box,
// and carries the box `carryable` while a touch that began on it lasts.
class Board : public engine::Layer, public game::OfferSource {
public:
    engine::Node* box(const std::string& name, Vec2 centre, float size = 80.f) {
        auto node = engine::Node::create();
        node->setName(name);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setContentSize({size, size});
        node->setPosition(centre);
        return addChild(std::move(node));
    }

    void onEnter() override {
        Layer::onEnter();
        auto listener = std::make_unique<engine::EventListenerTouchOneByOne>();
        listener->onTouchBegan = [this](engine::Touch& t) { return began(t.getLocation()); };
        listener->onTouchMoved = [this](engine::Touch& t) {
            if (carried && target && target->getBoundingBox().containsPoint(t.getLocation())) ++movesOverTarget;
        };
        listener->onTouchEnded = [this](engine::Touch&) { carried = false; };
        engine::Engine::get().events().addEventListenerWithSceneGraphPriority(std::move(listener), this);
    }

    game::Offers offers() const override { return offering; }
    bool carrying() const override { return carried; }

    game::Offers offering;
    engine::Node* carryable = nullptr;
    engine::Node* target = nullptr;
    std::map<std::string, int> touches;  // began touches, by box
    std::function<void(const std::string&)> onTouch;
    int movesOverTarget = 0;
    bool carried = false;

private:
    bool began(Vec2 p) {
        for (engine::Node* child : getChildren())
            if (child->getBoundingBox().containsPoint(p)) {
                ++touches[child->getName()];
                if (child == carryable) carried = true;
                if (onTouch) onTouch(child->getName());
            }
        return true;
    }
};

struct Rig {
    testing_support::TestEngine te{testing_support::gameServicesOptions()};
    Board* board = nullptr;
    Access* access = nullptr;

    explicit Rig(bool scanning = false) {
        game::appendSearchPaths(te.engine().files());
        settings().setBool(game::SwitchAccess::kScanningKey, scanning);
        access = &Access::install(te.engine());
        auto scene = engine::Scene::create();
        board = scene->addChild(std::make_unique<Board>());
        te.engine().director().runWithScene(std::move(scene));
        te.frames(1);
    }
    engine::SettingsStore& settings() { return te.engine().service<engine::SettingsStore>(); }

    void keyDown(KeyCode k) { input(k, true); }
    void keyUp(KeyCode k) { input(k, false); }
    void press(KeyCode k = KeyCode::Space) { te.key(static_cast<int>(k)); }
    // What the ring shows now ("" when it is not shown).
    std::string ringOn() const {
        const int i = access->focusIndex();
        const engine::Node* ring = te.find("focusRing");
        if (i < 0 || !ring || !ring->isVisible()) return "";
        return access->items()[i].node->getName();
    }
    // The ring's stops the trace told of, in order.
    std::vector<std::string> ringLog() const {
        std::vector<std::string> stops;
        for (const auto& e : te.eventsOf("log")) {
            const std::string text = e.str("text");
            if (text.rfind("access: the ring is ", 0) == 0) stops.push_back(text.substr(20));
        }
        return stops;
    }
    int effects(const std::string& file) const {
        int n = 0;
        for (const auto& e : te.eventsOf("effect")) n += e.str("file") == file;
        return n;
    }

private:
    void input(KeyCode k, bool pressed) {
        te.engine().director().postInput([this, k, pressed] { te.engine().events().dispatchKey(k, pressed); });
        te.frames(1);
    }
};

const double kInterval = game::SwitchAccess{}.scanInterval;  // the default

Offer tap(engine::Node* n, bool leadsOut = false) { return game::tapOffer(n, leadsOut); }

}  // namespace

TEST(AccessScanning, WhereverTheRingComesFromItStaysAWholeInterval) {
    Rig rig(true);
    auto* a = rig.board->box("a", {200, 300});
    auto* b = rig.board->box("b", {400, 300});
    auto* c = rig.board->box("c", {600, 300});
    rig.board->offering = {tap(a), tap(b)};
    rig.te.frames(2);
    ASSERT_EQ(rig.ringOn(), "a");
    // Just before the ring's step, the screen offers something new: the ring goes to it and
    // stays there the whole interval, not only what was left of the last one.
    rig.te.advance(kInterval - 0.2);
    rig.board->offering = {tap(c), tap(a), tap(b)};
    rig.te.frames(1);
    EXPECT_EQ(rig.ringOn(), "c");
    rig.te.advance(kInterval - 0.1);
    EXPECT_EQ(rig.ringOn(), "c");
    rig.te.advance(0.2);
    EXPECT_EQ(rig.ringOn(), "a");
}

// As in the eating's games: the fawn is tapped, the game plays and only the frame's buttons are
// there, so the scan walks them; when the fawn is offered again the ring is back on it at
// once, not a whole loop later.
TEST(AccessScanning, WhenTheStageOffersAgainTheRingComesBackFromTheFramesButtons) {
    Rig rig(true);
    auto* deer = rig.board->box("deer", {600, 300});
    auto* sound = rig.board->box("sound", {40, 480});
    auto* camera = rig.board->box("camera", {40, 400});
    Offer soundButton = tap(sound), cameraButton = tap(camera);
    soundButton.frame = cameraButton.frame = true;
    rig.board->offering = {tap(deer), soundButton, cameraButton};
    rig.te.frames(2);
    ASSERT_EQ(rig.ringOn(), "deer");
    rig.press();
    EXPECT_EQ(rig.board->touches["deer"], 1);
    rig.board->offering = {soundButton, cameraButton};
    rig.te.advance(3 * kInterval);
    EXPECT_NE(rig.ringOn(), "");  // walking the frame's buttons
    rig.board->offering = {tap(deer), soundButton, cameraButton};
    rig.te.frames(1);
    EXPECT_EQ(rig.ringOn(), "deer");
}

TEST(AccessScanning, WhatLeadsOutActsOnlyWhenTheSwitchIsHeldASecondAndOnce) {
    Rig rig(true);
    auto* stay = rig.board->box("stay", {200, 300});
    auto* out = rig.board->box("out", {480, 300});
    rig.board->offering = {tap(out, true), tap(stay)};  // what leads out comes last
    rig.te.frames(2);
    EXPECT_EQ(rig.ringOn(), "stay");
    rig.te.advance(kInterval);
    ASSERT_EQ(rig.ringOn(), "out");

    rig.keyDown(KeyCode::Space);  // a short press: nothing
    rig.te.advance(0.6);
    rig.keyUp(KeyCode::Space);
    rig.te.advance(0.5);
    EXPECT_EQ(rig.board->touches["out"], 0);

    rig.keyDown(KeyCode::Space);  // held far longer than needed: one tap, after a second
    rig.te.advance(0.9);
    EXPECT_EQ(rig.board->touches["out"], 0);
    rig.te.advance(2.5);
    rig.keyUp(KeyCode::Space);
    rig.te.advance(0.5);
    EXPECT_EQ(rig.board->touches["out"], 1);
}

TEST(AccessScanning, OneThingAloneKeepsTheRingStillAndQuiet) {
    Rig rig(true);
    auto* a = rig.board->box("a", {480, 300});
    rig.board->offering = {tap(a)};
    rig.te.advance(6 * kInterval);
    EXPECT_EQ(rig.ringOn(), "a");
    EXPECT_EQ(rig.effects("sounds/ring-move.mp3"), 0);
}

TEST(AccessRing, AfterATapItWaitsForTheScreenToSettleInsteadOfHoppingAbout) {
    Rig rig;
    auto* next = rig.board->box("next", {880, 300});
    auto* cross = rig.board->box("cross", {880, 560});
    auto* back = rig.board->box("back", {80, 300});
    rig.board->offering = {tap(next), tap(cross)};
    rig.press();  // the first key shows the ring
    ASSERT_EQ(rig.ringOn(), "next");
    rig.press();
    EXPECT_EQ(rig.board->touches["next"], 1);
    // The page turns: first only the cross is left, a few frames later "back" has come.
    rig.board->offering = {tap(cross)};
    rig.te.frames(4);
    rig.board->offering = {tap(back), tap(cross)};
    rig.te.advance(Access::kSettle + 0.1);
    EXPECT_EQ(rig.ringOn(), "back");
    EXPECT_EQ(rig.ringLog(), (std::vector<std::string>{"on next", "off", "on back"}));
}

// As in the dress-up: a category opens its pictures (new: the ring goes on them); after the
// busy moment of a drop the categories alone come back, and the ring with them on the one the
// child used, not on the first; something new after a pause goes first.
TEST(AccessRing, AfterAPauseItGoesOnWhatIsNewElseOnWhatWasTappedLast) {
    Rig rig;
    auto* c0 = rig.board->box("c0", {880, 500});
    auto* c1 = rig.board->box("c1", {880, 400});
    auto* c2 = rig.board->box("c2", {880, 300});
    auto* picture = rig.board->box("picture", {80, 400});
    auto* fresh = rig.board->box("fresh", {480, 300});
    const game::Offers categories{tap(c0), tap(c1), tap(c2)};
    rig.board->offering = categories;
    rig.press();
    rig.press(KeyCode::Tab);
    ASSERT_EQ(rig.ringOn(), "c1");
    rig.press();
    game::Offers open{tap(picture)};
    open.insert(open.end(), categories.begin(), categories.end());
    rig.board->offering = open;
    rig.te.advance(Access::kSettle + 0.1);
    EXPECT_EQ(rig.ringOn(), "picture");
    rig.board->offering = {};  // busy
    rig.te.advance(1.0);
    rig.board->offering = categories;
    rig.te.frames(1);
    EXPECT_EQ(rig.ringOn(), "c1");
    rig.board->offering = {};
    rig.te.advance(1.0);
    rig.board->offering = {tap(fresh), tap(c0), tap(c1), tap(c2)};
    rig.te.frames(1);
    EXPECT_EQ(rig.ringOn(), "fresh");
}

TEST(AccessRing, PressesWhenNothingAnswersTouchNothing) {
    Rig rig;
    auto* a = rig.board->box("a", {480, 300});
    rig.press();  // the ring, with nothing offered
    for (KeyCode k : {KeyCode::Space, KeyCode::Enter, KeyCode::Tab, KeyCode::Left, KeyCode::PadA, KeyCode::PadB}) {
        rig.press(k);
        EXPECT_EQ(rig.ringOn(), "");
    }
    EXPECT_TRUE(rig.board->touches.empty());
    EXPECT_TRUE(rig.te.eventsOf("touch").empty());
    rig.board->offering = {tap(a)};  // it comes: the ring goes on it by itself
    rig.te.frames(1);
    EXPECT_EQ(rig.ringOn(), "a");
}

// The camera's photo is drawn in the very frame of the tap that takes it: the ring that was
// on the camera must not be in it.
TEST(AccessRing, IsNeverInAPhoto) {
    Rig rig;
    auto* camera = rig.board->box("camera", {780, 40});
    rig.board->offering = {tap(camera)};
    bool captured = false;
    rig.board->onTouch = [&](const std::string& name) {
        if (name != "camera") return;
        rig.te.engine().service<engine::ScreenCapture>().captureScreen([&](bool ok, const std::string&) { captured = ok; },
                                                                       "photo.png");
    };
    rig.press();
    ASSERT_EQ(rig.ringOn(), "camera");
    rig.press();
    rig.te.frames(2);
    ASSERT_TRUE(captured);
    const std::string file = testing_support::readFile(rig.te.writableDir() / "photo.png");
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    std::string error;
    const auto photo = engine::decodePng(bytes, error);
    ASSERT_TRUE(photo) << error;
    // Nothing but the empty board: every pixel as the first.
    int odd = 0;
    for (std::size_t i = 0; i < photo->rgba.size(); i += 4)
        odd += !std::equal(photo->rgba.begin() + i, photo->rgba.begin() + i + 4, photo->rgba.begin());
    EXPECT_EQ(odd, 0) << "pixels of the ring or its arrow";
}

TEST(AccessRing, IsDrawnOverEveryOverlayTheGrownUpsGateToo) {
    Rig rig;
    auto* a = rig.board->box("a", {480, 300});
    rig.board->offering = {tap(a)};
    rig.press();
    const engine::Node* ring = rig.te.find("focusRing");
    ASSERT_TRUE(ring);
    EXPECT_GT(ring->getGlobalZOrder(), game::ParentalGate::kGlobalZ);
    EXPECT_GT(ring->getGlobalZOrder(), game::GrownUpsCorner::kGlobalZ);
}

TEST(AccessRub, HeldSpaceRubsUntilLetGoWithTheRingOutOfTheWay) {
    Rig rig;
    auto* tool = rig.board->box("tool", {200, 200});
    auto* spot = rig.board->box("spot", {600, 400});
    rig.board->carryable = tool;
    rig.board->target = spot;
    Offer rub{Offer::Kind::Rub, tool, {spot}};
    rig.board->offering = {rub};
    rig.press();
    rig.press();  // picked up: the ring on the spot
    ASSERT_TRUE(rig.board->carried);
    EXPECT_EQ(rig.ringOn(), "spot");

    rig.keyDown(KeyCode::Space);  // there, and rubbing while held
    rig.te.advance(2.0);
    EXPECT_GT(rig.board->movesOverTarget, 40);
    EXPECT_EQ(rig.ringOn(), "") << "the ring stays off the work";
    rig.keyUp(KeyCode::Space);
    EXPECT_FALSE(rig.board->carried);
    const int moves = rig.board->movesOverTarget;
    rig.te.advance(1.0);
    EXPECT_EQ(rig.board->movesOverTarget, moves);
}

TEST(AccessRub, WithTheLatchOnePressStartsTheRubAndTheNextStopsIt) {
    Rig rig;
    rig.settings().setBool(game::SwitchAccess::kLatchKey, true);
    auto* tool = rig.board->box("tool", {200, 200});
    auto* spot = rig.board->box("spot", {600, 400});
    rig.board->carryable = tool;
    rig.board->target = spot;
    rig.board->offering = {Offer{Offer::Kind::Rub, tool, {spot}}};
    rig.press();
    rig.press();
    rig.press();  // to the spot; let go of the key, it rubs on
    rig.te.advance(2.0);
    EXPECT_TRUE(rig.board->carried);
    EXPECT_GT(rig.board->movesOverTarget, 40);
    rig.press();
    EXPECT_FALSE(rig.board->carried);
}

TEST(FocusRingArrow, StandsOnTheScreenOffTheOtherThingsPointingAtTheThing) {
    const struct {
        const char* what;
        Rect box;
        std::vector<Rect> keepClear;
        float rotation;  // 0 above pointing down, 180 below, 90 on the right, -90 on the left
    } cases[] = {
        {"in the middle: above", {440, 280, 80, 80}, {}, 0.f},
        {"at the top, left half: on its right", {200, 560, 80, 70}, {}, 90.f},
        {"in the top right corner: on its left", {890, 560, 70, 70}, {}, -90.f},
        {"the top of a column of buttons: beside it, not over the others",
         {870, 450, 70, 70},
         {{870, 380, 70, 70}, {870, 310, 70, 70}, {870, 240, 70, 70}},
         -90.f},
        {"above is taken by another thing: on the side towards the middle",
         {200, 200, 80, 80},
         {{190, 320, 100, 100}},
         90.f},
    };
    const Rect screen{0, 0, 960, 640};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = FocusRing::placeArrow(c.box, c.keepClear);
        ASSERT_TRUE(at);
        const FocusRing::ArrowPlace& p = *at;
        EXPECT_EQ(p.rotation, c.rotation);
        EXPECT_TRUE(screen.containsPoint({p.covers.minX(), p.covers.minY()}) &&
                    screen.containsPoint({p.covers.maxX(), p.covers.maxY()}));
        EXPECT_FALSE(p.covers.intersectsRect(c.box));
        for (const Rect& r : c.keepClear) EXPECT_FALSE(p.covers.intersectsRect(r));
    }
    // A thing at the very edge: the arrow slides along to stay on the screen.
    const auto edge = FocusRing::placeArrow({930, 300, 30, 60}, {});
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->rotation, 0.f);
    EXPECT_LE(edge->covers.maxX(), 960.f);
    // A key of a keypad, its neighbours close all round: no arrow rather than one over a
    // neighbour.
    EXPECT_FALSE(FocusRing::placeArrow({600, 320, 76, 76}, {{505, 320, 76, 76}, {695, 320, 76, 76},
                                                           {600, 415, 76, 76}, {600, 225, 76, 76}}));
}
