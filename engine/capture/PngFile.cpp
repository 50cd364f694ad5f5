#include "engine/capture/PngFile.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Where an encoder's error goes: the log, or `fault` when it is set.
void reportError(png_structp png, png_const_charp message) {
    auto* fault = static_cast<std::string*>(png_get_error_ptr(png));
    if (fault) *fault = std::string("cannot encode: ") + message;
    else log("png: cannot encode: %s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Holds no state of its own across the setjmp, so libpng's longjmp on an error skips nothing
// that needs destroying.
bool runEncoder(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, png_bytepp rows,
                std::vector<std::uint8_t>* out) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, out, appendBytes, flushNothing);
    // Screenshots are taken often and read by people and tests: the fastest deflate with the
    // cheap "sub" filter is a third larger than the default and several times quicker.
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* fault) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        if (fault) *fault = "nothing to encode";
        else log("png: nothing to encode");
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(image.width) * image.height);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[y] = const_cast<png_bytep>(image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, fault, reportError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        if (fault) *fault = "cannot encode: out of memory";
        else log("png: cannot encode %dx%d: out of memory", image.width, image.height);
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    const bool ok = runEncoder(png, info, static_cast<png_uint_32>(image.width),
                               static_cast<png_uint_32>(image.height), rows.data(), &out);
    png_destroy_write_struct(&png, &info);
    if (!ok) return std::nullopt;
    return out;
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
