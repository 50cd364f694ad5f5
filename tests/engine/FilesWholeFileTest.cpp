// Files written whole or not at all, and the leftovers of a killed run cleared at the next
// start. A full disk is stood in for by the file-size limit, which makes a write fail
// part-way as a full disk would.

#include <gtest/gtest.h>

#include "tests/support/FileSizeLimit.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "engine/files/WholeFile.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;
using testing_support::readFile;

namespace {

// Goes into subfolders as well, so a stray temporary file cannot hide in one. Sorted because
// directory order is unspecified and the tests compare whole lists.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

using testing_support::FileSizeLimit;

}  // namespace

TEST(WholeFile, ReplacesTheTargetOnlyWhenWholeAndLeavesNothingElse) {
    testing_support::TempDir dir{"fawncare-whole"};
    const std::string target = (dir / "photo.png").string();
    // A FileFault converts to true when something went wrong, so ASSERT_FALSE here means the write
    // succeeded.
    ASSERT_FALSE(writeFileWhole(target, "first"));
    ASSERT_FALSE(writeFileWhole(target, "second, longer"));
    EXPECT_EQ(readFile(target), "second, longer");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"photo.png"});
    struct stat st{};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // st_mode also carries the file type, so the mask keeps just the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "an ordinary file, not a private temporary one";
}

TEST(WholeFile, AFailedWriteKeepsTheOlderFileAndRemovesThePartialOne) {
    testing_support::TempDir dir{"fawncare-whole"};
    const std::string target = (dir / "photo.png").string();
    ASSERT_FALSE(writeFileWhole(target, "the older photo"));
    const std::string big(200000, 'x');
    // Declared outside the block so the fault can be examined after the limit's scope has ended.
    FileFault fault;
    {
        // 65536 bytes are allowed and 200000 are written, so the failure comes part-way, with a
        // partial temporary file already on disk.
        FileSizeLimit limit(64 * 1024);
        fault = writeFileWhole(target, big);
    }
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault.step, "write");
    EXPECT_NE(fault.describe(target).find("cannot write " + target + " (write): "), std::string::npos);
    EXPECT_EQ(readFile(target), "the older photo");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"photo.png"});

    // The same through the writer a download uses: nothing lands once a piece failed.
    {
        FileSizeLimit limit(64 * 1024);
        WholeFileWriter writer(target);
        // 1000 bytes fit under the limit, so this piece is accepted and the next one fails. The
        // commit must then refuse, or the target would be replaced by a file holding only the
        // first piece.
        EXPECT_TRUE(writer.write(std::string(1000, 'a')));
        EXPECT_FALSE(writer.write(big));
        EXPECT_FALSE(writer.commit());
    }
    EXPECT_EQ(readFile(target), "the older photo");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"photo.png"});
}

TEST(WholeFile, FaultsThatLeaveNothingBehind) {
    testing_support::TempDir dir{"fawncare-whole"};
    // No folder to write in.
    FileFault fault = writeFileWhole((dir / "missing" / "a.png").string(), "bytes");
    EXPECT_EQ(fault.step, "create");
    // A name that exists is kept when it must not be replaced.
    const std::string kept = (dir / "photo-1.png").string();
    ASSERT_FALSE(writeFileWhole(kept, "first"));
    // With Replace::Never an existing name is reported as a fault of its own, "exists", so a
    // caller can tell it from a failed write.
    fault = writeFileWhole(kept, "second", Durability::Synced, Replace::Never);
    EXPECT_EQ(fault.step, "exists");
    EXPECT_EQ(readFile(kept), "first");
    // A writer given up before its commit.
    {
        WholeFileWriter writer((dir / "never.png").string(), Durability::Unsynced);
        EXPECT_TRUE(writer.write("half"));
        // Proves that the temporary file really was there, so its absence after the block shows
        // that destroying an uncommitted writer removes it.
        EXPECT_TRUE(fs::exists(writer.temporaryPath()));
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"photo-1.png"});
}

TEST(WholeFile, LeftoversOfAKilledRunAreClearedAndNothingElse) {
    testing_support::TempDir dir{"fawncare-whole"};
    struct Case {
        const char* name;
        bool leftover;
    };
    // The two leftover forms are a name followed by ".tmp-" and six letters or digits, and a name
    // followed by ".part" and a number. The false cases each miss by one detail: five characters
    // instead of six, punctuation among the six, no number, or nothing before the suffix. A looser
    // match would delete the user's own files.
    const Case cases[] = {
        {"GalleryImageName.png.tmp-Ab12Cd", true},
        {"photos/photo-20270102-101010.png.tmp-zzzzzz", true},
        {"gameName0.jpg.part3", true},  // what older downloads left
        {"GalleryImageName.png", false},
        {"photos/photo-20270102-101010.png", false},
        {"settings.db", false},
        {"settings.db-wal", false},
        {"device-id", false},
        {"notes.tmp-short", false},
        {"notes.tmp-ab.c-d", false},
        {"a.part", false},
        {"a.partial", false},
        {".tmp-Ab12Cd", false},
    };
    // Must come first, as an ofstream does not create missing folders.
    fs::create_directories(dir / "photos");
    for (const Case& c : cases) {
        std::ofstream(dir / c.name) << "x";
        // The check is given the bare file name, without the folder part some of the cases carry.
        EXPECT_EQ(isLeftoverTemporary(fs::path(c.name).filename().string()), c.leftover) << c.name;
    }
    int expected = 0;
    // Each true adds 1, which makes 3 for this table: one leftover in photos and two beside it.
    for (const Case& c : cases) expected += c.leftover;
    // One folder at a time, not its subfolders.
    EXPECT_EQ(removeLeftoverTemporaries(dir.path()) + removeLeftoverTemporaries(dir / "photos"), expected);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.leftover) << c.name;
    // A folder that does not exist counts as nothing removed rather than an error.
    EXPECT_EQ(removeLeftoverTemporaries(dir / "no-such-folder"), 0);
    // The earlier leftover in photos is already gone, so this new one accounts for the count of 1,
    // and the file in album must survive.
    std::ofstream(dir / "photos" / "deeper.png.tmp-Ab12Cd") << "x";
    fs::create_directories(dir / "photos" / "album");
    std::ofstream(dir / "photos" / "album" / "kept.png.tmp-Ab12Cd") << "x";
    EXPECT_EQ(removeLeftoverTemporaries(dir / "photos"), 1);
    EXPECT_TRUE(fs::exists(dir / "photos" / "album" / "kept.png.tmp-Ab12Cd"));
}
