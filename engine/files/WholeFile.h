#pragma once
// Files written whole or not at all, the one way every file the game keeps is written
// (photos, the captured picture, downloads, screenshots): the bytes go to a temporary file
// beside the target ("<name>.tmp-XXXXXX"), are flushed (and synced to the disk, for files
// that are kept), and the temporary file is renamed over the target only when it is
// complete. On any failure (folder missing or not writable, disk full) the temporary file is
// removed and whatever was at the target stays as it was. A run killed part-way leaves its
// temporary file behind; removeLeftoverTemporaries clears them at the next start.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class Durability {
    Synced,    // on the disk before it replaces the target: what the player keeps
    Unsynced,  // renamed as soon as written: a crash may lose it (screenshots for QA)
};

enum class Replace {
    Existing,  // an older file at the target is replaced
    Never,     // an existing target is kept and the write fails ("exists")
};

// What went wrong, if anything: the step ("create", "write", "sync", "close", "rename",
// "exists") and errno.
struct FileFault {
    std::string step;  // empty: no fault
    int error = 0;

    explicit operator bool() const { return !step.empty(); }
    std::string reason() const;  // "No space left on device"
    // "cannot write PATH (write): No space left on device"
    std::string describe(const std::string& path) const;
};

class WholeFileWriter {
public:
    // Creates the temporary file at once (the target's folder must exist); see fault().
    explicit WholeFileWriter(std::string target, Durability durability = Durability::Synced);
    ~WholeFileWriter();  // what was not committed is removed
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // False (the file discarded) once anything has failed.
    bool write(std::string_view bytes);
    // Every byte is in the temporary file, flushed (synced when Durability::Synced): the
    // moment to look at it before it replaces anything.
    bool finish();
    // finish(), then the rename. False: nothing replaced, nothing left behind.
    bool commit(Replace replace = Replace::Existing);
    // Removes the temporary file; the target is untouched.
    void discard();

    bool good() const { return !fault_; }
    const FileFault& fault() const { return fault_; }
    const std::string& target() const { return target_; }
    const std::string& temporaryPath() const { return temporary_; }
    std::uintmax_t bytesWritten() const { return written_; }

private:
    bool fail(const char* step, int error);
    void closeFile();

    std::string target_;
    std::string temporary_;
    Durability durability_;
    int fd_ = -1;
    bool finished_ = false;
    bool committed_ = false;
    std::uintmax_t written_ = 0;
    FileFault fault_;
};

// The whole write in one call; an empty fault on success.
FileFault writeFileWhole(const std::string& path, std::string_view bytes, Durability durability = Durability::Synced,
                         Replace replace = Replace::Existing);

// A name WholeFileWriter gives its temporary files ("photo.png.tmp-a1B2c3"), or one of the
// older downloads' ("gameName0.jpg.part3").
bool isLeftoverTemporary(std::string_view fileName);
// Removes every such file in `folder` (not in its subfolders: name each folder the program
// writes in; links are not followed); returns how many went. Call it at start, before
// anything writes there.
int removeLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace engine
