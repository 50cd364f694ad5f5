#pragma once
// The single place where observable effects are reported. Each event becomes one JSON line
// {"t":<game time, 3 decimals>,"ev":<kind>, ...fields in the order given}. Events are also
// kept in memory when recording is on, so tests can read them back as structured values.
// Lines are held until flush(): the host flushes a batch at a time (a window every frame), at
// the end and when a fatal signal ends the program, instead of writing line by line.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using TraceFields = nlohmann::ordered_json;  // a JSON object; insertion order is kept

struct TraceEvent {
    double t = 0.0;
    std::string ev;
    TraceFields fields;  // without "t" and "ev"

    // Convenience for tests: a field as a string / number / bool, or a default.
    std::string str(const std::string& key, const std::string& fallback = "") const;
    double num(const std::string& key, double fallback = 0.0) const;
    bool flag(const std::string& key, bool fallback = false) const;
};

class Trace {
public:
    // The clock the events are stamped with (the director's game time).
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Write JSON lines to this stream (nullptr: none). The stream must outlive the trace.
    // What the previous sink has not been given yet is flushed to it first.
    void setSink(std::ostream* sink);
    // Write them to this file descriptor instead (-1: none), with write(2); not closed here.
    void setSinkDescriptor(int fd);
    // Hands the lines held so far to the sink.
    void flush();
    std::size_t heldBytes() const { return pending_.size(); }
    // The same from a handler of a fatal signal: plain write(2) calls on the held bytes, no
    // allocation, no lock, nothing changed (descriptor sinks only). Only for a program that is
    // dying: the lines stay held.
    void flushFromSignal() noexcept;
    ~Trace();
    // Keep events in memory (tests); off by default.
    void setRecording(bool on) { recording_ = on; }
    // Whether events go anywhere; callers may skip building fields when not.
    bool active() const { return sink_ || fd_ >= 0 || recording_; }

    // fields must be a JSON object (or null for none).
    void emit(std::string_view ev, TraceFields fields = nullptr);

    // Holds back the events emitted until endGroup, which writes its own event first and
    // the held ones after it: an input line stands before what its handlers caused, even
    // when some of its fields are only known afterwards.
    void beginGroup() { groups_.push_back(held_.size()); }
    void endGroup(std::string_view ev, TraceFields fields);

    const std::vector<TraceEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

    // The JSON line of one event, without the newline.
    static std::string formatLine(double t, std::string_view ev, const TraceFields& fields);

private:
    std::function<double()> clock_;
    std::ostream* sink_ = nullptr;
    int fd_ = -1;
    std::string pending_;  // lines not yet given to the sink
    bool recording_ = false;
    std::vector<TraceEvent> events_;
    std::vector<std::size_t> groups_;  // where each open group's head goes in held_
    std::vector<std::pair<std::string, TraceFields>> held_;
    void write(std::string_view ev, TraceFields fields);
};

}  // namespace engine
