#pragma once
// Whether bytes are a picture the game can show: the one check of the whole game. The display
// refuses a file by it when it is opened (Texture::open), and a download must pass it,
// decoded in full, before it may replace a picture on disk, so a picture kept is always one
// the display shows.

#include <cstdint>
#include <span>
#include <string>

#include "engine/textures/ImageProbe.h"

namespace engine {

enum class PictureFault {
    None,
    TooManyBytes,   // a larger file than any picture read (Texture::kMaxFileBytes)
    NotAPicture,    // neither PNG nor JPEG, or its header is unreadable
    TooLarge,       // past the decoding limits (ImageProbe.h)
    Damaged,        // not whole: cut short, a checksum wrong, ... (PictureStructure.h)
    DoesNotDecode,  // whole, but its pixels do not decode to the size its header says
};

struct PictureVerdict {
    PictureFault fault = PictureFault::None;
    ImageInfo info;      // the header's, once it was read
    std::string detail;  // what is damaged, or why it does not decode

    bool ok() const { return fault == PictureFault::None; }
    // "not a PNG or JPEG picture", "too large (9000 x 9000)", "damaged: cut short", ...
    std::string describe() const;
};

// Format, size limits and the whole file, without decoding: cheap enough for every file opened.
PictureVerdict checkPicture(std::span<const std::uint8_t> bytes);
// checkPicture, and the pixels decoded in full at the header's size.
PictureVerdict checkPictureDecodes(std::span<const std::uint8_t> bytes);
// checkPictureDecodes on a file (a download before it lands): why it is not a picture to
// keep, or "".
std::string pictureFileFault(const std::string& path);

}  // namespace engine
