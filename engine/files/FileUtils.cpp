/*
 * Resolves resource names to existing files by trying an ordered list of folders, reads such files
 * whole, and looks after one writable folder. The constructor makes both folders absolute and puts
 * the root first in the list, so lookups work before addSearchPath is called. Lookup and folder
 * calls take an error_code, so a filesystem error shows up as an empty result or false, not as an
 * exception.
 */
#include "engine/files/FileUtils.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

fs::path FileUtils::absoluteFolder(const fs::path& path) {
    if (path.empty()) return path;
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec) return path;
    // Works on the text alone: "/a/./b/../c" becomes "/a/c" even when b is a link or does not
    // exist.
    full = full.lexically_normal();
    // "a/b/" normalises to "a/b/"; the trailing empty part would make "a/b//name" later.
    if (!full.has_filename() && full.has_parent_path() && full != full.root_path()) full = full.parent_path();
    return full;
}

FileUtils::FileUtils(fs::path defaultRoot, fs::path writable)
    : root_(absoluteFolder(defaultRoot)), writable_(absoluteFolder(writable)) {
    searchPaths_.push_back(root_);
    std::error_code ec;
    if (!writable_.empty()) fs::create_directories(writable_, ec);
}

void FileUtils::addSearchPath(const std::string& path) {
    fs::path p(path);
    searchPaths_.push_back(p.is_absolute() ? p : root_ / p);
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty()) return {};
    std::error_code ec;
    fs::path n{std::string(name)};
    if (n.is_absolute()) return fs::is_regular_file(n, ec) ? n.string() : std::string{};
    // The first match wins, so a file under the root hides one of the same name in a later folder.
    // A directory of that name is no match.
    for (const auto& dir : searchPaths_) {
        fs::path candidate = dir / n;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::optional<std::string> FileUtils::readText(std::string_view name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string FileUtils::getWritablePath() const {
    std::string s = writable_.string();
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

bool FileUtils::isWritable() const {
    std::error_code ec;
    fs::create_directories(writable_, ec);
    // The result of create_directories is not consulted: the folder may have existed already, so
    // what counts is its state now.
    return fs::is_directory(writable_, ec) && ::access(writable_.c_str(), W_OK) == 0;
}

}  // namespace engine
