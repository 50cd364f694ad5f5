/*
 * Judges bytes in steps of rising cost: file size, header, picture dimensions, structure and,
 * where asked, a full decode. The steps share one PictureVerdict, and the first fault found ends
 * the check, so a later step can rely on what the earlier ones let through. pictureFileFault runs
 * the whole sequence on a file and hands back the wording from describe(), empty when nothing is
 * wrong.
 */
#include "engine/textures/PictureCheck.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/textures/PictureDecoder.h"
#include "engine/textures/PictureStructure.h"
#include "engine/textures/Texture.h"

namespace engine {

std::string PictureVerdict::describe() const {
    switch (fault) {
        case PictureFault::None: return "";
        case PictureFault::TooManyBytes: return "too large for a picture";
        case PictureFault::NotAPicture: return "not a PNG or JPEG picture";
        case PictureFault::TooLarge:
            return "too large (" + std::to_string(info.width) + " x " + std::to_string(info.height) + ")";
        case PictureFault::Damaged: return "damaged: " + detail;
        case PictureFault::DoesNotDecode: return "does not decode: " + detail;
    }
    return detail;
}

PictureVerdict checkPicture(std::span<const std::uint8_t> bytes) {
    PictureVerdict v;
    if (bytes.size() > Texture::kMaxFileBytes) {
        v.fault = PictureFault::TooManyBytes;
        return v;
    }
    const auto info = probeImage(bytes);
    if (!info) {
        v.fault = PictureFault::NotAPicture;
        return v;
    }
    // Stored ahead of the size test, since describe() prints these dimensions for TooLarge.
    v.info = *info;
    // The product is taken in 64 bits so that two long sides cannot overflow an int and pass the
    // pixel limit. A long, thin picture can fail on one side alone.
    if (info->width > kMaxImageSide || info->height > kMaxImageSide ||
        std::int64_t(info->width) * info->height > kMaxImagePixels) {
        v.fault = PictureFault::TooLarge;
    } else if (std::string fault = pictureStructureFault(bytes, info->format); !fault.empty()) {
        v.fault = PictureFault::Damaged;
        v.detail = std::move(fault);
    }
    return v;
}

PictureVerdict checkPictureDecodes(std::span<const std::uint8_t> bytes) {
    PictureVerdict v = checkPicture(bytes);
    if (!v.ok()) return v;
    std::string error;
    const auto picture = decodePicture(bytes, v.info.format, error);
    if (!picture) {
        v.fault = PictureFault::DoesNotDecode;
        v.detail = error;
    } else if (picture->width != v.info.width || picture->height != v.info.height) {
        // Layout and hit tests go by the header's size; the display refuses other pixels.
        v.fault = PictureFault::DoesNotDecode;
        v.detail = "it decodes to " + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                   ", not the " + std::to_string(v.info.width) + " x " + std::to_string(v.info.height) +
                   " its header says";
    }
    return v;
}

std::string pictureFileFault(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot be read";
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > Texture::kMaxFileBytes) return PictureVerdict{PictureFault::TooManyBytes, {}, {}}.describe();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after file_size() was asked ends here; one that grew is judged by its
    // first `size` bytes.
    if (!in || static_cast<std::size_t>(in.gcount()) != bytes.size()) return "cannot be read";
    return checkPictureDecodes(bytes).describe();
}

}  // namespace engine
