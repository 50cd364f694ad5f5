#include "engine/textures/PictureBytesCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Reads the whole of an open file whose size is known; false when it comes out shorter.
bool readAll(int fd, std::vector<std::uint8_t>& out) {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

PictureBytesCache::Stamp stampOf(const struct stat& st) {
    return {static_cast<std::uintmax_t>(st.st_size), std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

PictureBytesCache::Read PictureBytesCache::read(const std::string& path, std::uintmax_t maxFileBytes) {
    // Most reads find the file unchanged: one stat() tells, without opening it.
    if (auto found = byPath_.find(path); found != byPath_.end()) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && found->second->stamp == stampOf(st) &&
            found->second->stamp.size <= maxFileBytes) {
            entries_.splice(entries_.begin(), entries_, found->second);
            return {found->second->bytes, {}};
        }
    }
    // The stamp of bytes read comes from the descriptor they are read through, so a file
    // replaced between the two cannot pair old bytes with a new stamp.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {nullptr, std::strerror(errno)};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {nullptr, "not a regular file"};
    }
    const Stamp stamp = stampOf(st);
    if (stamp.size > maxFileBytes) {
        ::close(fd);
        return {nullptr, "too large (" + std::to_string(stamp.size) + " bytes)"};
    }
    if (auto found = byPath_.find(path); found != byPath_.end()) {
        auto it = found->second;
        if (it->stamp == stamp) {
            ::close(fd);
            entries_.splice(entries_.begin(), entries_, it);
            return {it->bytes, {}};
        }
        drop(it);
    }
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(stamp.size));
    const bool whole = readAll(fd, *bytes);
    ::close(fd);
    if (!whole) return {nullptr, "cut short while reading"};
    // A file bigger than a quarter of the budget would push out many small ones.
    if (bytes->size() <= budget_ / 4) {
        entries_.push_front({path, stamp, bytes});
        byPath_[path] = entries_.begin();
        held_ += bytes->size();
        while (held_ > budget_ && !entries_.empty()) drop(std::prev(entries_.end()));
    }
    return {std::move(bytes), {}};
}

void PictureBytesCache::forget(const std::string& path) {
    if (auto found = byPath_.find(path); found != byPath_.end()) drop(found->second);
}

void PictureBytesCache::drop(std::list<Entry>::iterator it) {
    held_ -= it->bytes->size();
    byPath_.erase(it->path);
    entries_.erase(it);
}

}  // namespace engine
