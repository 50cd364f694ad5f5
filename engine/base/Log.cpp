/*
 * Formats a message once, then hands the same text to the engine's echo and its trace.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/core/Engine.h"

namespace engine {

void echoToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures; it uses up its va_list, so it gets the copy and args stays fresh
    // for the pass below.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    Engine* e = Engine::current();
    if (!e) {
        echoToStderr(text);
        return;
    }
    if (const auto& echo = e->logEcho()) echo(text);
    e->trace().emit("log", {{"text", text}});
}

}  // namespace engine
