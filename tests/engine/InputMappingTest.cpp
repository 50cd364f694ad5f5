// Window input in engine terms: the exact-fit mapping of window points, the mouse as the one
// touch, the back keys, focus and quit; and a window that fails cleanly without a display.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/InputMapper.h"
#include "engine/platform/SdlWindow.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Feeds hand-built SDL events and window sizes to InputMapper and SdlWindow and checks what
// reaches the engine. The coordinate mapping is tested as a plain function. InputSequence then
// passes lists of events through one InputMapper, whose state carries over from event to event,
// into a RecordingSink that turns callbacks into lines of text. The InputWindow tests open an
// SdlWindow with a chosen video driver, lend its renderer to the Director and take it back before
// the window is destroyed.
TEST(InputMapping, WindowPointsStretchOntoTheDesignArea) {
    struct Case {
        Size window;
        Vec2 point;
        Vec2 design;
    };
    // The design area is 960 by 640 with y pointing up, so x = px * 960 / width and y = 640 - py *
    // 640 / height. For a 1920 by 1280 window, (200, 80) gives x = 100 and y = 640 - 40 = 600. The
    // axes scale independently, so no bars are left at the sides.
    const Case cases[] = {
        {{960, 640}, {0, 0}, {0, 640}},  // top-left pixel: design top-left
        {{960, 640}, {960, 640}, {960, 0}},
        {{960, 640}, {480, 320}, {480, 320}},
        {{960, 640}, {100, 40}, {100, 600}},
        {{1920, 1280}, {0, 0}, {0, 640}},
        {{1920, 1280}, {200, 80}, {100, 600}},
        {{480, 320}, {50, 20}, {100, 600}},
        {{1920, 640}, {200, 40}, {100, 600}},  // wider: x squeezed, y as is
        {{960, 1280}, {100, 80}, {100, 600}},  // taller: y squeezed, x as is
        {{1366, 768}, {683, 384}, {480, 320}},
        {{1366, 768}, {1366, 768}, {960, 0}},
        {{0, 0}, {10, 10}, {0, 0}},  // minimised: no division by zero
    };
    for (const Case& c : cases) {
        const Vec2 got = InputMapper::windowToDesign(c.point, c.window);
        // A tolerance is needed because a ratio such as 960 / 1366 has no exact floating-point
        // value.
        EXPECT_NEAR(got.x, c.design.x, 1e-3) << c.window.width << "x" << c.window.height;
        EXPECT_NEAR(got.y, c.design.y, 1e-3) << c.window.width << "x" << c.window.height;
    }
}

// Flattens the callbacks into one list of strings, so a single comparison checks their order,
// their arguments and that nothing extra came.
struct RecordingSink : InputSink {
    std::vector<std::string> log;
    void onTouch(TouchPhase phase, Vec2 p) override {
        // Indexed by the numeric value of TouchPhase, so the order here must match the order of
        // the enumerators.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        // The casts cut off fractions toward zero, so the cases use points that map to whole
        // design units.
        log.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
    }
    void onKey(KeyCode code, bool pressed) override {
        // Codes are logged as numbers, so the BackKeys case also fixes the values of KeyCode: 6
        // for Escape and 7 for Backspace.
        log.push_back(std::string(pressed ? "down " : "up ") + std::to_string(static_cast<int>(code)));
    }
    void onBackground() override { log.push_back("background"); }
    void onForeground() override { log.push_back("foreground"); }
    void onQuit() override { log.push_back("quit"); }
};

// Coordinates are in window pixels with y pointing down, as SDL reports them. The empty braces
// zero the fields that are not set here.
SDL_Event button(bool down, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL sets repeat on the extra key-down events of a held key; BackKeys uses it to show that
// holding Escape gives a single "down".
SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
// SDL stores the window event id in a Uint8 field, hence the cast from the enum.
SDL_Event window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}
SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// The name becomes part of the test name through the lambda at the end of the suite, so it must be
// unique and made of letters and digits.
struct SequenceCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

class InputSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(InputSequence, BecomesEngineInput) {
    // Each case gets a new mapper so that no pressed button or lost focus leaks in from another
    // case. Within a case all events share it, because the meaning of a release or a focus change
    // depends on what came before.
    InputMapper mapper;
    RecordingSink sink;
    for (const SDL_Event& e : GetParam().events) mapper.handle(e, {1920, 1280}, sink);  // twice the design size
    EXPECT_EQ(sink.log, GetParam().expected);
}

// Motion counts only while the left button is down: (220, 100) becomes 110, 640 - 50 = 590, while
// the motions before and after the press log nothing. A release outside the window cancels at the
// last known point; x = 1920 is already outside, since the pixels run from 0 to 1919. A second
// left press or a right release during a touch changes nothing. Repeated focus events are dropped,
// and a close followed by SDL_QUIT gives one quit, after the touch is cancelled.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputSequence,
    ::testing::Values(
        SequenceCase{"PressDragRelease",
                     {motion(10, 10), button(true, 200, 80), motion(220, 100), motion(240, 120), button(false, 240, 120),
                      motion(300, 300)},
                     {"began 100,600", "moved 110,590", "moved 120,580", "ended 120,580"}},
        SequenceCase{"ReleaseOutsideCancelsAtTheLastPoint",
                     {button(true, 200, 80), motion(-20, 100), button(false, -20, 100), button(true, 10, 10),
                      button(false, 1920, 10)},
                     {"began 100,600", "moved -10,590", "cancelled -10,590", "began 5,635", "cancelled 5,635"}},
        SequenceCase{"FocusLostWhilePressedCancelsThenBackgrounds",
                     {button(true, 200, 80), window(SDL_WINDOWEVENT_FOCUS_LOST), button(false, 200, 80),
                      window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED),
                      window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                     {"began 100,600", "cancelled 100,600", "background", "foreground"}},
        SequenceCase{"OnlyTheLeftButtonTouches",
                     {button(true, 200, 80, SDL_BUTTON_RIGHT), motion(300, 300), button(false, 200, 80, SDL_BUTTON_RIGHT),
                      button(true, 200, 80), button(true, 400, 80), button(false, 400, 80, SDL_BUTTON_RIGHT),
                      button(false, 400, 80)},
                     {"began 100,600", "ended 200,600"}},
        SequenceCase{"BackKeys",
                     {key(true, SDLK_ESCAPE), key(true, SDLK_ESCAPE, true), key(false, SDLK_ESCAPE),
                      key(true, SDLK_BACKSPACE), key(false, SDLK_BACKSPACE), key(true, SDLK_a), key(false, SDLK_a)},
                     {"down 6", "up 6", "down 7", "up 7"}},
        SequenceCase{"CloseQuitsOnceAndCancelsTheTouch",
                     {button(true, 200, 80), window(SDL_WINDOWEVENT_CLOSE), quit()},
                     {"began 100,600", "cancelled 100,600", "quit"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

// An open that fails must return null and put the reason in the string, if one was passed.
TEST(InputWindow, NoDisplayGivesNoWindowAndAReason) {
    testing_support::TestEngine te;
    WindowOptions options;
    options.videoDriver = "no-such-driver";
    std::string error;
    EXPECT_EQ(SdlWindow::open(te.engine().director(), options, &error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("no display")) << error;
    EXPECT_EQ(SdlWindow::open(te.engine().director(), options), nullptr);  // no error out-parameter: fine too

    // Where nothing shows a display, SDL falls back to its offscreen driver on its own:
    // that must count as no display too.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        // Cleared so that the message of the first attempt cannot satisfy the check on this one.
        error.clear();
        EXPECT_EQ(SdlWindow::open(te.engine().director(), {}, &error), nullptr);
        EXPECT_THAT(error, ::testing::HasSubstr("no display")) << error;
    }
}

// SDL's offscreen video driver stands in for a display: a real window, nothing on screen.
TEST(InputWindow, OffscreenDriverWindowDrawsPresentsAndTakesInput) {
    testing_support::TestEngine te;
    WindowOptions options;
    options.videoDriver = "offscreen";
    options.renderer = RendererChoice::Software;
    std::string error;
    auto w = SdlWindow::open(te.engine().director(), options, &error);
    if (!w) GTEST_SKIP() << "SDL has no offscreen video driver here: " << error;
    EXPECT_EQ(w->windowSize(), (Size{960, 640}));
    te.engine().director().setRenderer(&w->renderer());
    te.engine().director().setDrawEveryFrame(true);
    te.frames(2);
    w->present();
    w->present();  // nothing new: a no-op

    RecordingSink sink;
    w->handleEvent(button(true, 480, 320), sink);
    w->handleEvent(key(true, SDLK_F11), sink);  // the window's own key
    EXPECT_EQ(sink.log, std::vector<std::string>{"began 480,320"});
    EXPECT_TRUE(w->isFullscreen());
    w->pollEvents(sink);
    w->toggleFullscreen();
    EXPECT_FALSE(w->isFullscreen());
    w->pollEvents(sink);
    // Back as it was, also where nothing (no window manager) reports the way back: the
    // frame is drawn for the window's own size, not cropped out of the full screen's.
    EXPECT_EQ(w->windowSize(), (Size{960, 640}));
    te.frames(1);
    EXPECT_EQ(w->renderer().outputSize(), (Size{960, 640}));

    Image frame;  // captures come at design size whatever the window
    ASSERT_TRUE(w->renderer().readFrame(frame));
    EXPECT_EQ(frame.width, 960);
    EXPECT_EQ(frame.height, 640);
    te.engine().director().setRenderer(nullptr);
}

// A software window at the design size gives its own frame for a photo: the very pixels an
// offscreen renderer draws of the same scene (turned, faded and see-through pictures too).
TEST(InputWindow, ADesignSizeWindowCapturesWhatAnOffscreenRendererDraws) {
    testing_support::TestEngine te;
    WindowOptions options;
    options.videoDriver = "offscreen";
    options.renderer = RendererChoice::Software;
    std::string error;
    auto w = SdlWindow::open(te.engine().director(), options, &error);
    if (!w) GTEST_SKIP() << "SDL has no offscreen video driver here: " << error;
    auto scene = Scene::create();
    auto add = [&](std::uint32_t rgba, float x, float y, float turn, std::uint8_t opacity) {
        Sprite* s = scene->addChild(Sprite::createWithTexture(Texture::solid(120, 80, rgba, "p" + std::to_string(rgba))));
        s->setPosition(x, y);
        s->setRotation(turn);
        s->setOpacity(opacity);
    };
    add(0x3080c0ff, 480, 320, 0, 255);
    add(0xe0402080, 300, 200, 30, 255);
    add(0x20c040ff, 600, 400, 0, 128);
    te.engine().director().runWithScene(std::move(scene));
    te.engine().director().setRenderer(&w->renderer());
    te.engine().director().setDrawEveryFrame(true);
    te.frames(2);
    Image fromWindow;
    ASSERT_TRUE(w->renderer().readFrame(fromWindow));
    auto offscreen = SdlRenderer::createOffscreen(te.engine().director());
    ASSERT_TRUE(offscreen);
    Image drawn;
    ASSERT_TRUE(offscreen->readFrame(drawn));
    EXPECT_EQ(fromWindow.width, 960);
    EXPECT_EQ(fromWindow.height, 640);
    EXPECT_TRUE(fromWindow.rgba == drawn.rgba);
    offscreen.reset();
    te.engine().director().setRenderer(nullptr);
}

// Left to choose, the window tries the accelerated renderer (under the offscreen driver an
// OpenGL one, where there is one, is Mesa's software rasteriser), keeps one it can draw
// with, and says once which.
TEST(InputWindow, OffscreenDriverWindowChoosesItsRendererAndSaysWhichOnce) {
    testing_support::TestEngine te;
    std::vector<std::string> lines;
    te.engine().setLogEcho([&lines](const std::string& line) { lines.push_back(line); });
    WindowOptions options;
    options.videoDriver = "offscreen";
    std::string error;
    auto w = SdlWindow::open(te.engine().director(), options, &error);
    // Removed right after open(), so that only lines logged while opening are counted. The lambda
    // also refers to lines, which is destroyed before the engine.
    te.engine().setLogEcho(nullptr);
    if (!w) GTEST_SKIP() << "SDL has no offscreen video driver here: " << error;
    int said = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0
    // to the count.
    for (const std::string& line : lines) said += line.rfind("window: renderer auto: SDL's ", 0) == 0;
    EXPECT_EQ(said, 1) << testing::PrintToString(lines);

    te.engine().director().setRenderer(&w->renderer());
    te.engine().director().setDrawEveryFrame(true);
    te.frames(2);
    w->present();
    // With drawing forced on every frame, the two frames stepped give exactly two drawn; present()
    // adds none.
    EXPECT_EQ(w->renderer().framesDrawn(), 2u);
    Image frame;
    EXPECT_TRUE(w->renderer().readFrame(frame));
    te.engine().director().setRenderer(nullptr);
}

}  // namespace

// Game controllers, as SDL's virtual ones: announced on SDL's queue like real ones, the
// mapper opens each and turns its buttons and left stick into the pad's keys.
class InputPads : public ::testing::Test {
protected:
    void SetUp() override {
        // The joystick subsystem first, so a controller can be plugged in before the game
        // controller subsystem starts, as one that was there before the game.
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) GTEST_SKIP() << SDL_GetError();
        joysticks_ = true;
    }
    void TearDown() override {
        mapper.closePads();
        for (auto& [index, stick] : plugged_) {
            SDL_JoystickClose(stick);
        }
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
        if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    bool startControllers() { return controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
    // A new virtual controller; the handle the test moves it with.
    SDL_Joystick* plugIn() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index < 0) return nullptr;
        SDL_Joystick* stick = SDL_JoystickOpen(index);
        plugged_.emplace_back(index, stick);
        return stick;
    }
    void unplug(SDL_Joystick* stick) {
        for (auto it = plugged_.begin(); it != plugged_.end(); ++it) {
            if (it->second != stick) continue;
            const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
            SDL_JoystickClose(stick);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
            plugged_.erase(it);
            return;
        }
    }
    // What SDL has queued, through the mapper; the sink's lines since the last call.
    std::vector<std::string> drain() {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) mapper.handle(e, {960, 640}, sink);
        std::vector<std::string> out;
        out.swap(sink.log);
        return out;
    }
    using Lines = std::vector<std::string>;

    testing_support::TestEngine te;  // the mapper's log lines go to its (quiet) log
    InputMapper mapper;
    RecordingSink sink;

private:
    bool joysticks_ = false, controllers_ = false;
    std::vector<std::pair<int, SDL_Joystick*>> plugged_;
};

TEST_F(InputPads, PluggedInBeforeOrDuringTheGameEachGivesThePadsKeys) {
    SDL_Joystick* first = plugIn();  // there before the game
    ASSERT_NE(first, nullptr) << SDL_GetError();
    ASSERT_TRUE(startControllers()) << SDL_GetError();
    EXPECT_EQ(drain(), Lines{});
    EXPECT_EQ(mapper.padsOpen(), 1);

    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(drain(), (Lines{"down 40", "down 42"}));
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_START, 0);
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_X, 1);  // no key of ours
    EXPECT_EQ(drain(), (Lines{"up 40", "up 42"}));

    SDL_Joystick* second = plugIn();  // plugged in during the game
    ASSERT_NE(second, nullptr);
    drain();
    EXPECT_EQ(mapper.padsOpen(), 2);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, 1);
    EXPECT_EQ(drain(), Lines{"down 41"});
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, 0);
    EXPECT_EQ(drain(), Lines{"up 41"});
    // One pad however many: the same key held on both goes down once and up with the last.
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    EXPECT_EQ(drain(), Lines{"down 43"});
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    EXPECT_EQ(drain(), Lines{});
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
    EXPECT_EQ(drain(), Lines{});
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
    EXPECT_EQ(drain(), Lines{"up 43"});
}

TEST_F(InputPads, TheLeftStickIsTheCrossWithoutChattering) {
    ASSERT_TRUE(startControllers()) << SDL_GetError();
    SDL_Joystick* pad = plugIn();
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    drain();
    struct Step {
        SDL_GameControllerAxis axis;
        Sint16 value;
        Lines expected;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // less than half-way: nothing yet
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {"down 46"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // wobbling back a little: still held
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 4000, {"up 46"}},  // under a quarter: let go
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, {"down 45"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, {"up 45", "down 46"}},  // flicked across
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {"up 46"}},
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, {"down 44"}},  // SDL's y grows downwards
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, {"up 44", "down 43"}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}},  // the other stick is no cross
    };
    for (const Step& s : steps) {
        SDL_JoystickSetVirtualAxis(pad, s.axis, s.value);
        EXPECT_EQ(drain(), s.expected) << "axis " << s.axis << " at " << s.value;
    }
    // The stick up and the cross's up hold one key: up goes with the last of them.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    EXPECT_EQ(drain(), Lines{});
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(drain(), Lines{});
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
    EXPECT_EQ(drain(), Lines{"up 43"});
}

// A child pulling the cable while holding A (a rub going on) must not leave A held for ever.
TEST_F(InputPads, UnpluggedWhileHeldLetsGoAndIsClosed) {
    ASSERT_TRUE(startControllers()) << SDL_GetError();
    SDL_Joystick* pad = plugIn();
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    drain();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(drain(), Lines{"down 40"});
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(drain(), Lines{"down 45"});
    unplug(pad);
    Lines after = drain();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (Lines{"up 40", "up 45"}));
    EXPECT_EQ(mapper.padsOpen(), 0);
}
