// Resource lookup through the search paths, and the writable folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/files/FileUtils.h"

using engine::FileUtils;
namespace fs = std::filesystem;

namespace {

// Checks how FileUtils turns names into absolute paths and how it prepares its writable folder,
// using real files below a temporary root. The fixture gives each test an empty root, put() lays
// files in it, and a FileUtils built on folders below that root is asked for paths, text or its
// writable folder. Several tests make the FileUtils before they write the files, so a lookup has
// to see what is on disk when it is asked, not what was there at construction.
class FilesUtilsTest : public ::testing::Test {
protected:
    // The process id keeps two test processes that run at the same time from deleting each other's
    // folder.
    fs::path root = fs::temp_directory_path() / ("fawncare-files-" + std::to_string(::getpid()));

    void SetUp() override {
        // Clears what a run that ended before TearDown may have left under the same process id; a
        // missing folder is no error here.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    void put(const fs::path& relative, const std::string& text = "x") {
        // An ofstream creates no folders, so the parents come first. The temporary stream closes
        // at the end of its statement, so the file is complete when put returns.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // The game's own search paths, in its order.
    static void addGamePaths(FileUtils& f) {
        for (const char* p : {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"}) f.addSearchPath(p);
    }
};

TEST_F(FilesUtilsTest, TheDefaultPathComesFirstThenAppendedPathsInOrder) {
    FileUtils f(root / "assets", root / "rw");
    addGamePaths(f);
    // Relative search paths must come back joined to the default root, "misc" as root/assets/misc.
    std::vector<fs::path> expected{root / "assets"};
    for (const char* p : {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"})
        expected.push_back(root / "assets" / p);
    EXPECT_EQ(f.getSearchPaths(), expected);

    // Each text names the folder its file lies in, so reading shows which copy won: both.plist is
    // in misc and scenes, and misc was added first.
    put("assets/dup.png", "root");
    put("assets/sounds/dup.png", "sounds");
    put("assets/misc/both.plist", "misc");
    put("assets/scenes/both.plist", "scenes");
    put("assets/promotion/BigBannerland.csb", "promo");
    put("assets/sounds/bg.mp3", "bg");
    put("assets/scenes/deep/nested.json", "nested");
    const struct { const char* name; const char* found; } cases[] = {
        {"dup.png", "assets/dup.png"},                          // the default path wins
        {"both.plist", "assets/misc/both.plist"},               // earlier appended path wins
        {"BigBannerland.csb", "assets/promotion/BigBannerland.csb"},  // the last path is searched too
        {"promotion/BigBannerland.csb", "assets/promotion/BigBannerland.csb"},  // named with its folder
        {"bg.mp3", "assets/sounds/bg.mp3"},
        {"sounds/bg.mp3", "assets/sounds/bg.mp3"},
        {"deep/nested.json", "assets/scenes/deep/nested.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.fullPathForFilename(c.name), (root / c.found).string()) << c.name;
        EXPECT_TRUE(f.isFileExist(c.name)) << c.name;
    }
    EXPECT_EQ(f.readText("both.plist"), "misc");
}

TEST_F(FilesUtilsTest, MissingNamesDirectoriesAndEmptyNamesAreNotFound) {
    FileUtils f(root / "assets", root / "rw");
    addGamePaths(f);
    put("assets/sounds/bg.mp3");
    // "" joined to a search path names the folder itself, "sounds" is an existing folder, and
    // "bg.mp3/x" leads through a regular file.
    for (const char* name : {"nope.png", "", "sounds", "misc/", "bg.mp3/x"}) {
        EXPECT_EQ(f.fullPathForFilename(name), "") << name;
        EXPECT_FALSE(f.isFileExist(name)) << name;
    }
    EXPECT_EQ(f.readText("nope.png"), std::nullopt);
}

TEST_F(FilesUtilsTest, AbsoluteNamesAreTakenAsTheyAre) {
    FileUtils f(root / "assets", root / "rw");
    put("elsewhere/gameName0.jpg");
    // The same file name below assets would be found if the lookup dropped the folder part of an
    // absolute name.
    put("assets/gameName0.jpg");
    const std::string abs = (root / "elsewhere/gameName0.jpg").string();
    EXPECT_EQ(f.fullPathForFilename(abs), abs) << "not searched for in the search paths";
    EXPECT_EQ(f.fullPathForFilename((root / "elsewhere/missing.jpg").string()), "");
    EXPECT_EQ(f.fullPathForFilename(root.string()), "") << "a folder is not a file";
}

// Relative folders are taken against the working folder once, when the FileUtils is made:
// a found path can be read, stored and found again as it is, wherever the process stands.
TEST_F(FilesUtilsTest, RelativeRootsAreMadeAbsoluteOnceAndForAll) {
    put("assets/scenes/menu.csb", "menu");
    const fs::path old = fs::current_path();
    // The FileUtils has to be made while the process stands in root. Going back before the checks
    // shows that later calls don't depend on the working folder.
    fs::current_path(root);
    FileUtils f("assets/", "out/./rw");
    addGamePaths(f);
    fs::current_path(old);

    // Paths compare element by element and a trailing slash counts as an empty last element, so
    // "assets/" must have lost its slash.
    EXPECT_EQ(f.getDefaultRoot(), root / "assets");
    const std::string found = f.fullPathForFilename("menu.csb");
    EXPECT_EQ(found, (root / "assets/scenes/menu.csb").string());
    EXPECT_EQ(f.fullPathForFilename(found), found);
    EXPECT_EQ(f.readText(found), "menu") << "a found path reads as it is";
    EXPECT_EQ(f.getWritablePath(), (root / "out/rw").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "out/rw"));
    std::ofstream(f.getWritablePath() + "moregameName0.jpg") << "p";
    EXPECT_TRUE(f.isFileExist(f.getWritablePath() + "moregameName0.jpg")) << "a download is found by its path";
}

TEST_F(FilesUtilsTest, TheWritablePathIsCreatedAndEndsInOneSlash) {
    const struct { fs::path given; fs::path folder; } cases[] = {
        {root / "rw", root / "rw"},
        {root / "deeper/still/rw/", root / "deeper/still/rw"},
    };
    for (const auto& c : cases) {
        FileUtils f(root / "assets", c.given);
        // Nothing has been called on f yet, so the constructor itself must have made the folder,
        // with missing parents such as deeper/still.
        EXPECT_TRUE(fs::is_directory(c.folder)) << c.given;
        EXPECT_EQ(f.getWritablePath(), c.folder.string() + "/");
        EXPECT_TRUE(f.isWritable());
        // A file written there is found by its absolute name.
        std::ofstream(f.getWritablePath() + "GalleryImageName.png") << "p";
        EXPECT_TRUE(f.isFileExist(f.getWritablePath() + "GalleryImageName.png"));
    }
}

TEST_F(FilesUtilsTest, AWritablePathBelowAFileIsReportedUnwritable) {
    // No folder can be made below a regular file, whatever rights the test runs with. Construction
    // must still succeed and keep the path that was asked for.
    put("plainfile");
    FileUtils f(root / "assets", root / "plainfile" / "rw");
    EXPECT_FALSE(f.isWritable());
    EXPECT_EQ(f.getWritablePath(), (root / "plainfile" / "rw").string() + "/");
}

}  // namespace
