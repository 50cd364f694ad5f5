#pragma once
// The timeline of a scene file, parsed once and shared (read-only) by every Timeline made
// from that file. Frames are whole numbers at the file's fps.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Picture, Color };

// How a key moves on to the next key.
enum class KeyEase { Linear, Constant };

struct TimelineKey {
    int frame = 0;
    std::array<float, 3> value{};  // x,y / sx,sy / degrees / opacity / r,g,b / visible 0 or 1
    std::string picture;           // Picture tracks only
    KeyEase ease = KeyEase::Linear;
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

    // Builds the data from a "timeline" object (null: an empty timeline). Faults are logged
    // with the file name and skipped; the result is always usable.
    static std::shared_ptr<const TimelineData> parse(const nlohmann::json& timeline,
                                                     const std::string& source);
};

const char* trackPropertyName(TrackProperty p);

}  // namespace engine
