/*
 * Moves a fractional frame offset through a range and writes the track values of the resulting
 * whole frame into the nodes found from the target. play() and the two goto methods choose a range
 * through setRange() and apply it at once; step() then advances it and applies again only when the
 * whole frame changes. Each apply goes through applyTrack(), which uses resolve() to find its
 * node. The data is shared and read-only, while position and node bindings belong to the instance.
 * Without a target the position is kept but nothing is written.
 */
#include "engine/scenefile/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Sprite.h"

namespace engine {

namespace {

// Frame arithmetic in doubles: 1/30 s at 60 fps is not exactly 2 frames.
constexpr double kFrameEpsilon = 1e-6;

std::uint64_t engineFrame() {
    Engine* e = Engine::current();
    return e ? e->director().getFrameCount() : 0;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// These hold the key's value even under linear ease: a picture has no in-between, and a tweened
// visibility would flip at 0.5 rather than at its key.
bool isStepProperty(TrackProperty p) {
    return p == TrackProperty::Visible || p == TrackProperty::Picture;
}

}  // namespace

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {
    // Other methods use data_ without a check, so null becomes an empty timeline here.
    if (!data_) data_ = TimelineData::empty("");
    bindings_.resize(data_->tracks.size());
}

// Shares the data but not the position: the clone has no range until its own play() or goto.
std::unique_ptr<Action> Timeline::clone() const { return std::make_unique<Timeline>(data_); }

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    heldUntilFrame_ = engineFrame();
    // A play() or goto made before there was a target could only store its range; its frame is
    // written now.
    if (positioned_) applyCurrent();
}

void Timeline::trace(const char* ev, nlohmann::ordered_json fields) const {
    if (Engine* e = Engine::current()) e->trace().emit(ev, std::move(fields));
}

void Timeline::setRange(int start, int end, int offset, bool loop, const TimelineAnimation* animation) {
    animation_ = animation;
    rangeStart_ = start;
    // An end before the start becomes a range of length zero, so the length used in step() is
    // never negative.
    rangeEnd_ = std::max(start, end);
    offset_ = offset;
    current_ = start + offset;
    loop_ = loop;
    positioned_ = true;
    heldUntilFrame_ = engineFrame();
}

void Timeline::play(const std::string& name, bool loop) {
    const TimelineAnimation* anim = data_->findAnimation(name);
    if (!anim) {
        logWarning("timeline of \"%s\": no animation \"%s\"", data_->source.c_str(), name.c_str());
        return;
    }
    trace("anim", {{"node", target_ ? target_->getName() : std::string()}, {"name", name}, {"loop", loop}});
    setRange(anim->start, anim->end, 0, loop, anim);
    playing_ = true;
    applyCurrent();
}

void Timeline::gotoFrameAndPause(int frame) {
    frame = std::max(0, frame);
    trace("frame", {{"node", target_ ? target_->getName() : std::string()}, {"frame", frame}});
    // With a duration of 20, frame 5 gives the range 0 to 20 at offset 5, so resume() goes on from
    // 5. A frame past the duration stretches the range to reach it.
    setRange(0, std::max(data_->duration, frame), frame, false, nullptr);
    playing_ = false;
    applyCurrent();
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) {
    frame = std::max(0, frame);
    setRange(frame, std::max(data_->duration, frame), 0, loop, nullptr);
    playing_ = true;
    applyCurrent();
}

void Timeline::pause() { playing_ = false; }

void Timeline::resume() {
    if (!positioned_ || playing_) return;
    const int length = rangeEnd_ - rangeStart_;
    if (!loop_ && offset_ + kFrameEpsilon >= length) return;
    playing_ = true;
    heldUntilFrame_ = engineFrame();
}

double Timeline::step(double dt) {
    if (!playing_ || !target_ || isCancelled()) return 0.0;
    // Started (or restarted) during this very frame: its first progress is in the next one.
    if (engineFrame() == heldUntilFrame_) return 0.0;
    const double length = rangeEnd_ - rangeStart_;
    offset_ += dt * data_->fps;
    if (offset_ + kFrameEpsilon >= length) {
        if (!loop_) {
            offset_ = length;
            playing_ = false;
        } else if (length > 0.0) {
            // Whole lengths are taken off at once, so a long dt may pass several cycles: length 10
            // and offset 25.5 give 5.5. An offset just under the end, within the epsilon, comes
            // out slightly below zero and is set to 0.
            offset_ -= length * std::floor((offset_ + kFrameEpsilon) / length);
            if (offset_ < 0.0) offset_ = 0.0;
        } else {
            offset_ = 0.0;
        }
    }
    // At 30 fps a dt of 1/60 s adds half a frame, so the nodes are written on every second step;
    // values between whole frames are never shown.
    const int frame = rangeStart_ + static_cast<int>(std::floor(offset_ + kFrameEpsilon));
    if (frame != current_) {
        current_ = frame;
        applyCurrent();
    }
    return 0.0;
}

void Timeline::applyCurrent() {
    if (!target_) return;
    if (animation_) {
        for (int i : animation_->tracks) applyTrack(static_cast<std::size_t>(i));
    } else {
        for (std::size_t i = 0; i < data_->tracks.size(); ++i) applyTrack(i);
    }
}

Node* Timeline::resolve(std::size_t index) {
    Binding& b = bindings_[index];
    const std::uint64_t generation = Node::treeGeneration();
    // Any change of any tree may have removed the node: look it up again rather than keep
    // a pointer that could dangle.
    if (b.generation != generation || b.target != target_) {
        const std::string& path = data_->tracks[index].nodePath;
        b.node = target_->getChildByPath(path);
        b.generation = generation;
        // The target is remembered as well, since the timeline can be started on another node
        // while the tree generation stays the same.
        b.target = target_;
        if (!b.node && !b.reported) {
            // Not cleared by a new lookup, so a missing node doesn't log again on every tree
            // change.
            b.reported = true;
            logWarning("timeline of \"%s\" on \"%s\": no node \"%s\" for its %s track; skipped",
                data_->source.c_str(), target_->getName().c_str(), path.c_str(),
                trackPropertyName(data_->tracks[index].property));
        }
    }
    return b.node;
}

void Timeline::applyTrack(std::size_t index) {
    Node* node = resolve(index);
    if (!node) return;
    const TimelineTrack& track = data_->tracks[index];
    const auto& keys = track.keys;

    // The key in force at this frame and, for a tween, the next one.
    auto next = std::upper_bound(keys.begin(), keys.end(), current_,
                                 [](int f, const TimelineKey& k) { return f < k.frame; });
    // TimelineBuilder lets no track through without a key, so this is valid. Before the first key,
    // that key's value holds; where keys share a frame, upper_bound passes them all and the last
    // one wins.
    const TimelineKey& from = next == keys.begin() ? *next : *std::prev(next);
    std::array<float, 3> v = from.value;
    if (next != keys.begin() && next != keys.end() && !isStepProperty(track.property) &&
        from.ease == KeyEase::Linear) {
        // next lies strictly after from, so the divisor is never zero. Keys at 0 and 10 give 0.4
        // at frame 4, before the curve is applied.
        const float t = ease(from.curve, static_cast<float>(current_ - from.frame) /
                                             static_cast<float>(next->frame - from.frame));
        for (std::size_t i = 0; i < 3; ++i) v[i] = from.value[i] + (next->value[i] - from.value[i]) * t;
    }

    switch (track.property) {
        case TrackProperty::Position: node->setPosition(v[0], v[1]); break;
        case TrackProperty::Scale: node->setScale(v[0], v[1]); break;
        case TrackProperty::Rotation: node->setRotation(v[0]); break;
        case TrackProperty::Opacity: node->setOpacity(toByte(v[0])); break;
        case TrackProperty::Visible: node->setVisible(v[0] > 0.5f); break;
        case TrackProperty::Color: node->setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])}); break;
        case TrackProperty::Picture: {
            auto* sprite = dynamic_cast<Sprite*>(node);
            if (!sprite) {
                Binding& b = bindings_[index];
                if (!b.reported) {
                    b.reported = true;
                    logWarning("timeline of \"%s\": node \"%s\" is not a Sprite; its picture track is skipped",
                        data_->source.c_str(), track.nodePath.c_str());
                }
                return;
            }
            if (sprite->getFileName() != from.picture) sprite->setTexture(from.picture);
            break;
        }
    }
}

}  // namespace engine
