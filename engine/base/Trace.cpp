/*
 * Turns events into JSON lines for a stream or a descriptor, into records in memory, or both. An
 * event passes from emit to write at once, or waits in held_ while a group is open and is written
 * when the outermost group ends. Lines gather in pending_ until flush hands them on, and changing
 * the sink flushes first so that they reach the sink they were made for.
 */
#include "engine/base/Trace.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include <cerrno>
#include <unistd.h>

namespace engine {

std::string TraceEvent::str(const std::string& key, const std::string& fallback) const {
    auto it = fields.find(key);
    if (it == fields.end()) return fallback;
    // A field that is not a string comes back as its JSON text, so a number 3 reads as "3" and
    // true as "true".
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
    // Negative zero compares equal to zero, so this assignment drops the sign: t = -0.0001 rounds
    // to -0.0 and prints as 0.000.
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
            // The replace handler puts a substitute character where a value holds invalid UTF-8;
            // the default handler would throw.
            line += it.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    line += '}';
    return line;
}

namespace {

// Every byte, or as many as the descriptor takes (a closed pipe takes none).
void writeAll(int fd, const char* data, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        // A signal that interrupts the call before any byte is written is no failure, so the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

// A stream given may be gone by now; the host has flushed it. A descriptor is still open.
Trace::~Trace() {
    if (fd_ >= 0) flush();
}

void Trace::setSink(std::ostream* sink) {
    // Must come before the members change, since flush writes to whatever sink they name.
    flush();
    sink_ = sink;
    fd_ = -1;
}

void Trace::setSinkDescriptor(int fd) {
    flush();
    sink_ = nullptr;
    fd_ = fd;
}

void Trace::flush() {
    if (pending_.empty()) return;
    if (sink_) {
        sink_->write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        sink_->flush();
    } else if (fd_ >= 0) {
        writeAll(fd_, pending_.data(), pending_.size());
    }
    pending_.clear();
}

void Trace::flushFromSignal() noexcept {
    // Nothing is changed: the program may be in the middle of adding a line.
    if (fd_ >= 0) writeAll(fd_, pending_.data(), pending_.size());
}

void Trace::emit(std::string_view ev, TraceFields fields) {
    if (!active()) return;
    if (!groups_.empty()) {
        held_.emplace_back(std::string(ev), std::move(fields));
        return;
    }
    write(ev, std::move(fields));
}

// Closes the innermost group by putting its event at the position beginGroup noted. With "a" held
// in an outer group and "b" in an inner one, the inner end makes a, inner, b, and the outer end
// then makes outer, a, inner, b. Inserting never upsets the positions of groups still open,
// because they lie at or before this one. Without an open group it is a plain emit.
void Trace::endGroup(std::string_view ev, TraceFields fields) {
    if (groups_.empty()) { emit(ev, std::move(fields)); return; }
    std::size_t at = groups_.back();
    groups_.pop_back();
    if (!active()) {  // nothing was held; nothing to write
        if (groups_.empty()) held_.clear();
        return;
    }
    held_.insert(held_.begin() + static_cast<std::ptrdiff_t>(at), {std::string(ev), std::move(fields)});
    if (!groups_.empty()) return;
    auto held = std::move(held_);
    held_.clear();
    if (!active()) return;
    for (auto& [e, f] : held) write(e, std::move(f));
}

void Trace::write(std::string_view ev, TraceFields fields) {
    // The clock is read here and not in emit, so held events carry the time at which their
    // outermost group ended.
    double t = clock_ ? clock_() : 0.0;
    if (sink_ || fd_ >= 0) {
        pending_ += formatLine(t, ev, fields);
        pending_ += '\n';
    }
    if (recording_) {
        events_.push_back({t, std::string(ev), fields.is_object() ? std::move(fields) : TraceFields::object()});
    }
}

}  // namespace engine
