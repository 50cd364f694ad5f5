// Relative folders on the command line mean what absolute ones do, from any working folder:
// the exact headless invocation of scripts/run.sh (relative script, screenshots, trace and
// writable folder) shows the downloaded more-games pictures, and a relative --assets reads
// every scene file. A file the engine has found once is found again when it is read, and a
// downloaded picture stored by its path is found where it was put.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/FeedServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::FeedServer;
using testing_support::readTrace;
using testing_support::runFawncare;
using testing_support::TempDir;

namespace {

const fs::path kAssets = FAWNCARE_TEST_ASSETS;
const fs::path kPlaythrough = kAssets.parent_path() / "scripts" / "playthrough.txt";

// The program starts in `dir`, as it does from a shell standing there.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~WorkingFolder() {
        std::error_code ec;
        fs::current_path(old_, ec);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path old_;
};

struct Outcome {
    std::string problems;  // log lines about files that could not be had, one a line
    std::set<std::string> downloaded;  // paths of the successful downloads (fetched again later)
    bool moreGamesShown = false;
};

Outcome readOutcome(const fs::path& trace) {
    Outcome o;
    for (const auto& e : readTrace(trace)) {
        const std::string ev = e.value("ev", "");
        const std::string text = e.value("text", "");
        if (ev == "log" && (text.find("cannot be read") != std::string::npos ||
                            text.find("missing picture") != std::string::npos || text.find("not found") != std::string::npos))
            o.problems += text + "\n";
        if (ev == "download-done" && e.value("ok", false)) o.downloaded.insert(e.value("path", ""));
        if (ev == "anim" && e.value("node", "") == "moreappPromotionland" && e.value("name", "") == "showScreen")
            o.moreGamesShown = true;
    }
    return o;
}

std::vector<std::string> serverArgs(const FeedServer& server) {
    return {"--promo-server", server.base(), "--privacy-url", server.url("/privacy-mobile.html")};
}

}  // namespace

TEST(RelativePaths, TheRunScriptsPlaythroughShowsTheDownloadedPictures) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    TempDir dir("fawncare-relative");
    fs::create_directories(dir / "scripts");
    fs::copy_file(kPlaythrough, dir / "scripts" / "playthrough.txt");
    const std::string run = "out/playthrough-20261224-120000";
    fs::create_directories(dir / run / "screenshots");

    std::vector<std::string> args{"--headless", "--script", "scripts/playthrough.txt"};
    for (const auto& a : serverArgs(server)) args.push_back(a);
    for (const auto& a : {std::string("--screenshots"), run + "/screenshots", std::string("--trace"),
                          run + "/trace.jsonl", std::string("--writable"), run + "/writable"})
        args.push_back(a);
    testing_support::ProgramResult result;
    {
        WorkingFolder here(dir.path());
        result = runFawncare(args);
    }
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const Outcome o = readOutcome(dir / run / "trace.jsonl");
    EXPECT_EQ(o.problems, "");
    EXPECT_TRUE(o.moreGamesShown);
    // Two banner pictures and eleven more-games pictures, each where the store says.
    ASSERT_EQ(o.downloaded.size(), 13u);
    const fs::path writable = fs::weakly_canonical(dir / run / "writable");
    for (const std::string& path : o.downloaded) {
        EXPECT_TRUE(fs::path(path).is_absolute()) << path;
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_EQ(fs::weakly_canonical(path).parent_path(), writable) << path;
    }
    EXPECT_TRUE(fs::is_regular_file(dir / run / "screenshots" / "06-more-games.png"));
    EXPECT_TRUE(fs::is_regular_file(dir / run / "screenshots" / "07-more-games-page-2.png"));
}

TEST(RelativePaths, ARelativeAssetsFolderFromAnotherWorkingFolder) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    TempDir dir("fawncare-relative");
    const fs::path here = dir / "somewhere" / "else";
    fs::create_directories(here);
    std::ofstream(here / "play.txt") << "at 4.7\ntap 891.96 74.31\nwait 1.0\ntap-node moreFun\nwait 1.5\n"
                                        "screenshot more.png\n";
    const std::string assets = fs::relative(kAssets, fs::weakly_canonical(here)).string();
    ASSERT_EQ(assets.rfind("..", 0), 0u) << assets;  // really relative, reached through ".."

    std::vector<std::string> args{"--headless", "--assets", assets, "--writable", "writable", "--script",
                                  "play.txt", "--trace", "trace.jsonl", "--screenshots", "shots"};
    for (const auto& a : serverArgs(server)) args.push_back(a);
    testing_support::ProgramResult result;
    {
        WorkingFolder cd(here);
        result = runFawncare(args);
    }
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const Outcome o = readOutcome(here / "trace.jsonl");
    EXPECT_EQ(o.problems, "");
    EXPECT_TRUE(o.moreGamesShown) << "the main menu's scene file was read and its button works";
    EXPECT_EQ(o.downloaded.size(), 13u);
    for (const std::string& path : o.downloaded) EXPECT_TRUE(fs::is_regular_file(path)) << path;
    EXPECT_TRUE(fs::is_regular_file(here / "writable" / "moregameName10.jpg"));
    EXPECT_TRUE(fs::is_regular_file(here / "shots" / "more.png"));
}
