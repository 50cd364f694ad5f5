#pragma once
// Outside text (a link, an address) as it may appear in a log line: control and non-ASCII
// bytes shown as '?', and cut after `limit` characters, so a 100 KB link costs one short line.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline std::string logText(std::string_view s, std::size_t limit = 200) {
    std::string out;
    for (unsigned char c : s.substr(0, limit)) out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
    if (s.size() > limit) out += "... (" + std::to_string(s.size()) + " bytes)";
    return out;
}

}  // namespace engine
