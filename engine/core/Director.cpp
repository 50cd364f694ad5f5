#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Trace.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Scene.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;

// The name a scene goes by in the trace: its own, else its first child's (the layer).
std::string sceneLabel(const Scene& scene) {
    if (!scene.getName().empty()) return scene.getName();
    for (const Node* child : scene.getChildren())
        if (!child->getName().empty()) return child->getName();
    return "Scene";
}
}  // namespace

std::uint8_t FadeState::veilOpacity() const {
    if (duration <= 0.0) return 0;
    const double half = duration * 0.5;
    double k = elapsed < half ? elapsed / half : (duration - elapsed) / half;
    k = std::clamp(k, 0.0, 1.0);
    return static_cast<std::uint8_t>(k * 255.0 + 0.5);
}

Director::Director(Engine& engine) : engine_(engine) {}

Director::~Director() { purge(); }

void Director::traceScene(const char* ev, const Scene& scene) {
    engine_.trace().emit(ev, {{"name", sceneLabel(scene)}});
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(std::move(scene), 0.f);
        return;
    }
    running_ = std::move(scene);
    traceScene("scene", *running_);
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    traceScene("scene-ready", *running_);
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float duration) {
    if (!scene) return;
    traceScene("scene", *scene);
    pending_.push_back({std::move(scene), std::max(0.f, duration)});
}

void Director::retire(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

void Director::finishFade() {
    if (!fade_) return;
    fade_.reset();
    if (outgoing_) {
        if (outgoing_->isRunning()) outgoing_->onExit();
        graveyard_.push_back(std::move(outgoing_));
    }
    if (running_) {
        running_->onEnterTransitionDidFinish();
        traceScene("scene-ready", *running_);
    }
}

void Director::beginPendingChange() {
    // Taken one at a time: entering a scene may itself ask for another change.
    while (!pending_.empty()) {
        Pending next = std::move(pending_.front());
        pending_.erase(pending_.begin());
        if (fade_) finishFade();  // a change during a fade completes the first one at once
        outgoing_ = std::move(running_);
        running_ = std::move(next.scene);
        if (outgoing_) outgoing_->onExitTransitionDidStart();
        running_->onEnter();
        fade_ = FadeState{outgoing_.get(), running_.get(), next.duration, 0.0};
        if (next.duration <= 0.f) finishFade();
    }
}

void Director::mainLoop() {
    ++frames_;
    engine_.actions().beginFrame();
    // Once the app has ended nothing more happens: not the rest of the input, nor updates,
    // a scene change or a draw; the host exits after this frame.
    if (animating_)
        for (Service* s : engine_.services())
            if (!ended_) s->onFrameStart();
    if (!input_.empty()) {
        auto input = std::move(input_);
        input_.clear();
        for (auto& handler : input)
            if (!ended_) handler();
    }
    if (ended_) {
        sweep();
        return;
    }
    if (animating_) {
        engine_.scheduler().update(interval_);
        engine_.actions().update(interval_);
        if (fade_) {
            fade_->elapsed += interval_;
            if (fade_->elapsed + kTimeEpsilon >= fade_->duration) finishFade();
        }
    }
    if (ended_) {
        sweep();
        return;
    }
    beginPendingChange();
    if (renderer_ && (drawEveryFrame_ || drawRequested_)) {
        drawRequested_ = false;
        renderer_->drawFrame();
        for (Service* s : engine_.services()) s->onFrameDrawn();
    }
    sweep();
}

void Director::drawNow() {
    if (renderer_) renderer_->drawFrame();
}

void Director::sweep() {
    // Destructors may retire more nodes; keep going until nothing is left.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Node>> dead;
        dead.swap(graveyard_);
        dead.clear();
    }
}

void Director::purge() {
    input_.clear();
    pending_.clear();
    fade_.reset();
    if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
    if (running_ && running_->isRunning()) running_->onExit();
    outgoing_.reset();
    running_.reset();
    sweep();
}

}  // namespace engine
