#pragma once
// A screenshot as the bytes of a PNG file: 8-bit RGBA, every row with the "sub" filter, the
// whole image deflated at once by libdeflate at level 2 (its quickest here, level 1 is slower).
// A little quicker than zlib's fastest setting and a sixth smaller; encoding is most of what a
// scripted run with screenshots costs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace host {

// The file's bytes into `out` (its memory reused); false with `fault` set when the image is
// empty or cannot be encoded. Logs nothing: safe on any thread.
bool encodeScreenshotPng(const engine::Image& image, std::vector<std::uint8_t>& out, std::string& fault);

}  // namespace host
