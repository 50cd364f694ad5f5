#pragma once
// Compiles a "timeline" value into TimelineData straight from parser events, so that the
// thousands of keys of a big scene never become a JSON tree. Faults are logged with the
// file name and the faulty piece is skipped; the result is always usable.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scenefile/TimelineData.h"

namespace engine {

class TimelineBuilder {
public:
    explicit TimelineBuilder(std::string source);

    // The events of exactly one JSON value, in document order.
    void nullValue();
    void boolean(bool value);
    void number(double value);
    void string(std::string& value);
    void startObject();
    void key(std::string& key);
    void endObject();
    void startArray();
    void endArray();

    // True once the value is complete.
    bool done() const { return done_; }
    std::shared_ptr<const TimelineData> finish();

    // A field value as read: a scalar or a short array of numbers.
    struct Raw {
        enum class Kind { Missing, Null, Bool, Number, String, Numbers, Other } kind = Kind::Missing;
        std::array<double, 3> numbers{};
        std::size_t count = 0;  // of numbers
        bool flag = false;
        std::string text;
    };

private:
    enum class Ctx { Timeline, Animations, Animation, Tracks, Track, Keys, Key, Value, Skip };
    struct Level {
        explicit Level(Ctx c, Raw* s = nullptr) : ctx(c), slot(s) {}
        Ctx ctx;
        std::string key;        // the field being read, in objects
        std::size_t count = 0;  // elements seen, in arrays
        Raw* slot = nullptr;    // Value: where the numbers go
    };
    struct RawKey {
        std::size_t index = 0;
        Raw frame, value, ease;
    };
    struct RawTrack {
        std::size_t index = 0;
        Raw node, property;
        bool keysSeen = false, keysWrong = false;
        std::vector<RawKey> keys;
        std::vector<std::size_t> notObjects;  // indices of keys that are not objects
    };
    struct RawAnimation {
        std::size_t index = 0;
        Raw name, start, end;
    };

    void scalar(Raw value);
    void startContainer(bool object);
    void endContainer();
    Raw* slotFor(Level& level);
    void compileTrack();
    void compileAnimations();
    void compileHeader();
    void fault(const std::string& text);

    std::shared_ptr<TimelineData> data_;
    std::vector<Level> stack_;
    bool done_ = false;
    bool sawObject_ = false;
    Raw fps_, duration_;
    RawTrack track_;
    std::vector<RawAnimation> animations_;
    std::vector<std::string> unknownEases_;
};

}  // namespace engine
