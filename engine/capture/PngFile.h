#pragma once
// PNG files written whole or not at all: the picture is encoded in memory and written the one
// way files are kept (engine/files/WholeFile.h). A failure (folder missing or not writable,
// disk full) removes the temporary file and returns false; an older file at `path` is left
// as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/WholeFile.h"
#include "engine/render/Image.h"

namespace engine {

// The PNG file of an image: 8-bit RGBA, every row with the "sub" filter, the whole image
// deflated at once by libdeflate at level 2 (its quickest here: level 1 is slower), into `out`
// (its memory reused). False with `fault` set when the image is empty or cannot be encoded.
// Logs nothing: safe on any thread.
bool encodePng(const Image& image, std::vector<std::uint8_t>& out, std::string& fault);
// The same as a new vector; with `fault` set, an error goes there instead of the log.
std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* fault = nullptr);
// A failure is logged as a warning.
bool writePngFile(const std::string& path, const Image& image, Durability durability = Durability::Synced);
// The same for a thread other than the game's, which must not log: what failed is put in
// `fault` (the text the log line would have had after "png: ").
bool writePngFileQuietly(const std::string& path, const Image& image, std::string& fault,
                         Durability durability = Durability::Synced);

}  // namespace engine
