#pragma once
// printf-style log. Every line goes to the trace (as a "log" event a test or QA reads) and
// to the engine's log echo (the terminal by default, see Engine::setLogEcho), where the echo
// level decides which show: debug lines (the game's own chatter, what the engine chose)
// only when asked for, warnings (something is missing, broken or could not be kept) always.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Warning };

// A debug line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A warning or an error: what a person at the terminal should see.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line for the echo alone, never traced: what differs from run to run and would break a
// replay's trace (a photo's dated name).
void logUntraced(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The default echo: the line on stderr.
void echoToStderr(const std::string& line);

}  // namespace engine
