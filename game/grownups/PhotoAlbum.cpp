/*
 * Lists and deletes the PNG files directly in the album folder, reading the disk anew on each call
 * and keeping no state. Errors come back as an empty or shorter list, or as false, not as
 * exceptions from the directory calls.
 */
#include "game/grownups/PhotoAlbum.h"

#include <algorithm>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"

namespace game {

namespace fs = std::filesystem;

fs::path PhotoAlbum::folder() { return fs::path(engine::Engine::get().files().getWritablePath()) / kFolder; }

std::vector<fs::path> PhotoAlbum::list() {
    std::vector<fs::path> photos;
    std::error_code ec;
    // A missing folder gives an empty list; an error on the way ends the loop with the photos
    // found so far.
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        // Plain files only: a link in there could point anywhere.
        if (it->is_regular_file(ec) && !it->is_symlink(ec) && it->path().extension() == ".png")
            photos.push_back(it->path());
    }
    // The paths share one folder, so the file names alone decide this descending order.
    std::sort(photos.begin(), photos.end(), std::greater<>());
    return photos;
}

bool PhotoAlbum::remove(const fs::path& photo) {
    std::error_code ec;
    // The parent must equal folder() as written, so pass paths as list() returns them.
    // symlink_status looks at the link itself, not its target, so a link is refused.
    const bool inAlbum = photo.parent_path() == folder() && photo.extension() == ".png" &&
                         fs::is_regular_file(fs::symlink_status(photo, ec));
    if (!inAlbum) {
        engine::log("photos: %s is not a photo of the album", photo.filename().c_str());
        return false;
    }
    // remove returns false without an error code when the file no longer exists; the log then says
    // "gone".
    if (!fs::remove(photo, ec) || ec) {
        engine::log("photos: cannot delete %s: %s", photo.filename().c_str(), ec ? ec.message().c_str() : "gone");
        return false;
    }
    engine::log("photos: deleted %s", photo.filename().c_str());
    return true;
}

}  // namespace game
