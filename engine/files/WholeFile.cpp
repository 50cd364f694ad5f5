/*
 * Writes a file through a temporary sibling that takes the target's name only once it is complete.
 * A writer goes from create through write() and finish() to commit(), and each failure passes
 * through fail(), which records the fault and discards the temporary file. The destructor discards
 * whatever was not committed. The name tests at the end recognise temporaries that a killed run
 * left behind, so a folder can be cleared of them.
 */
#include "engine/files/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kRandomPart = 6;  // mkstemp's XXXXXX

// The rename is only as durable as the folder entry it changes.
void syncFolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent path, so its folder is the working one. Failing to open the
    // folder is ignored, since the rename has already happened.
    const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// rename() that never replaces: renameat2 where the file system has it, else a hard link
// (which fails on an existing name too) and the temporary name removed.
int renameKeepingExisting(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These codes mean the flag or the call is not supported here, so the link is tried. Others,
    // such as EEXIST, are the real answer and are returned.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string FileFault::reason() const { return error ? std::strerror(error) : "failed"; }

std::string FileFault::describe(const std::string& path) const {
    return "cannot write " + path + " (" + step + "): " + reason();
}

WholeFileWriter::WholeFileWriter(std::string target, Durability durability)
    : target_(std::move(target)), durability_(durability) {
    // Being in the target's folder keeps the rename within one file system. The X's must come
    // last: mkostemp overwrites them in place, so temporary_ then holds the real name.
    temporary_ = target_ + std::string(kTemporaryMark) + std::string(kRandomPart, 'X');
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();  // nothing was made, so nothing to remove
        fail("create", error);
        return;
    }
    // mkstemp makes the file private; what the game keeps is an ordinary file.
    if (::fchmod(fd_, 0644) != 0) fail("create", errno);
}

WholeFileWriter::~WholeFileWriter() {
    if (!committed_) discard();
}

bool WholeFileWriter::fail(const char* step, int error) {
    // The first fault is kept, so a later call on a failed writer still reports the original
    // cause.
    if (!fault_) fault_ = FileFault{step, error};
    discard();
    return false;
}

void WholeFileWriter::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void WholeFileWriter::discard() {
    closeFile();
    if (!temporary_.empty() && !committed_) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool WholeFileWriter::write(std::string_view bytes) {
    // Writing after finish() is a failure too, and it drops the finished temporary file.
    if (fault_ || fd_ < 0 || finished_) return fail("write", fault_ ? fault_.error : EBADF);
    std::size_t done = 0;
    // The system may take fewer bytes than offered: if 4096 of 10000 are taken, the next round
    // starts at byte 4096. An interrupted call is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing at all is a full disk that did not say so.
        if (n <= 0) return fail("write", n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    written_ += done;
    return true;
}

bool WholeFileWriter::finish() {
    if (fault_) return false;
    if (finished_) return true;
    if (durability_ == Durability::Synced && ::fsync(fd_) != 0) return fail("sync", errno);
    // Closing can report a write error that was delayed until now, so its result counts. fd_ is
    // reset first so that fail() does not close the descriptor again.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return fail("close", errno);
    finished_ = true;
    return true;
}

bool WholeFileWriter::commit(Replace replace) {
    if (!finish()) return false;
    if (committed_) return true;
    int error = 0;
    if (replace == Replace::Never) {
        error = renameKeepingExisting(temporary_, target_);
    } else if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) return fail(error == EEXIST ? "exists" : "rename", error);
    // From here the file belongs to the target name; the flag and the cleared path keep the
    // destructor from unlinking anything.
    committed_ = true;
    temporary_.clear();
    if (durability_ == Durability::Synced) syncFolderOf(target_);
    return true;
}

FileFault writeFileWhole(const std::string& path, std::string_view bytes, Durability durability, Replace replace) {
    WholeFileWriter writer(path, durability);
    // The commit runs only if the write succeeded. The combined result is dropped because the
    // fault carries it.
    writer.write(bytes) && writer.commit(replace);
    return writer.fault();
}

bool isLeftoverTemporary(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    // For "photo.png.tmp-a1B2c3" the mark is at 9, and 9 + 5 + 6 is the length, 20. A name that
    // starts with the mark has no target name before it and is refused.
    if (mark != std::string_view::npos && mark > 0 && name.size() == mark + kTemporaryMark.size() + kRandomPart) {
        bool random = true;  // mkstemp's letters and digits
        for (char c : name.substr(mark + kTemporaryMark.size()))
            random = random && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        if (random) return true;
    }
    const std::size_t part = name.rfind(".part");
    // "gameName0.jpg.part3" leaves "3" after the mark and matches; a plain "a.part" leaves nothing
    // and is kept.
    return part != std::string_view::npos && part > 0 && allDigits(name.substr(part + 5));
}

int removeLeftoverTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be read ends the loop with the count so far, which is 0 for a missing
    // one.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // The link test is needed because is_regular_file follows links.
        if (it->is_symlink(typeError) || !it->is_regular_file(typeError)) continue;
        if (!isLeftoverTemporary(it->path().filename().string())) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace engine
