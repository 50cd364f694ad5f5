#pragma once
// Turns SDL events into engine input. A finger on a touch screen is the one touch: down
// begins it, motion moves it, lifting it inside the window ends it. The mouse goes as a
// pointer (which may play otherwise, tap to carry), with the same phases and its motion with
// no button held; release outside the window, or the window losing focus while pressed,
// cancels either. Escape is the back key (6), Backspace is backspace (7), and the other keys
// of the key table. A game controller, plugged in before or during the game, gives the pad's
// keys (A, B, Start, the cross; the left stick as the cross): one pad however many are
// plugged in, so a key goes down with the first button (or stick) that holds it and up with
// the last; unplugging a controller lets go what it held. Focus lost / gained are
// background / foreground; closing the window is quit. Window points map to design units
// through the exact-fit stretch.

#include <array>
#include <cstdint>
#include <map>

#include "engine/base/Geometry.h"
#include "engine/platform/InputSink.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputMapper {
public:
    InputMapper() = default;
    ~InputMapper();  // closes its controllers (see closePads)
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // `windowSize`: the window's size in the units of mouse coordinates (points).
    void handle(const SDL_Event& event, Size windowSize, InputSink& sink);
    bool isTouching() const { return touching_; }

    // The design point under a window point (0,0 is the window's top-left corner).
    static Vec2 windowToDesign(Vec2 windowPoint, Size windowSize);

    // Closes the controllers it opened; call it before SDL's game controller subsystem is
    // shut down (the destructor does only while the subsystem still runs).
    void closePads();
    int padsOpen() const;  // the controllers it holds open

private:
    static constexpr int kPadKeys = 7;  // KeyCode::PadA .. KeyCode::PadRight
    enum class PadSource { Button, Stick };
    struct Pad {
        _SDL_GameController* controller = nullptr;  // null: opened by someone else
        std::uint16_t holding = 0;  // a bit per pad key and source
        int stickX = 0, stickY = 0;  // the side the stick is pushed to, -1, 0 or 1
    };

    void cancelTouch(InputSink& sink);
    void quit(InputSink& sink);
    void press(InputSink& sink, bool mouse, Vec2 at);
    void padAdded(int deviceIndex);
    void padRemoved(InputSink& sink, int instance);
    void padButton(InputSink& sink, Pad& pad, int button, bool pressed);
    void padAxis(InputSink& sink, Pad& pad, int axis, int value);
    void hold(InputSink& sink, Pad& pad, KeyCode key, PadSource source, bool on);

    bool touching_ = false;
    bool mouse_ = false;  // the press being held is the mouse's, not a finger's
    std::map<int, Pad> pads_;  // by SDL's joystick instance id
    std::array<int, kPadKeys> holders_{};  // how many buttons and sticks hold each pad key
    bool foreground_ = true;
    bool quitSent_ = false;
    Vec2 last_;  // design point of the last touch event delivered
};

}  // namespace engine
