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

}  // namespace engine
