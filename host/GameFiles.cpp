/*
 * Checks files ahead of use and answers with a reason as text, where empty means no objection: one
 * looks a scene up through the game's search paths, the other opens a trial writer.
 */
#include "host/GameFiles.h"

#include <system_error>

#include "engine/files/FileUtils.h"
#include "engine/files/WholeFile.h"
#include "game/app/SearchPaths.h"

namespace host {

namespace fs = std::filesystem;

namespace {
constexpr const char* kMainMenuScene = "mainMenu.csb";
}

std::string missingGameFiles(const fs::path& assets) {
    engine::FileUtils files(assets, {});
    game::appendSearchPaths(files);
    if (files.isFileExist(kMainMenuScene)) return {};
    return std::string("it holds no ") + kMainMenuScene + " (in it or its folders scenes/, misc/, ...)";
}

std::string cannotWriteLater(const fs::path& path) {
    std::error_code ec;
    // An error in this query counts as "not a folder" and leaves the verdict to the probe.
    if (fs::is_directory(path, ec)) return "it is a folder";
    engine::WholeFileWriter probe(path.string(), engine::Durability::Unsynced);
    if (!probe.good()) return probe.fault().reason();
    return {};  // the probe's temporary file goes with it
}

}  // namespace host
