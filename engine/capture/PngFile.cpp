/*
 * Encodes an RGBA image as a PNG in memory and writes the finished bytes to a path in one go. The
 * file is the signature followed by three chunks: header, compressed pixels and end mark. The
 * other functions build on the encoder that fills a caller's vector, and differ in where the bytes
 * and the fault text go. Compressor and work buffers are kept per thread, so calls on different
 * threads share none of them.
 */
#include "engine/capture/PngFile.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/files/WholeFile.h"

namespace engine {

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// One a thread, kept: screenshots are encoded on several threads side by side.
libdeflate_compressor* compressor() {
    thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> held(libdeflate_alloc_compressor(2));
    return held.get();
}

// PNG stores its integers with the highest byte first, whatever the order of the machine: 258
// becomes 0, 0, 1, 2.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// Appends a chunk whose data was written at `out[start + 8 ...]` after room for its length and
// type; fills those in and adds the checksum of type and data.
void closeChunk(std::vector<std::uint8_t>& out, std::size_t start, const char type[4]) {
    // The eight bytes set aside for length and type are not part of the length. For the header
    // chunk start is 8 and the size by now 29, which leaves 13: four bytes each for width and
    // height, and five more.
    const std::size_t length = out.size() - start - 8;
    for (int i = 0; i < 4; ++i) out[start + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    std::memcpy(out.data() + start + 4, type, 4);
    // The checksum covers the type as well as the data but not the length field, hence the offset
    // of 4 and the 4 added.
    putBigEndian(out, libdeflate_crc32(0, out.data() + start + 4, length + 4));
}

}  // namespace

bool encodePng(const Image& image, std::vector<std::uint8_t>& out, std::string& fault) {
    const std::size_t w = image.width > 0 ? static_cast<std::size_t>(image.width) : 0;
    const std::size_t h = image.height > 0 ? static_cast<std::size_t>(image.height) : 0;
    // Fewer bytes than the dimensions call for would make the row loop read past the end: a 2 by 2
    // image needs 16. Bytes beyond that are ignored.
    if (w == 0 || h == 0 || image.rgba.size() < w * h * 4) {
        fault = "nothing to encode";
        return false;
    }
    libdeflate_compressor* deflater = compressor();
    if (!deflater) {
        fault = "cannot encode: out of memory";
        return false;
    }
    // Each row: the filter type, then each byte less the one a pixel to its left.
    const std::size_t rowBytes = 1 + w * 4;
    thread_local std::vector<std::uint8_t> filtered;
    filtered.resize(rowBytes * h);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* in = image.rgba.data() + y * w * 4;
        std::uint8_t* row = filtered.data() + y * rowBytes;
        row[0] = 1;  // sub
        std::uint8_t* to = row + 1;
        // The first pixel has no left neighbour, so its four bytes are stored as they are.
        std::memcpy(to, in, 4);
        // The difference wraps at 256, and a decoder undoes it by adding with the same wrap: 3
        // after 250 is stored as 9.
        for (std::size_t i = 4; i < w * 4; ++i) to[i] = static_cast<std::uint8_t>(in[i] - in[i - 4]);
    }

    thread_local std::vector<std::uint8_t> deflated;
    const std::size_t bound = libdeflate_zlib_compress_bound(deflater, filtered.size());
    // The buffer only grows and may hold the tail of an earlier, larger picture, so only the first
    // packed bytes belong to this one.
    if (deflated.size() < bound) deflated.resize(bound);
    const std::size_t packed = libdeflate_zlib_compress(deflater, filtered.data(), filtered.size(), deflated.data(), bound);
    // The compressor returns 0 when the result does not fit. The upper limit is the longest chunk
    // the PNG format allows, as all the data goes into a single one.
    if (packed == 0 || packed > 0x7fffffffu) {
        fault = "cannot encode: the compressed picture did not fit";
        return false;
    }

    out.clear();
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    std::size_t start = out.size();
    out.resize(start + 8);
    putBigEndian(out, static_cast<std::uint32_t>(w));
    putBigEndian(out, static_cast<std::uint32_t>(h));
    const std::uint8_t header[5] = {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    out.insert(out.end(), header, header + 5);
    closeChunk(out, start, "IHDR");

    start = out.size();
    out.resize(start + 8);
    out.insert(out.end(), deflated.data(), deflated.data() + packed);
    closeChunk(out, start, "IDAT");

    start = out.size();
    out.resize(start + 8);
    // The end chunk has no data, so its length is 0 and its checksum covers the type alone.
    closeChunk(out, start, "IEND");
    return true;
}

std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* fault) {
    std::vector<std::uint8_t> out;
    std::string why;
    if (encodePng(image, out, why)) return out;
    // A caller that passes a fault string gets the text there and nothing is logged, which lets a
    // thread that must not log use this too.
    if (fault) *fault = why;
    else logWarning("png: %s", why.c_str());
    return std::nullopt;
}

bool writePngFile(const std::string& path, const Image& image, Durability durability) {
    std::string fault;
    if (writePngFileQuietly(path, image, fault, durability)) return true;
    logWarning("png: %s", fault.c_str());
    return false;
}

bool writePngFileQuietly(const std::string& path, const Image& image, std::string& fault, Durability durability) {
    // One buffer per thread: its contents last only until the next call on the same thread.
    thread_local std::vector<std::uint8_t> bytes;  // the encoded file, its memory kept
    if (!encodePng(image, bytes, fault)) return false;
    const FileFault written =
        writeFileWhole(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), durability);
    // A FileFault tests true when something went wrong, so success is its negation.
    if (written) fault = written.describe(path);
    return !written;
}

}  // namespace engine
