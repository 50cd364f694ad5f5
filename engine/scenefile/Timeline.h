#pragma once
// A scene file's timeline running on a node: it plays named frame ranges of the file once or
// looping, or holds a frame. It is an action (runAction starts it, stopAllActions ends it)
// that never finishes by itself. Semantics in docs/scene-format.md:
//  - it advances at the file's fps, carrying fractional frames from one game frame to the next;
//  - a range played once stops on its end frame and holds it; a looping range wraps from its
//    end back to its start (end and start are the same moment of the cycle);
//  - while a named range plays, only the tracks with a key inside that range are applied;
//    going to a frame applies every track;
//  - play and gotoFrameAndPause apply their frame at once; the first step comes one frame later.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/actions/Action.h"
#include "engine/scenefile/TimelineData.h"

namespace engine {

class Timeline : public Action {
public:
    explicit Timeline(std::shared_ptr<const TimelineData> data);

    // Plays the named range from its start. An unknown name logs one line and does nothing.
    void play(const std::string& name, bool loop);
    // Shows `frame` (every track) and holds it; resume() plays on to the last frame.
    void gotoFrameAndPause(int frame);
    // Plays every track from `frame` to the last frame; looping wraps back to `frame`.
    void gotoFrameAndPlay(int frame, bool loop);
    void pause();
    void resume();  // no effect once a range played once has reached its end

    bool isPlaying() const { return playing_; }
    int getCurrentFrame() const { return current_; }
    bool hasAnimation(const std::string& name) const { return data_->findAnimation(name) != nullptr; }
    // nullptr when the file has no animation of that name.
    const TimelineAnimation* getAnimation(const std::string& name) const { return data_->findAnimation(name); }
    // The animation being played, or nullptr (nothing played yet, or a goto).
    const TimelineAnimation* getPlayingAnimation() const { return animation_; }
    double getFps() const { return data_->fps; }
    int getDurationInFrames() const { return data_->duration; }
    const TimelineData& data() const { return *data_; }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    std::unique_ptr<Action> clone() const override;
    double getDuration() const override { return -1.0; }

private:
    void setRange(int start, int end, int offset, bool loop, const TimelineAnimation* animation);
    void applyCurrent();
    void applyTrack(std::size_t index);
    Node* resolve(std::size_t index);
    void trace(const char* ev, nlohmann::ordered_json fields) const;

    struct Binding {
        Node* node = nullptr;
        std::uint64_t generation = ~std::uint64_t{0};  // tree generation it was resolved in
        const Node* target = nullptr;
        bool reported = false;  // a missing node or a wrong kind was logged
    };

    std::shared_ptr<const TimelineData> data_;
    std::vector<Binding> bindings_;

    const TimelineAnimation* animation_ = nullptr;  // nullptr: every track
    int rangeStart_ = 0;
    int rangeEnd_ = 0;
    double offset_ = 0.0;  // frames since rangeStart_, fractional
    int current_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool positioned_ = false;  // a play or goto happened (applied when it starts on a node)
    std::uint64_t heldUntilFrame_ = 0;  // the engine frame in which it was (re)started
};

}  // namespace engine
