#pragma once
// A small application of the engine that the program runs until the game's own launch
// object takes its place: a few coloured squares on a "DemoLayer". Touching a square logs
// "tapped <name>", lifts it (scale 1.2) and lets it be dragged; releasing puts it down a
// tenth of a second later. Touching "next" changes to a fresh demo scene through a 0.5 s
// fade. A key release logs "key <code>". Enough to exercise the whole automation contract.

#include <memory>

#include "engine/core/Application.h"

namespace engine {
class Scene;
}

namespace host {

class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The demo scene: a Scene holding the "DemoLayer" (also used by tests and benchmarks).
    static std::unique_ptr<engine::Scene> createScene();
};

}  // namespace host
