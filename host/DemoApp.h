#pragma once
// A small application of the engine that the program runs until the game's own launch
// object takes its place: a meadow on a "DemoLayer" with the fawn, a house and a butterfly.
// Touching one of them logs "tapped <name>", plays a sound, bursts stars where the finger
// is, counts the tap, fills the bar a tenth, and lifts the thing so it can be dragged;
// letting go puts it down a tenth of a second later. The "next" button changes to a fresh
// demo scene through a 0.5 s fade; the "close" button ends the program. A key release logs
// "key <code>". Enough to exercise the whole automation contract, and to play with.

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
