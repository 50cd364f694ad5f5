// Every resource the game names exists: each file-name literal in game/ resolves through the
// game's search paths, and so do the names it builds at run time.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/files/FileUtils.h"
#include "game/app/SearchPaths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = FAWNCARE_TEST_ASSETS;
// The sources are looked for beside the asset folder. kAssets must stay defined above this line,
// since constants in one source file are initialised from top to bottom.
const fs::path kGameSources = kAssets.parent_path() / "game";

// Files the game writes or downloads at run time, and settings keys that end like file names.
const std::set<std::string> kWrittenAtRunTime = {"GalleryImageName.png", "gameName0.jpg", "gameName1.jpg"};

// rfind(prefix, 0) == 0 matches only at the start, so "ImagePathgameName1.png" is skipped, though
// no set entry names it.
bool writtenAtRunTime(const std::string& name) {
    return kWrittenAtRunTime.contains(name) || name.rfind("moregameName", 0) == 0 ||
           name.rfind("ImagePath", 0) == 0;
}

engine::FileUtils gameFiles() {
    engine::FileUtils files(kAssets, fs::temp_directory_path());
    game::appendSearchPaths(files);
    return files;
}

std::set<std::string> namesInSources() {
    // The whole literal must consist of these characters, so "butterfly/%d.png" does not match;
    // names built from a format need the second test. Group 1 is the name without its quotes.
    // Comments are searched too, as the text is read raw.
    const std::regex literal(R"re("([A-Za-z0-9_./-]+\.(png|jpg|csb|mp3|plist|html))")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kGameSources)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        // The iterator refers to both source and literal, so each has to be a named object that
        // outlives the loop. The set folds repeated names.
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

}  // namespace

TEST(AssetNames, EveryLiteralResourceNameOfTheGameExists) {
    const auto files = gameFiles();
    const auto names = namesInSources();
    // With no names the loop below would pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        if (writtenAtRunTime(name)) continue;
        EXPECT_FALSE(files.fullPathForFilename(name).empty()) << "missing resource: " << name;
    }
}

TEST(AssetNames, NamesBuiltAtRunTimeExist) {
    const auto files = gameFiles();
    char name[64];
    // Numbers carry no leading zeros: 1.png up to 99.png. The expressions below start at 0
    // instead. The longest name takes 24 characters, well within the buffer.
    for (int i = 1; i <= 99; ++i) {
        std::snprintf(name, sizeof name, "butterfly/%d.png", i);
        EXPECT_FALSE(files.fullPathForFilename(name).empty()) << "missing resource: " << name;
    }
    for (int i = 0; i <= 8; ++i) {
        std::snprintf(name, sizeof name, "sounds/expressions/%d.mp3", i);
        EXPECT_FALSE(files.fullPathForFilename(name).empty()) << "missing resource: " << name;
    }
}
