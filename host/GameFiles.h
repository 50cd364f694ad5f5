#pragma once
// What the program checks of its files before anything runs.

#include <filesystem>
#include <string>

namespace host {

// Why `assets` does not hold the game's files ("" when it does): the main menu's scene file
// must be where the game looks for it. A folder without it would run an empty game.
std::string missingGameFiles(const std::filesystem::path& assets);

// Why a file cannot be written at `path` later ("" when it can): its folder must take a new
// file, and the path must not be a folder. Nothing is left behind by the check.
std::string cannotWriteLater(const std::filesystem::path& path);

}  // namespace host
