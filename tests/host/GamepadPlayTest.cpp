// A child with a game controller and nothing else: SDL's virtual controller, plugged in while
// the game runs, its events read from SDL's queue by the window's InputMapper into the
// window's input path, and the whole game headless behind it. From the splash to the
// wake-up's level-up the pad alone plays: A acts on what the ring shows (held, it rubs and
// paints), the cross and the stick move the ring, B closes the big banner.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/InputMapper.h"
#include "game/access/Access.h"
#include "game/reward/LevelUp.h"
#include "host/CommandLine.h"
#include "host/NodePath.h"
#include "host/Session.h"
#include "host/WindowInput.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;

// The game controller subsystem for a test's lifetime, and one virtual controller on it.
class VirtualPad {
public:
    VirtualPad() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
    ~VirtualPad() {
        unplug();
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool started() const { return started_; }
    // Plugs the controller in: SDL announces it on its queue as a real one.
    bool plugIn() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ < 0) return false;
        // SDL makes a mapping for its own virtual controllers; older SDLs need one said.
        if (!SDL_IsGameController(index_)) {
            char guid[64];
            SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index_), guid, sizeof guid);
            const std::string mapping = std::string(guid) +
                                        ",Virtual Controller,a:b0,b:b1,start:b6,dpup:b11,dpdown:b12,dpleft:b13,"
                                        "dpright:b14,leftx:a0,lefty:a1,";
            SDL_GameControllerAddMapping(mapping.c_str());
        }
        // The handle the test moves it with; the mapper opens its own on the added event.
        joystick_ = SDL_JoystickOpen(index_);
        return joystick_ != nullptr;
    }
    void unplug() {
        if (joystick_) SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }

private:
    bool started_ = false;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

host::Options gameOptions(const testing_support::TempDir& dir) {
    host::Options o;
    o.headless = true;
    o.assetsDir = FAWNCARE_TEST_ASSETS;
    o.writableDir = dir / "writable";
    o.tracePath = (dir / "trace.jsonl").string();
    o.promoServer = "http://127.0.0.1:9";  // nothing there: the feeds fail at once
    return o;
}

// The game headless, its input from SDL's queue through the window's mapper.
struct PadGame {
    testing_support::TempDir dir{"fawncare-pad"};
    host::Session session{gameOptions(dir), host::RunMode::Headless};
    engine::InputMapper mapper;
    std::unique_ptr<host::WindowInput> input;
    int presses = 0;  // of A, B, the cross and the stick

    bool start() {
        session.engine().setLogEcho(nullptr);
        if (!session.openTrace() || !session.installServices() || !session.attachOffscreenRenderer() ||
            !session.launch())
            return false;
        input = std::make_unique<host::WindowInput>(session.engine(), session.app());
        return true;
    }
    engine::Director& director() { return session.engine().director(); }
    game::Access& access() { return session.engine().service<game::Access>(); }
    double now() { return static_cast<double>(director().getFrameCount()) * kFrame; }

    // One frame of the window's loop: SDL's events into the mapper, then the game's frame.
    void frame() {
        SDL_Event event;
        SDL_PumpEvents();
        while (SDL_PollEvent(&event)) mapper.handle(event, {960, 640}, *input);
        session.runner().frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    void press(VirtualPad& pad, SDL_GameControllerButton b) {
        ++presses;
        pad.button(b, true);
        frame();
        pad.button(b, false);
        frame();
    }

    engine::Node* find(const char* path) { return host::findNodeByPath(director().getRunningScene(), path); }
    std::string sceneName() {
        engine::Node* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front()->getName() : "";
    }
    const game::Access::Item* ringOn() {
        const int i = access().focusIndex();
        return i >= 0 ? &access().items()[static_cast<std::size_t>(i)] : nullptr;
    }
    bool levelUpReady() {
        auto* menu = dynamic_cast<game::LevelUp*>(find("LevelUp"));
        return menu && menu->isMenuReady();
    }
};

}  // namespace

TEST(GamepadPlay, AControllerPluggedInDuringTheGamePlaysTheWakeUpToItsLevelUp) {
    VirtualPad pad;
    if (!pad.started()) GTEST_SKIP() << "no game controller support in SDL: " << SDL_GetError();
    PadGame game;
    ASSERT_TRUE(game.start());
    game.seconds(1.0);  // the splash is up: now the controller comes
    ASSERT_TRUE(pad.plugIn()) << SDL_GetError();
    game.seconds(3.7);  // the main menu, its cookie notice up

    game.press(pad, SDL_CONTROLLER_BUTTON_A);  // the first press shows the ring ...
    ASSERT_NE(game.ringOn(), nullptr);
    // It starts on what the menu offers first: OK on the cookie notice.
    const engine::Vec2 ok = host::designCentreOf(*game.ringOn()->node);
    EXPECT_NEAR(ok.x, 891.96, 0.5);
    EXPECT_NEAR(ok.y, 74.31, 0.5);
    game.press(pad, SDL_CONTROLLER_BUTTON_A);  // ... the next one acts
    game.seconds(1.0);
    ASSERT_NE(game.ringOn(), nullptr);
    EXPECT_EQ(game.ringOn()->node, game.find("playBtn"));
    game.press(pad, SDL_CONTROLLER_BUTTON_A);
    game.seconds(2.5);
    ASSERT_EQ(game.sceneName(), "GamePlaySceneSelection");
    game.press(pad, SDL_CONTROLLER_BUTTON_B);  // closes the big banner
    game.seconds(3.0);
    ASSERT_NE(game.ringOn(), nullptr);
    EXPECT_EQ(game.ringOn()->node, game.find("house1"));

    // The stick is the cross: pushed right it moves the ring on, back to the middle it lets
    // go; the cross's left brings it back to the wake-up's house.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    game.frame();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    game.frame();
    ++game.presses;
    ASSERT_NE(game.ringOn(), nullptr);
    EXPECT_EQ(game.ringOn()->node, game.find("house2"));
    game.press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(game.ringOn()->node, game.find("house1"));
    game.press(pad, SDL_CONTROLLER_BUTTON_A);
    game.seconds(1.5);
    ASSERT_EQ(game.sceneName(), "GamePlaySceneWakeUp");
    game.press(pad, SDL_CONTROLLER_BUTTON_B);

    // The activity: whenever the ring shows one of the stage's things, A goes down and stays
    // down until the ring moves on (a tap, a pick-up, a carry, a rub or a painting done).
    const int before = game.presses;
    const double end = game.now() + 400.0;
    while (!game.levelUpReady() && game.now() < end) {
        const game::Access::Item* item = game.ringOn();
        if (!item || item->offer.frame || item->offer.leadsOut) {
            game.frame();
            continue;
        }
        const engine::Node* on = item->node;
        ++game.presses;
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        const double holdEnd = game.now() + 30.0;
        do game.frame();
        while (game.ringOn() && game.ringOn()->node == on && game.now() < holdEnd);
        pad.button(SDL_CONTROLLER_BUTTON_A, false);
        game.frames(2);
    }
    ASSERT_TRUE(game.levelUpReady()) << "no level-up after " << game.presses - before << " presses, at "
                                     << game.now() << " s";
    EXPECT_EQ(game.session.finish(0), 0);

    // What the game saw: the pad's keys, and a finger's touches, every one lifted again.
    int began = 0, lifted = 0;
    std::set<int> keys;
    for (const auto& e : testing_support::readTrace(game.dir / "trace.jsonl")) {
        const std::string ev = e.value("ev", "");
        if (ev == "key") keys.insert(e.value("code", 0));
        if (ev != "touch") continue;
        const std::string phase = e.value("phase", "");
        began += phase == "began";
        lifted += phase == "ended" || phase == "cancelled";
    }
    EXPECT_EQ(keys, (std::set<int>{40, 41, 45, 46}));  // A, B, the cross's left, the stick's right
    EXPECT_GT(began, 20);
    EXPECT_EQ(lifted, began);
}
