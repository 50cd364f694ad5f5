#include "engine/capture/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> encodePng(const Image& image) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        log("png: nothing to encode");
        return std::nullopt;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("png: cannot wrap pixels: %s", SDL_GetError());
        return std::nullopt;
    }
    // Deflate never grows data by more than a few bytes per block: raw size plus a margin
    // always holds the file.
    const std::size_t raw = static_cast<std::size_t>(image.height) * (static_cast<std::size_t>(image.width) * 4 + 1);
    std::vector<std::uint8_t> buffer(raw + raw / 64 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    bool ok = rw && IMG_SavePNG_RW(surface, rw, 0) == 0;
    if (ok) {
        const Sint64 size = SDL_RWtell(rw);
        ok = size > 0;
        if (ok) buffer.resize(static_cast<std::size_t>(size));
    }
    if (!ok) log("png: cannot encode %dx%d: %s", image.width, image.height, SDL_GetError());
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    if (!ok) return std::nullopt;
    return buffer;
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("png: cannot write %s: %s", path.c_str(), std::strerror(errno));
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
        log("png: cannot write %s (%s): %s", path.c_str(), failedAt, std::strerror(error));
        return false;
    }
    return true;
}

bool writePngFile(const std::string& path, const Image& image) {
    auto bytes = encodePng(image);
    return bytes && writeFileAtomically(path, *bytes);
}

}  // namespace engine
