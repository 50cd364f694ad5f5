#pragma once
// A fresh, empty temporary folder that is removed with the object.

#include <filesystem>
#include <string_view>

namespace testing_support {

// Creates a new empty folder under the system temp dir, unique to this process and call.
std::filesystem::path makeTempDir(std::string_view prefix = "fawncare-test");

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "fawncare-test") : path_(makeTempDir(prefix)) {}
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
