#pragma once
// The compressed bytes of recently read picture files. Emptying the texture cache on every
// scene entry (the game's memory rule) then costs no disk read when a scene comes back: its
// files are taken from here, still compressed (a tenth of their decoded size or less). Bounded
// by total bytes, the least recently used out first. An entry serves only while the file on
// disk keeps its size, modification time and inode, so a replaced file is read again.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using FileBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

class PictureBytesCache {
public:
    static constexpr std::size_t kDefaultBudget = 24u << 20;
    explicit PictureBytesCache(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    struct Read {
        FileBytes bytes;    // null when the file could not be read
        std::string fault;  // why not, for the log line
    };
    // The file's bytes, from memory when they are known and the file is unchanged; files over
    // `maxFileBytes` are refused unread.
    Read read(const std::string& path, std::uintmax_t maxFileBytes);
    // Forgets the file (it is about to be read afresh).
    void forget(const std::string& path);

    std::size_t bytesHeld() const { return held_; }
    std::size_t filesHeld() const { return entries_.size(); }

    // What tells a file's versions apart.
    struct Stamp {
        std::uintmax_t size = 0;
        std::int64_t modified = 0;  // nanoseconds
        std::uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    struct Entry {
        std::string path;
        Stamp stamp;
        FileBytes bytes;
    };
    void drop(std::list<Entry>::iterator it);

    std::size_t budget_;
    std::size_t held_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byPath_;
};

}  // namespace engine
