/*
 * Builds a file's TimelineData from JSON parse events. A stack of levels mirrors the open
 * containers, and each event is routed by the context on top: known members land in Raw slots and
 * the rest is skipped. A track is compiled as soon as its object closes, but animations and the
 * header wait for finish(), because they depend on the tracks and JSON members come in any order.
 * A fault is logged and costs only the part it concerns. finish() has to come after the last
 * event.
 */
#include "engine/scenefile/TimelineBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/scenefile/JsonFields.h"

namespace engine {

namespace {

using Raw = TimelineBuilder::Raw;
using Kind = Raw::Kind;

constexpr double kDefaultFps = 60.0;
constexpr double kMaxFps = 1000.0;

float toFloat(double v) {
    // Clamped before narrowing, because converting a double outside float's range is undefined.
    return static_cast<float>(std::clamp(v, -jsonfields::kMaxMagnitude, jsonfields::kMaxMagnitude));
}

bool numbers(const Raw& v, std::size_t n, std::array<float, 3>& out) {
    // The count must match exactly, so [1, 2, 3] is refused as a position. A failure leaves out
    // untouched.
    if (v.kind != Kind::Numbers || v.count != n) return false;
    for (std::size_t i = 0; i < n; ++i) out[i] = toFloat(v.numbers[i]);
    return true;
}

bool readFrame(const Raw& v, int& out) {
    if (v.kind != Kind::Number) return false;
    // The checks come before lround(), whose result is unspecified for NaN or infinity. A fraction
    // is accepted and rounded, so 12.5 becomes 13; out is left alone on failure.
    if (!std::isfinite(v.numbers[0]) || v.numbers[0] < 0.0 || v.numbers[0] > jsonfields::kMaxMagnitude) return false;
    out = static_cast<int>(std::lround(v.numbers[0]));
    return true;
}

// Reads a key's value for the property; false (and what was expected) on the wrong shape.
bool readValue(TrackProperty p, const Raw& v, TimelineKey& key, const char*& expected) {
    switch (p) {
        case TrackProperty::Position:
            expected = "[x, y]";
            return numbers(v, 2, key.value);
        case TrackProperty::Scale:
            expected = "[sx, sy] or a number";
            if (v.kind == Kind::Number) {
                // A single number scales both axes: 2 is stored as 2, 2.
                key.value[0] = key.value[1] = toFloat(v.numbers[0]);
                return true;
            }
            return numbers(v, 2, key.value);
        case TrackProperty::Rotation:
        case TrackProperty::Opacity:
            expected = "a number";
            if (v.kind != Kind::Number) return false;
            key.value[0] = toFloat(v.numbers[0]);
            if (p == TrackProperty::Opacity) key.value[0] = jsonfields::clampByte(key.value[0]);
            return true;
        case TrackProperty::Visible:
            expected = "true or false";
            if (v.kind != Kind::Bool) return false;
            // Visibility travels as 1 or 0; Timeline tests it against 0.5.
            key.value[0] = v.flag ? 1.f : 0.f;
            return true;
        case TrackProperty::Picture:
            expected = "a file name";
            if (v.kind != Kind::String) return false;
            key.picture = v.text;
            return true;
        case TrackProperty::Color:
            expected = "[r, g, b]";
            if (!numbers(v, 3, key.value)) return false;
            for (float& c : key.value) c = jsonfields::clampByte(c);
            return true;
    }
    return false;
}

Raw scalarNumber(double v) {
    Raw r;
    r.kind = Kind::Number;
    r.numbers[0] = v;
    return r;
}

}  // namespace

TimelineBuilder::TimelineBuilder(std::string source) : data_(std::make_shared<TimelineData>()) {
    data_->source = std::move(source);
    // Stands unless compileHeader() accepts another value.
    data_->fps = kDefaultFps;
}

void TimelineBuilder::fault(const std::string& text) {
    logWarning("scene file \"%s\": timeline: %s", data_->source.c_str(), text.c_str());
}

// --- events ---------------------------------------------------------------------------------

void TimelineBuilder::nullValue() {
    Raw r;
    r.kind = Kind::Null;
    scalar(std::move(r));
}

void TimelineBuilder::boolean(bool value) {
    Raw r;
    r.kind = Kind::Bool;
    r.flag = value;
    scalar(std::move(r));
}

void TimelineBuilder::number(double value) { scalar(scalarNumber(value)); }

void TimelineBuilder::string(std::string& value) {
    Raw r;
    r.kind = Kind::String;
    r.text = std::move(value);
    scalar(std::move(r));
}

void TimelineBuilder::key(std::string& key) {
    if (!stack_.empty()) stack_.back().key = std::move(key);
}

void TimelineBuilder::startObject() { startContainer(true); }
void TimelineBuilder::startArray() { startContainer(false); }
void TimelineBuilder::endObject() { endContainer(); }
void TimelineBuilder::endArray() { endContainer(); }

// Finds where the member named by the level's last key is stored, or nullptr for a name that isn't
// read. Slots in animations_ and track_.keys point into vectors; they stay valid because nothing
// is appended to either while a value is open.
Raw* TimelineBuilder::slotFor(Level& level) {
    const std::string& k = level.key;
    switch (level.ctx) {
        case Ctx::Timeline:
            if (k == "fps") return &fps_;
            if (k == "duration") return &duration_;
            return nullptr;
        case Ctx::Track:
            if (k == "node") return &track_.node;
            if (k == "property") return &track_.property;
            return nullptr;
        case Ctx::Animation: {
            RawAnimation& a = animations_.back();
            if (k == "name") return &a.name;
            if (k == "start") return &a.start;
            if (k == "end") return &a.end;
            return nullptr;
        }
        case Ctx::Key: {
            RawKey& key = track_.keys.back();
            if (k == "frame") return &key.frame;
            if (k == "value") return &key.value;
            if (k == "ease") return &key.ease;
            return nullptr;
        }
        default:
            return nullptr;
    }
}

void TimelineBuilder::scalar(Raw value) {
    if (stack_.empty()) {
        // The timeline itself is a scalar: null means none.
        if (value.kind != Kind::Null) fault("\"timeline\" must be an object");
        done_ = true;
        return;
    }
    Level& top = stack_.back();
    switch (top.ctx) {
        case Ctx::Skip:
            return;
        case Ctx::Value:
            // The array's numbers are collected in place. A non-number, or one number too many,
            // turns the slot to Other, which no value reader accepts; numbers that follow don't
            // turn it back.
            if (value.kind == Kind::Number && top.slot->count < top.slot->numbers.size())
                top.slot->numbers[top.slot->count++] = value.numbers[0];
            else
                top.slot->kind = Kind::Other;
            return;
        case Ctx::Animations:
            // The index counts every element, bad ones too, so log lines match positions in the
            // file.
            fault("animation " + std::to_string(top.count++) + " must be an object");
            return;
        case Ctx::Tracks:
            fault("track " + std::to_string(top.count++) + " must be an object");
            return;
        case Ctx::Keys:
            // Held back until the track closes: its "node" and "property", which the message
            // quotes, may come after "keys".
            track_.notObjects.push_back(top.count++);
            return;
        case Ctx::Timeline:
            if (top.key == "animations" || top.key == "tracks") {
                fault("\"" + top.key + "\" must be an array");
                return;
            }
            break;
        case Ctx::Track:
            if (top.key == "keys") {
                track_.keysSeen = track_.keysWrong = true;
                return;
            }
            break;
        default:
            break;
    }
    // A member given twice keeps its last value.
    if (Raw* slot = slotFor(top)) *slot = std::move(value);
}

// Every path pushes exactly one level, because endContainer() pops one for each container that
// closes. What can't be used gets a Skip level, which swallows everything below it.
void TimelineBuilder::startContainer(bool object) {
    if (stack_.empty()) {
        if (!object) fault("\"timeline\" must be an object");
        sawObject_ = object;
        stack_.emplace_back(object ? Ctx::Timeline : Ctx::Skip);
        return;
    }
    Level& top = stack_.back();
    // Opens the next element of an array of objects. Its storage is made before the level is
    // pushed, since slotFor() hands out members of the last entry in animations_ or track_.keys.
    auto element = [&](Ctx good, const char* what) {
        const std::size_t index = top.count++;
        if (!object) {
            if (good == Ctx::Key) track_.notObjects.push_back(index);
            else fault(std::string(what) + " " + std::to_string(index) + " must be an object");
            stack_.emplace_back(Ctx::Skip);
            return;
        }
        if (good == Ctx::Animation) animations_.emplace_back();
        if (good == Ctx::Animation) animations_.back().index = index;
        if (good == Ctx::Track) {
            // One RawTrack serves all tracks in turn, so it is cleared here; the previous one was
            // compiled when its object closed.
            track_ = RawTrack{};
            track_.index = index;
        }
        if (good == Ctx::Key) {
            track_.keys.emplace_back();
            track_.keys.back().index = index;
        }
        stack_.emplace_back(good);
    };
    switch (top.ctx) {
        case Ctx::Skip:
            stack_.emplace_back(Ctx::Skip);
            return;
        case Ctx::Value:
            // A nested container spoils the whole value: [1, [2]] becomes Other.
            top.slot->kind = Kind::Other;
            stack_.emplace_back(Ctx::Skip);
            return;
        case Ctx::Animations: return element(Ctx::Animation, "animation");
        case Ctx::Tracks: return element(Ctx::Track, "track");
        case Ctx::Keys: return element(Ctx::Key, "key");
        case Ctx::Timeline:
            if (top.key == "animations" || top.key == "tracks") {
                if (object) {
                    fault("\"" + top.key + "\" must be an array");
                    stack_.emplace_back(Ctx::Skip);
                } else {
                    stack_.emplace_back(top.key == "tracks" ? Ctx::Tracks : Ctx::Animations);
                }
                return;
            }
            break;
        case Ctx::Track:
            if (top.key == "keys") {
                track_.keysSeen = true;
                track_.keysWrong = object;
                stack_.emplace_back(object ? Ctx::Skip : Ctx::Keys);
                return;
            }
            break;
        default:
            break;
    }
    Raw* slot = slotFor(top);
    if (!slot) {
        stack_.emplace_back(Ctx::Skip);
        return;
    }
    *slot = Raw{};
    // An array such as [10, 20] is filled in number by number through a Value level. An object is
    // marked Other and its content skipped; the fault is logged later by the code that reads the
    // slot.
    slot->kind = object ? Kind::Other : Kind::Numbers;
    stack_.emplace_back(object ? Ctx::Skip : Ctx::Value, slot);
}

void TimelineBuilder::endContainer() {
    if (stack_.empty()) return;
    const Ctx ctx = stack_.back().ctx;
    stack_.pop_back();
    // Only now have all members of the track been seen, in whatever order they came.
    if (ctx == Ctx::Track) compileTrack();
    if (stack_.empty()) done_ = true;
}

// --- compiling ------------------------------------------------------------------------------

void TimelineBuilder::compileTrack() {
    RawTrack& raw = track_;
    std::string where = "track " + std::to_string(raw.index);
    TimelineTrack track;
    // A missing "node" is allowed and leaves the path empty.
    if (raw.node.kind != Kind::Missing && raw.node.kind != Kind::String)
        return fault(where + ": \"node\" must be a path string");
    track.nodePath = raw.node.text;
    if (raw.property.kind != Kind::String || !trackPropertyFromName(raw.property.text, track.property)) {
        const std::string given = raw.property.kind == Kind::String ? raw.property.text : "";
        return fault(where + " (\"" + track.nodePath + "\"): unknown \"property\" \"" + given + "\"");
    }
    where += " (\"" + track.nodePath + "\" " + trackPropertyName(track.property) + ")";
    if (!raw.keysSeen || raw.keysWrong) return fault(where + ": \"keys\" must be an array");
    // These faults cost only their own element; the track goes on with its good keys.
    for (std::size_t index : raw.notObjects) fault(where + ": key " + std::to_string(index) + " must be an object");

    track.keys.reserve(raw.keys.size());
    for (RawKey& k : raw.keys) {
        auto keyWhere = [&] { return where + ": key " + std::to_string(k.index); };
        TimelineKey key;
        if (!readFrame(k.frame, key.frame)) {
            fault(keyWhere() + ": \"frame\" must be a frame number");
            continue;
        }
        const char* expected = "";
        if (!readValue(track.property, k.value, key, expected)) {
            fault(keyWhere() + ": \"value\" must be " + expected);
            continue;
        }
        if (k.ease.kind != Kind::Missing) {
            // An ease never costs the key: an unknown name or a wrong type falls back to linear,
            // and the fault is logged once per name, not once per key.
            const std::string name = k.ease.kind == Kind::String ? k.ease.text : "(not a string)";
            if (name == "constant") {
                key.ease = KeyEase::Constant;
            } else if (auto curve = easeKindFromName(name)) {
                key.curve = *curve;
            } else if (
                       std::find(unknownEases_.begin(), unknownEases_.end(), name) == unknownEases_.end()) {
                unknownEases_.push_back(name);
                fault("ease \"" + name + "\" is not known; linear is used");
            }
        }
        track.keys.push_back(std::move(key));
    }
    raw.keys.clear();
    // Timeline::applyTrack() dereferences a key without checking, so a track with none mustn't get
    // through.
    if (track.keys.empty()) return fault(where + ": no usable key");
    // Sorted for the binary searches here and in Timeline. Stability keeps keys on the same frame
    // in file order, so the later one in the file takes effect.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
    data_->tracks.push_back(std::move(track));
}

void TimelineBuilder::compileHeader() {
    if (fps_.kind != Kind::Missing) {
        if (fps_.kind == Kind::Number && fps_.numbers[0] > 0.0 && fps_.numbers[0] <= kMaxFps)
            data_->fps = fps_.numbers[0];
        else
            fault("\"fps\" must be a positive number; using 60");
    }
    bool durationGiven = false;
    if (duration_.kind != Kind::Missing) {
        durationGiven = readFrame(duration_, data_->duration);
        if (!durationGiven) fault("\"duration\" must be a frame number");
    }
    // Without a usable duration, the latest key or animation end decides: last keys at 30 and 45
    // and an animation ending at 60 give 60. A duration that was given stands even if keys lie
    // beyond it.
    if (!durationGiven) {
        for (const auto& tr : data_->tracks) data_->duration = std::max(data_->duration, tr.keys.back().frame);
        for (const auto& a : data_->animations) data_->duration = std::max(data_->duration, a.end);
    }
}

void TimelineBuilder::compileAnimations() {
    for (const RawAnimation& raw : animations_) {
        std::string where = "animation " + std::to_string(raw.index);
        if (raw.name.kind != Kind::String || raw.name.text.empty()) {
            fault(where + ": \"name\" must be a string");
            continue;
        }
        TimelineAnimation anim;
        anim.name = raw.name.text;
        where += " (\"" + anim.name + "\")";
        // Equal start and end are allowed and make a range of a single frame.
        if (!readFrame(raw.start, anim.start) || !readFrame(raw.end, anim.end) || anim.end < anim.start) {
            fault(where + ": \"start\" and \"end\" must be frames with start <= end");
            continue;
        }
        // A name enters the index only when its range is accepted, so a faulty first entry doesn't
        // block a good second one of the same name.
        if (data_->animationIndex.count(anim.name)) {
            fault(where + ": a second animation of that name is ignored");
            continue;
        }
        // The stored numbers are positions in data_->tracks, which must be complete by now and
        // keep its order afterwards.
        for (std::size_t i = 0; i < data_->tracks.size(); ++i) {
            const auto& keys = data_->tracks[i].keys;
            // Finds the first key at or after the start; the track belongs to the animation if
            // that key isn't past the end. For a range of 10 to 20, keys at 0 and 15 qualify,
            // while keys at 0 and 25 don't, although a tween crosses the range.
            auto first = std::lower_bound(keys.begin(), keys.end(), anim.start,
                                          [](const TimelineKey& k, int f) { return k.frame < f; });
            if (first != keys.end() && first->frame <= anim.end) anim.tracks.push_back(static_cast<int>(i));
        }
        data_->animationIndex.emplace(anim.name, static_cast<int>(data_->animations.size()));
        data_->animations.push_back(std::move(anim));
    }
    animations_.clear();
}

std::shared_ptr<const TimelineData> TimelineBuilder::finish() {
    if (sawObject_) {
        // Animations go first, since compileHeader() may derive the duration from their ends.
        compileAnimations();
        compileHeader();
    }
    // A second call returns the same data without compiling it again.
    sawObject_ = false;
    return data_;
}

}  // namespace engine
