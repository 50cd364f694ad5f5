#pragma once
// Runs frames: a fixed interval of game time per frame, the running scene, and scene
// changes through a fade to black. The moments of a scene change are in docs/engine.md.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Engine;
class Node;
class Scene;

// Draws a frame (the SDL renderer, or nothing in a plain headless run).
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void drawFrame() = 0;
};

struct FadeState {
    const Scene* outgoing = nullptr;  // drawn during the first half
    const Scene* incoming = nullptr;  // drawn during the second half
    double duration = 0.0;
    double elapsed = 0.0;
    // Opacity of the black veil, 0..255.
    std::uint8_t veilOpacity() const;
    bool showsIncoming() const { return elapsed >= duration * 0.5; }
};

class Director {
public:
    static constexpr Size kDesignSize{960.f, 640.f};
    static constexpr double kDefaultInterval = 1.0 / 30.0;

    explicit Director(Engine& engine);
    ~Director();

    // --- clock ------------------------------------------------------------------------
    double getAnimationInterval() const { return interval_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    // Game time of the current frame, in seconds: frames run so far times the interval.
    double getTime() const { return static_cast<double>(frames_) * interval_; }
    std::uint64_t getFrameCount() const { return frames_; }

    // --- view -------------------------------------------------------------------------
    Size getDesignSize() const { return kDesignSize; }
    Size getVisibleSize() const { return kDesignSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool on) { displayStats_ = on; }

    // --- scenes -----------------------------------------------------------------------
    // The first scene, without a transition.
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene through a fade of `duration` seconds through black. The
    // change starts at the end of the current frame; see docs/engine.md for the moments.
    void replaceScene(std::unique_ptr<Scene> scene, float duration);
    // The scene that is running, or is coming in during a fade.
    Scene* getRunningScene() const { return running_.get(); }
    bool isTransitioning() const { return fade_.has_value(); }
    const FadeState* getFade() const { return fade_ ? &*fade_ : nullptr; }

    // Keeps a detached node alive until the end of the frame.
    void retire(std::unique_ptr<Node> node);

    // --- loop -------------------------------------------------------------------------
    // Input from the platform is queued and handled at the start of the next frame, after
    // async completions and before updates, so everything it causes belongs to that frame.
    void postInput(std::function<void()> handler) { input_.push_back(std::move(handler)); }
    // One frame: advance the clock, deliver async completions, scheduled updates and
    // actions, scene change, draw (when asked), then destroy what was removed.
    void mainLoop();
    void stopAnimation() { animating_ = false; }  // background: frames do nothing
    void startAnimation() { animating_ = true; }  // foreground
    bool isAnimating() const { return animating_; }
    // Ends the app: from this call on nothing more is delivered or run (the event being
    // dispatched reaches no further listener, the rest of the frame is skipped) and the
    // host stops after this frame.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* getRenderer() const { return renderer_; }
    // Draw every frame (window) or only when asked (headless).
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    bool drawsEveryFrame() const { return drawEveryFrame_; }
    void requestDraw() { drawRequested_ = true; }
    // Draws the current state now (screenshots between frames).
    void drawNow();

    // Destroys the running scene and everything pending (engine shutdown).
    void purge();

private:
    void beginPendingChange();
    void finishFade();
    void sweep();
    void traceScene(const char* ev, const Scene& scene);

    Engine& engine_;
    double interval_ = kDefaultInterval;
    std::uint64_t frames_ = 0;
    bool animating_ = true;
    bool ended_ = false;
    bool displayStats_ = false;
    bool drawEveryFrame_ = false;
    bool drawRequested_ = false;
    FrameRenderer* renderer_ = nullptr;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    struct Pending {
        std::unique_ptr<Scene> scene;
        float duration;
    };
    std::vector<Pending> pending_;
    std::optional<FadeState> fade_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<std::function<void()>> input_;
};

}  // namespace engine
