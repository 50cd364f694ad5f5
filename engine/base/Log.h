#pragma once
// printf-style debug log. Lines go to the engine's log echo (stderr unless silenced, see
// Engine::setLogEcho; stderr when no engine exists) and, through the trace, to the "log"
// events a test or QA reads.

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The default echo: the line on stderr.
void echoToStderr(const std::string& line);

}  // namespace engine
