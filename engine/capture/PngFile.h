#pragma once
// PNG files written whole or not at all: the picture is encoded in memory, written under a
// temporary name beside the target ("<path>.tmp-XXXXXX"), flushed and renamed over it. A
// failure (folder missing or not writable, disk full) logs one line, removes the temporary
// file and returns false; an older file at `path` is left as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// With `fault` set, an error goes there instead of the log.
std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* fault = nullptr);
bool writePngFile(const std::string& path, const Image& image);
// The same for a thread other than the game's, which must not log: what failed is put in
// `fault` (the text the log line would have had after "png: ").
bool writePngFileQuietly(const std::string& path, const Image& image, std::string& fault);
// The atomic write itself, for any bytes; quietly: what failed goes to `fault`.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool writeFileAtomicallyQuietly(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& fault);

}  // namespace engine
