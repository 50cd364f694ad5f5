#include "engine/textures/PngDecode.h"

#include <libdeflate.h>
#include <png.h>

#include <cstring>
#include <memory>

#include "engine/textures/ImageProbe.h"

namespace engine {

namespace {

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The chunks a picture's pixels never depend on when read as 8-bit RGBA: everything else
// (gamma, colour spaces, a transparent colour, significant bits, ...) is libpng's to apply.
bool leavesPixelsAlone(const std::uint8_t* type) {
    static constexpr const char* kHarmless[] = {"bKGD", "pHYs", "tIME", "tEXt", "zTXt", "iTXt"};
    for (const char* name : kHarmless)
        if (std::memcmp(type, name, 4) == 0) return true;
    return false;
}

std::uint8_t paeth(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes a row's filter, reading `in` and writing `out` (which may be `in` less a few bytes:
// every byte is read before the byte that many places on is written); `prior` is the row above
// as it came out, or null for the first. False for a filter type PNG has not.
bool unfilter(int type, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prior, std::size_t n,
              std::size_t bpp) {
    switch (type) {
        case 0: std::memmove(out, in, n); return true;
        case 1:
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (i >= bpp ? out[i - bpp] : 0));
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (prior ? prior[i] : 0));
            return true;
        case 3:
            for (std::size_t i = 0; i < n; ++i) {
                const unsigned left = i >= bpp ? out[i - bpp] : 0, up = prior ? prior[i] : 0;
                out[i] = static_cast<std::uint8_t>(in[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint8_t left = i >= bpp ? out[i - bpp] : 0, up = prior ? prior[i] : 0;
                const std::uint8_t corner = prior && i >= bpp ? prior[i - bpp] : 0;
                out[i] = static_cast<std::uint8_t>(in[i] + paeth(left, up, corner));
            }
            return true;
        default: return false;
    }
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The common pictures (8-bit RGBA or RGB, not interlaced, nothing that changes their
// colours) decoded here, libdeflate inflating: several times quicker than libpng's zlib.
// False for anything else, or anything not quite right: libpng then decodes it (or says
// what is wrong) as before.
bool decodeCommon(std::span<const std::uint8_t> bytes, DecodedPicture& out) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 + 25 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    const std::uint8_t* p = bytes.data() + 8;
    const std::uint8_t* end = bytes.data() + bytes.size();
    if (bigEndian(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0 || libdeflate_crc32(0, p + 4, 17) != bigEndian(p + 21))
        return false;
    const std::uint32_t w = bigEndian(p + 8), h = bigEndian(p + 12);
    const std::uint8_t depth = p[16], colour = p[17];
    if (depth != 8 || (colour != 6 && colour != 2) || p[18] != 0 || p[19] != 0 || p[20] != 0) return false;
    if (w == 0 || h == 0 || w > std::uint32_t(kMaxImageSide) || h > std::uint32_t(kMaxImageSide) ||
        std::int64_t(w) * h > kMaxImagePixels)
        return false;
    p += 25;
    // The compressed stream: the one IDAT chunk's data where there is one, else all of them.
    const std::uint8_t* stream = nullptr;
    std::size_t streamSize = 0;
    thread_local std::vector<std::uint8_t> joined;
    bool several = false, ended = false, afterData = false;
    while (!ended) {
        if (end - p < 12) return false;
        const std::uint32_t length = bigEndian(p);
        if (length > static_cast<std::size_t>(end - p) - 12) return false;
        const std::uint8_t* type = p + 4;
        const std::uint8_t* data = p + 8;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(data + length)) return false;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (afterData) return false;  // image data in two runs
            if (!stream) {
                stream = data;
                streamSize = length;
            } else {
                if (!several) joined.assign(stream, stream + streamSize);
                several = true;
                joined.insert(joined.end(), data, data + length);
            }
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (!leavesPixelsAlone(type)) {
            return false;
        } else {
            afterData = stream != nullptr;
        }
        p += 12 + length;
    }
    if (!stream) return false;
    if (several) {
        stream = joined.data();
        streamSize = joined.size();
    }

    const std::size_t bpp = colour == 6 ? 4 : 3;
    const std::size_t rowBytes = std::size_t{w} * bpp, filtered = (rowBytes + 1) * h, size = std::size_t{w} * h * 4;
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    // RGBA is inflated straight into the picture and unfiltered in place, each row moved up
    // over the filter bytes before it; RGB goes through a scratch buffer.
    thread_local std::vector<std::uint8_t> scratch;
    std::uint8_t* raw = nullptr;
    if (bpp == 4) {
        out.rgba.resize(filtered);
        raw = out.rgba.data();
    } else {
        scratch.resize(filtered);
        raw = scratch.data();
        out.rgba.resize(size);
    }
    std::size_t inflated = 0;
    if (libdeflate_zlib_decompress(inflater.get(), stream, streamSize, raw, filtered, &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != filtered)
        return false;
    const std::uint8_t* prior = nullptr;
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint8_t* row = raw + y * (rowBytes + 1);
        std::uint8_t* to = raw + y * rowBytes;  // in place: RGB's rows are spread out below
        if (!unfilter(row[0], row + 1, to, prior, rowBytes, bpp)) return false;
        prior = to;
    }
    if (bpp == 4) {
        out.rgba.resize(size);
    } else {
        const std::uint8_t* from = raw;
        std::uint8_t* to = out.rgba.data();
        for (std::size_t i = 0; i < std::size_t{w} * h; ++i, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    if (scratch.capacity() > (4u << 20)) std::vector<std::uint8_t>().swap(scratch);
    if (joined.capacity() > (4u << 20)) std::vector<std::uint8_t>().swap(joined);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

}  // namespace

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes, std::string& error,
                                        std::vector<std::uint8_t> into) {
    DecodedPicture out;
    out.rgba = std::move(into);
    if (decodeCommon(bytes, out)) return out;
    // libpng's memory reader stops with an error at the end of the data.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    if (image.width == 0 || image.height == 0 || image.width > std::uint32_t(kMaxImageSide) ||
        image.height > std::uint32_t(kMaxImageSide) ||
        std::int64_t(image.width) * image.height > kMaxImagePixels) {
        error = "picture too large";
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    return out;
}

}  // namespace engine
