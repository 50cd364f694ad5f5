/*
 * One table serves both directions of the property name lookup, so a property added there is known
 * to the parser and to log lines alike. Animations are found through a name index that holds
 * positions in the animations vector.
 */
#include "engine/scenefile/TimelineData.h"

namespace engine {

namespace {
struct PropertyName {
    const char* name;
    TrackProperty property;
};
constexpr PropertyName kProperties[] = {
    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
    {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
    {"visible", TrackProperty::Visible},   {"picture", TrackProperty::Picture},
    {"color", TrackProperty::Color},
};
}  // namespace

const char* trackPropertyName(TrackProperty p) {
    for (const auto& e : kProperties)
        if (e.property == p) return e.name;
    return "?";
}

// Matching is exact and case-sensitive; out keeps its value when the name is unknown.
bool trackPropertyFromName(std::string_view name, TrackProperty& out) {
    for (const auto& e : kProperties) {
        if (name == e.name) {
            out = e.property;
            return true;
        }
    }
    return false;
}

// The pointer refers into the animations vector, so it lives only as long as this data.
const TimelineAnimation* TimelineData::findAnimation(std::string_view name) const {
    auto it = animationIndex.find(std::string(name));
    return it == animationIndex.end() ? nullptr : &animations[static_cast<std::size_t>(it->second)];
}

std::shared_ptr<const TimelineData> TimelineData::empty(const std::string& source) {
    auto data = std::make_shared<TimelineData>();
    data->source = source;
    return data;
}

}  // namespace engine
