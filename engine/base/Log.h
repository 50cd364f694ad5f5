#pragma once
// printf-style debug log. Lines go to stderr (unless silenced) and, through the trace, to the
// "log" events a test or QA reads.

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where log lines go besides the trace; the host sets it (quiet in tests).
void setLogEcho(std::function<void(const std::string&)> echo);

}  // namespace engine
