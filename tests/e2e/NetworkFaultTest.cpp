// The network fault matrix: the shipped playthrough by the real program against the feed
// server misbehaving in every way it can, on the feeds and on the pictures, and against a
// closed port. Whatever the network does, the game plays on to its level-up menu, ends with
// its exit line, and the good pictures already on disk stay exactly as they were, with no
// temporary file left behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/files/WholeFile.h"
#include "host/services/DesktopServices.h"
#include "tests/support/FeedServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FeedServer;
using testing_support::FeedServerOptions;

constexpr const char* kClosed = "http://127.0.0.1:9";  // the discard port: nothing listens

enum class Where { Feeds, Pictures };

struct FaultCase {
    const char* name;
    Where where;
    // Feeds: the server's fault for every request ("" for none), or, with `query`, the fault
    // asked for in the promotion base address. Pictures: the query after each picture address.
    std::string fault;
    std::string query;
    bool closedServer = false;  // the promotion server address is a closed port
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase kCases[] = {
    {"FeedsStatus500", Where::Feeds, "500", ""},
    {"FeedsCutShort", Where::Feeds, "short", ""},
    {"FeedsOversize", Where::Feeds, "oversize", ""},
    {"FeedsOversizeChunked", Where::Feeds, "", "fault=oversize&chunked=1"},
    {"FeedsGarbage", Where::Feeds, "garbage", ""},
    {"FeedsEcho", Where::Feeds, "echo", ""},
    {"FeedsRedirectLoop", Where::Feeds, "redirect", ""},
    {"FeedsRedirectToFile", Where::Feeds, "", "fault=redirect&to=file:///etc/passwd"},
    {"FeedsRedirectToFtp", Where::Feeds, "", "fault=redirect&to=ftp://127.0.0.1/mobileGameAd.xml"},
    {"FeedsClosedPort", Where::Feeds, "", "", true},
    {"PicturesStatus500", Where::Pictures, "", "fault=500"},
    {"PicturesCutShort", Where::Pictures, "", "fault=short"},
    {"PicturesHalved", Where::Pictures, "", "fault=half"},  // a whole answer of half a picture
    {"PicturesOversize", Where::Pictures, "", "fault=oversize"},
    {"PicturesOversizeChunked", Where::Pictures, "", "fault=oversize&chunked=1"},
    {"PicturesGarbage", Where::Pictures, "", "fault=garbage"},
    {"PicturesEcho", Where::Pictures, "", "fault=echo"},
    {"PicturesRedirectLoop", Where::Pictures, "", "fault=redirect&hops=20"},
    {"PicturesRedirectToFile", Where::Pictures, "", "fault=redirect&to=file:///etc/passwd"},
    {"PicturesRedirectToGopher", Where::Pictures, "", "fault=redirect&to=gopher://127.0.0.1/x"},
    {"PicturesRedirectToClosedPort", Where::Pictures, "", "fault=redirect&to=http://127.0.0.1:9/x.jpg"},
    {"PicturesOnAClosedPort", Where::Pictures, "closed", ""},
};

// A server that stalls holds each request until the low-speed limit gives up on it (10 s in
// the game, 1 s here through the test-only setting); these four run side by side in one
// test, so that they cost one slot of a parallel run.
const FaultCase kStalls[] = {
    {"FeedsHang", Where::Feeds, "hang", ""},
    {"FeedsSlow", Where::Feeds, "slow", ""},
    {"PicturesHang", Where::Pictures, "", "fault=hang"},
    {"PicturesSlow", Where::Pictures, "", "fault=slow"},
};

// The feeds with every picture address given the query, or moved to the closed port.
std::string rewritePictures(std::string feed, const FaultCase& c) {
    const std::string stem = "{{BASE}}/promo/";
    for (std::size_t at = feed.find(stem); at != std::string::npos; at = feed.find(stem, at + 1)) {
        const std::size_t end = feed.find(".jpg", at);
        if (end == std::string::npos) break;
        if (c.fault == "closed") {
            feed.replace(at, 8, kClosed);
        } else {
            feed.insert(end + 4, "?" + c.query);
        }
    }
    return feed;
}

// Plays the case; returns what went wrong ("" when nothing did). Safe to run on threads.
std::string playAgainst(const FaultCase& c) {
    std::string failures;
    auto fail = [&](const std::string& what) { failures += std::string(c.name) + ": " + what + "\n"; };
    testing_support::TempDir root{"fawncare-faults"};
    fs::copy(FeedServer::samplePath(), root.path(), fs::copy_options::recursive);
    if (c.where == Where::Pictures) {
        for (const char* feed : {"mobileGameAd.xml", "mobileGameAd2.xml"}) {
            const std::string text = testing_support::readFile(root.path() / feed);
            std::ofstream(root.path() / feed, std::ios::trunc) << rewritePictures(text, c);
        }
    }
    FeedServer server(FeedServerOptions{root.path(), c.where == Where::Feeds ? c.fault : ""});
    if (!server.started()) return c.name + std::string(": the feed server did not start");
    std::string base = server.base();
    if (c.closedServer) base = kClosed;
    if (!c.query.empty() && c.where == Where::Feeds) base += "/f?" + c.query + "&path=";

    // Good pictures from an earlier run, each a different one.
    testing_support::TempDir run{"fawncare-faults-run"};
    const fs::path writable = run.path() / "writable";
    fs::create_directories(writable);
    std::map<std::string, std::string> before;
    std::vector<std::string> names{"gameName0.jpg", "gameName1.jpg"};
    for (int i = 0; i <= 10; ++i) names.push_back("moregameName" + std::to_string(i) + ".jpg");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const fs::path from = FeedServer::samplePath() / "promo" / ("game" + std::to_string(i % 11) + ".jpg");
        fs::copy_file(from, writable / names[i]);
        before[names[i]] = testing_support::readFile(writable / names[i]);
    }

    const fs::path script = fs::path(FAWNCARE_TEST_ASSETS).parent_path() / "scripts" / "playthrough.txt";
    const fs::path trace = run.path() / "trace.jsonl";
    auto result = testing_support::runFawncare({"--headless", "--script", script.string(), "--trace", trace.string(),
                                                "--writable", writable.string(), "--promo-server", base,
                                                "--privacy-url", server.url("/privacy-mobile.html"),
                                                "--screenshots", (run.path() / "shots").string()},
                                               std::chrono::seconds(280));
    if (result.timedOut) return c.name + std::string(": the run did not end");
    if (result.exitCode != 0) return c.name + std::string(": exit code ") + std::to_string(result.exitCode) + ": " + result.err.substr(0, 3000);
    const auto events = testing_support::readTrace(trace);
    if (events.empty() || !events.back().is_object() || events.back().value("ev", "") != "exit")
        fail("the trace does not end with its exit line");
    bool levelUp = false;
    int downloadsOk = 0;
    for (const auto& e : events) {
        if (!e.is_object()) continue;
        levelUp = levelUp || (e.value("ev", "") == "anim" && e.value("node", "") == "levelUpMenu");
        downloadsOk += e.value("ev", "") == "download-done" && e.value("ok", false);
    }
    if (!levelUp) fail("the level-up menu never came");
    if (downloadsOk != 0) fail(std::to_string(downloadsOk) + " downloads succeeded");
    for (const auto& [name, bytes] : before)
        if (testing_support::readFile(writable / name) != bytes) fail(name + " was broken or replaced");
    for (const auto& e : fs::directory_iterator(writable))
        if (engine::isLeftoverTemporary(e.path().filename().string())) fail("left behind: " + e.path().string());
    return failures;
}

class NetworkFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(NetworkFault, TheGamePlaysToItsLevelUpMenuAndEveryGoodPictureStays) { EXPECT_EQ(playAgainst(GetParam()), ""); }

TEST(NetworkFaultStalls, HangingAndDrippingServersOnFeedsAndPictures) {
    testing_support::ScopedEnv shortStalls(host::kTestStallVariable, "1");
    std::vector<std::future<std::string>> runs;
    for (const FaultCase& c : kStalls) runs.push_back(std::async(std::launch::async, playAgainst, c));
    for (auto& r : runs) EXPECT_EQ(r.get(), "");
}

INSTANTIATE_TEST_SUITE_P(Matrix, NetworkFault, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
