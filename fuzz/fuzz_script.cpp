// Headless input scripts.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/Script.h"

// Parses the bytes as a script and, if that works, describes each step and drops the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = host::parseScript({reinterpret_cast<const char*>(data), size}, "fuzz");
    if (result.script)
        for (const auto& step : result.script->steps) (void)host::describe(step);
    return 0;
}
