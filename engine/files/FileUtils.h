#pragma once
// Resource lookup and the writable folder. A name is looked up in the default path (the
// asset root) first, then in each appended search path in order.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    // Both folders are made absolute here, against the working folder of the moment: every
    // path handed out (found files, the writable folder) is absolute, so a path found once
    // can be looked up again, stored, or handed to another reader, and means the same file.
    FileUtils(std::filesystem::path defaultRoot, std::filesystem::path writable);

    // `path` made absolute and normal ("" stays ""), without following links.
    static std::filesystem::path absoluteFolder(const std::filesystem::path& path);

    // Appends a search path; relative paths are taken under the default root.
    void addSearchPath(const std::string& path);
    const std::vector<std::filesystem::path>& getSearchPaths() const { return searchPaths_; }
    const std::filesystem::path& getDefaultRoot() const { return root_; }

    // Full path of an existing file, or "" when no search path has it. Absolute names are
    // returned as they are when the file exists.
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const { return !fullPathForFilename(name).empty(); }
    std::optional<std::string> readText(std::string_view name) const;

    // The writable folder, ending in '/'. Created (with its parents) when the FileUtils is
    // made; isWritable() tries again and says whether files can be put there now.
    std::string getWritablePath() const;
    bool isWritable() const;

private:
    std::filesystem::path root_;
    std::filesystem::path writable_;
    std::vector<std::filesystem::path> searchPaths_;  // the default root first
};

}  // namespace engine
