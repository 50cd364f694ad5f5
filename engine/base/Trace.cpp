/*
 * Turns each emitted event into a JSON line, a recorded TraceEvent, or both. While a group is
 * open, emit appends to held_ instead of writing; endGroup puts the group's own event ahead of
 * what it held, and closing the outermost group writes everything in order. With neither a sink
 * nor recording, events are dropped on arrival.
 */
#include "engine/base/Trace.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace engine {

std::string TraceEvent::str(const std::string& key, const std::string& fallback) const {
    auto it = fields.find(key);
    if (it == fields.end()) return fallback;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

double TraceEvent::num(const std::string& key, double fallback) const {
    auto it = fields.find(key);
    return (it != fields.end() && it->is_number()) ? it->get<double>() : fallback;
}

bool TraceEvent::flag(const std::string& key, bool fallback) const {
    auto it = fields.find(key);
    return (it != fields.end() && it->is_boolean()) ? it->get<bool>() : fallback;
}

std::string Trace::formatLine(double t, std::string_view ev, const TraceFields& fields) {
    char stamp[48];
    // Round half away from zero on the millisecond so 1/30-steps print stably.
    double ms = std::round(t * 1000.0) / 1000.0;
    // For example -0.0001 rounds to -0.0, which compares equal to zero and is replaced by positive
    // zero.
    if (ms == 0.0) ms = 0.0;  // no "-0.000"
    std::snprintf(stamp, sizeof stamp, "%.3f", ms);
    std::string line = "{\"t\":";
    line += stamp;
    line += ",\"ev\":";
    line += nlohmann::json(std::string(ev)).dump();
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            line += ',';
            line += nlohmann::json(it.key()).dump();
            line += ':';
            // Invalid UTF-8 in a value is replaced; dump's default would throw.
            line += it.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    line += '}';
    return line;
}

void Trace::emit(std::string_view ev, TraceFields fields) {
    if (!sink_ && !recording_) return;
    if (!groups_.empty()) {
        held_.emplace_back(std::string(ev), std::move(fields));
        return;
    }
    write(ev, std::move(fields));
}

void Trace::endGroup(std::string_view ev, TraceFields fields) {
    if (groups_.empty()) { emit(ev, std::move(fields)); return; }
    std::size_t at = groups_.back();
    groups_.pop_back();
    if (!active()) {  // nothing was held; nothing to write
        if (groups_.empty()) held_.clear();
        return;
    }
    // Outer groups hold indices no greater than this one, so the insertion leaves them valid. With
    // A held, then an inner group holding B, the inner event goes in at index 1 and the outer one
    // at 0: outer, A, inner, B.
    held_.insert(held_.begin() + static_cast<std::ptrdiff_t>(at), {std::string(ev), std::move(fields)});
    if (!groups_.empty()) return;
    auto held = std::move(held_);
    held_.clear();
    if (!sink_ && !recording_) return;
    for (auto& [e, f] : held) write(e, std::move(f));
}

void Trace::write(std::string_view ev, TraceFields fields) {
    // The time is read here, so held events carry the moment the outermost group closed.
    double t = clock_ ? clock_() : 0.0;
    if (sink_) {
        *sink_ << formatLine(t, ev, fields) << '\n';
        sink_->flush();
    }
    if (recording_) {
        events_.push_back({t, std::string(ev), fields.is_object() ? std::move(fields) : TraceFields::object()});
    }
}

}  // namespace engine
