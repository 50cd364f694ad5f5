/*
 * Turns printf-style arguments into one string and passes it to the engine that is current at that
 * moment. The public functions differ only in level and in whether the line is traced, and they
 * meet in one helper that applies the echo level and then writes the trace event. The echo level
 * does not hold back the trace. With no current engine the text goes to stderr whatever its level,
 * and nothing is traced.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

std::string format(const char* fmt, va_list args) {
    // The measuring pass uses up the list it is given, so it gets a copy and args stays fresh for
    // the pass that writes.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

void emit(LogLevel level, const std::string& text, bool traced) {
    Engine* e = Engine::current();
    if (!e) {
        echoToStderr(text);
        return;
    }
    if (level >= e->logEchoLevel())
        if (const auto& echo = e->logEcho()) echo(text);
    if (traced) e->trace().emit("log", {{"text", text}});
}

}  // namespace

void echoToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emit(LogLevel::Debug, text, true);
}

void logWarning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emit(LogLevel::Warning, text, true);
}

void logUntraced(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emit(level, text, false);
}

}  // namespace engine
