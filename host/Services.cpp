#include "host/Services.h"

#include <filesystem>

#include "engine/audio/AudioFactory.h"
#include "engine/base/Log.h"
#include "engine/capture/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/files/WholeFile.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/frame/Snapshot.h"
#include "host/services/DesktopServices.h"

namespace host {

bool installServices(engine::Engine& engine, const ServiceSettings& settings, std::string* error) {
    std::unique_ptr<engine::AppConfig> config = makeAppConfig(settings.overrides, error);
    if (!config) return false;
    // What a killed run was writing (a photo, a download) never became a file of the game's.
    // Only the folders the game writes in: a writable folder given as ~ must not lose
    // another program's files.
    const std::filesystem::path writable = engine.config().writablePath;
    const int removed = engine::removeLeftoverTemporaries(writable) +
                        engine::removeLeftoverTemporaries(writable / game::Snapshot::kPhotoFolder);
    if (removed > 0) engine::log("files: removed %d unfinished file%s of an earlier run", removed, removed == 1 ? "" : "s");
    engine.setService<engine::SettingsStore>(
        std::make_unique<engine::SqliteSettingsStore>(engine.config().writablePath));
    engine.setService<engine::AudioEngine>(engine::createAudioEngine(settings.headless));
    installDesktopServices(engine, std::move(config));
    engine.setService<engine::ScreenCapture>(std::make_unique<engine::ScreenCapture>(engine));
    return true;
}

bool flushSettings(engine::Engine& engine) {
    engine::SettingsStore* store = engine.findService<engine::SettingsStore>();
    if (!store || store->flush()) return true;
    // A store that never had a file said so when it opened.
    auto* sqlite = dynamic_cast<engine::SqliteSettingsStore*>(store);
    if (!sqlite || sqlite->isPersistent())
        engine::logWarning("settings: some values could not be stored and are lost");
    return false;
}

}  // namespace host
