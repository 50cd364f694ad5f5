#pragma once
// The game's application object. At launch: frame interval, design area, search paths, the
// splash (which resets its own settings), the four promotion resets, both feeds asked for,
// the splash run. Background and foreground stop and start frames only; music and effects
// keep whatever state they had.

#include <memory>

#include "engine/core/Application.h"

namespace game {

// What the game asks of the graphics context before a view exists. Our renderer draws
// through SDL and makes its own context; the values are kept for a host that has a choice.
struct ContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class GameApp : public engine::Application {
public:
    static constexpr const char* kViewName = "thisGame";
    static constexpr double kFrameInterval = 1.0 / 30.0;

    // The context to request; call before the view is made.
    static ContextAttributes initGLContextAttrs() { return {}; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The start-up hook: one "main" log line and a new GameApp. The caller keeps it (one owner;
// a previous instance goes when the new one is stored).
std::unique_ptr<engine::Application> createGameApp();

}  // namespace game
