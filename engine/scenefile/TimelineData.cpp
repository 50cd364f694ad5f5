#include "engine/scenefile/TimelineData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "engine/base/Log.h"
#include "engine/scenefile/JsonFields.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr double kDefaultFps = 60.0;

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

bool findProperty(const std::string& name, TrackProperty& out) {
    for (const auto& p : kProperties) {
        if (name == p.name) {
            out = p.property;
            return true;
        }
    }
    return false;
}

bool numberArray(const json& v, std::size_t n, std::array<float, 3>& out) {
    return jsonfields::readNumbers(v, n, out);
}

// Reads a key's value for the property; false when it has the wrong shape.
bool readValue(TrackProperty p, const json& v, TimelineKey& key, const char*& expected) {
    switch (p) {
        case TrackProperty::Position:
            expected = "[x, y]";
            return numberArray(v, 2, key.value);
        case TrackProperty::Scale:
            expected = "[sx, sy] or a number";
            if (jsonfields::readNumber(v, key.value[0])) {
                key.value[1] = key.value[0];
                return true;
            }
            return numberArray(v, 2, key.value);
        case TrackProperty::Rotation:
        case TrackProperty::Opacity:
            expected = "a number";
            if (!jsonfields::readNumber(v, key.value[0])) return false;
            if (p == TrackProperty::Opacity) key.value[0] = jsonfields::clampByte(key.value[0]);
            return true;
        case TrackProperty::Visible:
            expected = "true or false";
            if (!v.is_boolean()) return false;
            key.value[0] = v.get<bool>() ? 1.f : 0.f;
            return true;
        case TrackProperty::Picture:
            expected = "a file name";
            if (!v.is_string()) return false;
            key.picture = v.get<std::string>();
            return true;
        case TrackProperty::Color:
            expected = "[r, g, b]";
            if (!numberArray(v, 3, key.value)) return false;
            for (float& c : key.value) c = jsonfields::clampByte(c);
            return true;
    }
    return false;
}

bool readFrame(const json& v, int& out) {
    if (!v.is_number()) return false;
    double f = v.get<double>();
    if (!std::isfinite(f) || f < 0.0 || f > 1e9) return false;
    out = static_cast<int>(std::lround(f));
    return true;
}

class Parser {
public:
    explicit Parser(TimelineData& data) : d_(data) {}

    void run(const json& t) {
        if (t.is_null()) return;
        if (!t.is_object()) {
            fault("\"timeline\" must be an object");
            return;
        }
        readHeader(t);
        if (auto it = t.find("tracks"); it != t.end()) {
            if (!it->is_array()) fault("\"tracks\" must be an array");
            else
                for (std::size_t i = 0; i < it->size(); ++i) readTrack((*it)[i], i);
        }
        if (auto it = t.find("animations"); it != t.end()) {
            if (!it->is_array()) fault("\"animations\" must be an array");
            else
                for (std::size_t i = 0; i < it->size(); ++i) readAnimation((*it)[i], i);
        }
        if (!t.contains("duration")) {
            for (const auto& tr : d_.tracks) d_.duration = std::max(d_.duration, tr.keys.back().frame);
            for (const auto& a : d_.animations) d_.duration = std::max(d_.duration, a.end);
        }
    }

private:
    void fault(const std::string& text) {
        log("scene file \"%s\": timeline: %s", d_.source.c_str(), text.c_str());
    }

    void readHeader(const json& t) {
        if (auto it = t.find("fps"); it != t.end()) {
            if (it->is_number() && it->get<double>() > 0.0 && it->get<double>() <= 1000.0)
                d_.fps = it->get<double>();
            else
                fault("\"fps\" must be a positive number; using 60");
        }
        if (auto it = t.find("duration"); it != t.end()) {
            if (!readFrame(*it, d_.duration)) fault("\"duration\" must be a frame number");
        }
    }

    void readTrack(const json& tr, std::size_t index) {
        std::string where = "track " + std::to_string(index);
        if (!tr.is_object()) return fault(where + " must be an object");
        TimelineTrack track;
        auto node = tr.find("node");
        if (node != tr.end() && !node->is_string())
            return fault(where + ": \"node\" must be a path string");
        if (node != tr.end()) track.nodePath = node->get<std::string>();
        auto prop = tr.find("property");
        if (prop == tr.end() || !prop->is_string() ||
            !findProperty(prop->get<std::string>(), track.property)) {
            const std::string given = (prop != tr.end() && prop->is_string()) ? prop->get<std::string>() : "";
            return fault(where + " (\"" + track.nodePath + "\"): unknown \"property\" \"" + given + "\"");
        }
        where += " (\"" + track.nodePath + "\" " + trackPropertyName(track.property) + ")";
        auto keys = tr.find("keys");
        if (keys == tr.end() || !keys->is_array()) return fault(where + ": \"keys\" must be an array");
        track.keys.reserve(keys->size());
        for (std::size_t k = 0; k < keys->size(); ++k) {
            if (auto key = readKey((*keys)[k], track.property, where, k))
                track.keys.push_back(std::move(*key));
        }
        if (track.keys.empty()) return fault(where + ": no usable key");
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
        d_.tracks.push_back(std::move(track));
    }

    std::optional<TimelineKey> readKey(const json& k, TrackProperty p, const std::string& track,
                                       std::size_t index) {
        auto where = [&] { return track + ": key " + std::to_string(index); };
        if (!k.is_object()) {
            fault(where() + " must be an object");
            return std::nullopt;
        }
        TimelineKey key;
        auto frame = k.find("frame");
        if (frame == k.end() || !readFrame(*frame, key.frame)) {
            fault(where() + ": \"frame\" must be a frame number");
            return std::nullopt;
        }
        auto value = k.find("value");
        const char* expected = "";
        if (value == k.end() || !readValue(p, *value, key, expected)) {
            fault(where() + ": \"value\" must be " + expected);
            return std::nullopt;
        }
        if (auto ease = k.find("ease"); ease != k.end()) {
            std::string name = ease->is_string() ? ease->get<std::string>() : std::string("(not a string)");
            if (name == "constant") key.ease = KeyEase::Constant;
            else if (name != "linear" && unknownEases_.insert(name).second)
                fault("ease \"" + name + "\" is not known; linear is used");
        }
        return key;
    }

    void readAnimation(const json& a, std::size_t index) {
        std::string where = "animation " + std::to_string(index);
        if (!a.is_object()) return fault(where + " must be an object");
        auto name = a.find("name");
        if (name == a.end() || !name->is_string() || name->get<std::string>().empty())
            return fault(where + ": \"name\" must be a string");
        TimelineAnimation anim;
        anim.name = name->get<std::string>();
        where += " (\"" + anim.name + "\")";
        auto start = a.find("start");
        auto end = a.find("end");
        if (start == a.end() || end == a.end() || !readFrame(*start, anim.start) ||
            !readFrame(*end, anim.end) || anim.end < anim.start)
            return fault(where + ": \"start\" and \"end\" must be frames with start <= end");
        if (d_.animationIndex.count(anim.name))
            return fault(where + ": a second animation of that name is ignored");
        for (std::size_t i = 0; i < d_.tracks.size(); ++i) {
            const auto& keys = d_.tracks[i].keys;
            auto first = std::lower_bound(keys.begin(), keys.end(), anim.start,
                                          [](const TimelineKey& k, int f) { return k.frame < f; });
            if (first != keys.end() && first->frame <= anim.end) anim.tracks.push_back(static_cast<int>(i));
        }
        d_.animationIndex.emplace(anim.name, static_cast<int>(d_.animations.size()));
        d_.animations.push_back(std::move(anim));
    }

    TimelineData& d_;
    std::set<std::string> unknownEases_;
};

}  // namespace

const char* trackPropertyName(TrackProperty p) {
    for (const auto& e : kProperties)
        if (e.property == p) return e.name;
    return "?";
}

const TimelineAnimation* TimelineData::findAnimation(std::string_view name) const {
    auto it = animationIndex.find(std::string(name));
    return it == animationIndex.end() ? nullptr : &animations[static_cast<std::size_t>(it->second)];
}

std::shared_ptr<const TimelineData> TimelineData::parse(const json& timeline, const std::string& source) {
    auto data = std::make_shared<TimelineData>();
    data->source = source;
    data->fps = kDefaultFps;
    Parser(*data).run(timeline);
    return data;
}

}  // namespace engine
