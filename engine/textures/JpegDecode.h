#pragma once
// JPEG decoding straight through libjpeg, from the bytes given, to straight RGBA.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/textures/PngDecode.h"

namespace engine {

// nullopt with `error` set when the bytes do not decode (a damaged file past its headers
// decodes as far as it goes, the rest grey, as libjpeg makes it). The pixels go into `into`
// (its memory reused when it is large enough). Logs nothing: safe on any thread.
std::optional<DecodedPicture> decodeJpeg(std::span<const std::uint8_t> bytes, std::string& error,
                                         std::vector<std::uint8_t> into = {});
// Whether decodeJpeg would decode the bytes, and to what size, without making the pixels:
// every coefficient of every scan is read, but transformed at an eighth of the size. The
// picture comes back with that size and no pixels.
std::optional<DecodedPicture> checkJpegDecodes(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
