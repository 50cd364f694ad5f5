#pragma once
// The photos the camera's "save" kept: the PNG files directly in "photos/" of the writable
// folder (Snapshot names them after the date, so the newest sort last). The corner shows
// them and deletes one at a parent's request; only a file of that folder can be deleted.

#include <filesystem>
#include <vector>

namespace game {

class PhotoAlbum {
public:
    static constexpr const char* kFolder = "photos";

    // Newest first.
    static std::vector<std::filesystem::path> list();
    // False (and a log line) when `photo` is not a photo of the album or cannot be removed.
    static bool remove(const std::filesystem::path& photo);
    static std::filesystem::path folder();
};

}  // namespace game
