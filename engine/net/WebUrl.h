#pragma once
// The one check every fetched address passes: absolute http or https, printable ASCII, a
// host after "//". Nothing is guessed ("example.org/x" has no scheme, "http:/example.org"
// no host: both are refused).

#include <string>
#include <string_view>

namespace engine {

// Why `url` may not be fetched, or an empty string when it may.
std::string checkWebUrl(std::string_view url);
inline bool isWebUrl(std::string_view url) { return checkWebUrl(url).empty(); }

}  // namespace engine
