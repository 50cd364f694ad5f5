#pragma once
// A scene of the demo built on the game's activity frame, so a person can try the frame's
// overlays in the window before any activity exists: the big banner to close, the exit
// dialog on the back key, the more-games overlay, the sound button, and the camera with its
// photo frame (laid out as in the dress-up scene, where the camera is visible).

#include <memory>

#include "engine/core/Application.h"

namespace engine {
class Scene;
}

namespace host {

std::unique_ptr<engine::Scene> createFrameDemoScene();

// Runs the frame demo as the first scene (with the game's search paths).
class FrameDemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace host
