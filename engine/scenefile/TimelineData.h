#pragma once
// The timeline of a scene file, compiled once (TimelineBuilder) and shared read-only by every
// Timeline made from that file. Frames are whole numbers at the file's fps.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/actions/Easing.h"

namespace engine {

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Picture, Color };

// How a key moves on to the next key.
enum class KeyEase { Linear, Constant };

struct TimelineKey {
    int frame = 0;
    std::array<float, 3> value{};  // x,y / sx,sy / degrees / opacity / r,g,b / visible 0 or 1
    std::string picture;           // Picture tracks only
    KeyEase ease = KeyEase::Linear;
    EaseKind curve = EaseKind::Linear;  // shape of a tween towards the next key
};

struct TimelineTrack {
    std::string nodePath;  // relative to the node the timeline runs on; "" is that node
    TrackProperty property = TrackProperty::Position;
    std::vector<TimelineKey> keys;  // sorted by frame, never empty
};

struct TimelineAnimation {
    std::string name;
    int start = 0;
    int end = 0;
    std::vector<int> tracks;  // the tracks with a key inside [start, end]
};

struct TimelineData {
    std::string source;  // the scene file, for log lines
    double fps = 60.0;
    int duration = 0;
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineTrack> tracks;
    std::unordered_map<std::string, int> animationIndex;

    const TimelineAnimation* findAnimation(std::string_view name) const;

    // No tracks, no animations (a file without a timeline, or one that cannot be read).
    static std::shared_ptr<const TimelineData> empty(const std::string& source);
};

const char* trackPropertyName(TrackProperty p);
bool trackPropertyFromName(std::string_view name, TrackProperty& out);

}  // namespace engine
