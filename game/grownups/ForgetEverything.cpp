/*
 * Deletes what the game has stored about its user, in a fixed order: textures in memory, files in
 * the writable folder, the settings, then the device identifier. Each step reports success as a
 * bool and the results are joined, so one failure makes the whole result false but does not stop
 * the later steps.
 */
#include "game/grownups/ForgetEverything.h"

#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/HostBridge.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "engine/textures/TextureCache.h"
#include "game/frame/Snapshot.h"
#include "game/grownups/PhotoAlbum.h"
#include "game/promotion/Promotion.h"

namespace game {

using namespace engine;
namespace fs = std::filesystem;

namespace {

bool removeFile(const fs::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is removed. A file that does not exist is already forgotten and counts as
    // success.
    if (!fs::exists(fs::symlink_status(file, ec))) return true;
    if (fs::remove(file, ec) && !ec) return true;
    log("forget: cannot delete %s: %s", file.filename().c_str(), ec.message().c_str());
    return false;
}

// The names Promotion downloads to and Snapshot captures into.
std::vector<std::string> pictureNames() {
    std::vector<std::string> names{Snapshot::kPictureFile, "gameName0.jpg", "gameName1.jpg"};
    for (int i = 0; i < Promotion::kMoreAppsPictures; ++i) names.push_back("moregameName" + std::to_string(i) + ".jpg");
    return names;
}

bool forgetFiles(const fs::path& writable) {
    bool ok = true;
    // The call stands left of && on purpose: with ok first, one failure would short-circuit and
    // leave the remaining files undeleted.
    for (const std::string& name : pictureNames()) ok = removeFile(writable / name) && ok;
    for (const fs::path& photo : PhotoAlbum::list()) ok = PhotoAlbum::remove(photo) && ok;
    std::error_code ec;
    fs::remove(PhotoAlbum::folder(), ec);  // only when it is empty now
    // A damaged settings file is kept aside under "settings.db.corrupt", ".corrupt.1", ...
    const std::string aside = std::string(SqliteSettingsStore::kFileName) + ".corrupt";
    for (fs::directory_iterator it(writable, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(aside) && !it->is_directory(ec)) ok = removeFile(it->path()) && ok;
    }
    return ok;
}

bool forgetDeviceId() {
    HostBridge* bridge = Engine::get().findService<HostBridge>();
    if (!bridge) return true;  // no host, no identifier
    const AppConfig* config = Engine::get().findService<AppConfig>();
    // Without a registered config the class name falls back to the default that AppConfig itself
    // carries.
    const std::string hostClass = config ? config->hostClass : AppConfig{}.hostClass;
    if (bridge->callStaticVoidMethod(hostClass, "forgetUniqueID", 0)) return true;
    log("forget: the host cannot forget its device identifier");
    return false;
}

}  // namespace

bool forgetEverything() {
    Engine& engine = Engine::get();
    engine.textures().removeAllTextures();  // no picture of a deleted file stays in memory
    bool ok = forgetFiles(fs::path(engine.files().getWritablePath()));
    // The live settings are emptied through the store, not by deleting its file; only the copies
    // set aside are removed as files. A missing store is no failure.
    if (SettingsStore* settings = engine.findService<SettingsStore>()) ok = settings->removeAll() && ok;
    ok = forgetDeviceId() && ok;
    log(ok ? "forget: everything forgotten" : "forget: some things could not be forgotten");
    return ok;
}

}  // namespace game
