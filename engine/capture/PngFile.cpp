#include "engine/capture/PngFile.h"

#include <libdeflate.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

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

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// Appends a chunk whose data was written at `out[start + 8 ...]` after room for its length and
// type; fills those in and adds the checksum of type and data.
void closeChunk(std::vector<std::uint8_t>& out, std::size_t start, const char type[4]) {
    const std::size_t length = out.size() - start - 8;
    for (int i = 0; i < 4; ++i) out[start + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    std::memcpy(out.data() + start + 4, type, 4);
    putBigEndian(out, libdeflate_crc32(0, out.data() + start + 4, length + 4));
}

}  // namespace

bool encodePng(const Image& image, std::vector<std::uint8_t>& out, std::string& fault) {
    const std::size_t w = image.width > 0 ? static_cast<std::size_t>(image.width) : 0;
    const std::size_t h = image.height > 0 ? static_cast<std::size_t>(image.height) : 0;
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
        std::memcpy(to, in, 4);
        for (std::size_t i = 4; i < w * 4; ++i) to[i] = static_cast<std::uint8_t>(in[i] - in[i - 4]);
    }

    thread_local std::vector<std::uint8_t> deflated;
    const std::size_t bound = libdeflate_zlib_compress_bound(deflater, filtered.size());
    if (deflated.size() < bound) deflated.resize(bound);
    const std::size_t packed = libdeflate_zlib_compress(deflater, filtered.data(), filtered.size(), deflated.data(), bound);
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
    closeChunk(out, start, "IEND");
    return true;
}

std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* fault) {
    std::vector<std::uint8_t> out;
    std::string why;
    if (encodePng(image, out, why)) return out;
    if (fault) *fault = why;
    else log("png: %s", why.c_str());
    return std::nullopt;
}

namespace {

// The atomic write; what failed in `fault`.
bool writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& fault) {
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        fault = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    const char* failedAt = nullptr;
    int error = 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failedAt = "write";
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private; a picture is an ordinary file.
    if (!failedAt && ::fchmod(fd, 0644) != 0) { failedAt = "chmod"; error = errno; }
    if (!failedAt && ::fsync(fd) != 0) { failedAt = "sync"; error = errno; }
    if (::close(fd) != 0 && !failedAt) { failedAt = "close"; error = errno; }
    if (!failedAt && std::rename(temp.c_str(), path.c_str()) != 0) { failedAt = "rename"; error = errno; }
    if (failedAt) {
        ::unlink(temp.c_str());
        fault = std::string("cannot write ") + path + " (" + failedAt + "): " + std::strerror(error);
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string fault;
    if (writeAtomically(path, bytes, fault)) return true;
    log("png: %s", fault.c_str());
    return false;
}

bool writeFileAtomicallyQuietly(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& fault) {
    return writeAtomically(path, bytes, fault);
}

bool writePngFile(const std::string& path, const Image& image) {
    auto bytes = encodePng(image);
    return bytes && writeFileAtomically(path, *bytes);
}

bool writePngFileQuietly(const std::string& path, const Image& image, std::string& fault) {
    auto bytes = encodePng(image, &fault);
    return bytes && writeAtomically(path, *bytes, fault);
}

}  // namespace engine
