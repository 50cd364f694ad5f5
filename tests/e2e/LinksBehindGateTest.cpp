// No link leaves the game without the grown-ups' gate. The places that open a link are listed
// from the game's sources (the URL opener is called in one place only, behind the gate, and
// that is reached from the rate-us "yes" and the two promotion overlays), and the real
// program taps each of them on every screen that has it, by screen coordinates
// (tests/fixtures/scripts/every-link.txt): each shows the gate first, and a link opens only
// when the gate was passed. With --parental-gate off a link opens at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/PlaythroughTrace.h"
#include "tests/support/TempDir.h"

using namespace playthrough_trace;
namespace fs = std::filesystem;

namespace {

const fs::path kSources = fs::path(FAWNCARE_TEST_ASSETS).parent_path() / "game";
constexpr const char* kVoice = "sounds/gate/ask-a-grown-up.mp3";

// The game's files (relative to game/) whose code calls `function(`, definitions aside.
std::set<std::string> callersOf(const std::string& function) {
    const std::regex call("[^A-Za-z0-9_:]" + function + "\\(");
    // Its own definition: at the start of a line, before any other parenthesis.
    const std::regex definition("^\\S[^({]*\\b" + function + "\\(");
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, call) && !std::regex_search(line, definition))
                files.insert(fs::relative(entry.path(), kSources).string());
        }
    }
    return files;
}

TEST(LinksBehindGate, TheGameOpensLinksInOnePlaceBehindTheGateAndReachesItFromThreeButtons) {
    EXPECT_EQ(callersOf("openUrl"), std::set<std::string>{"grownups/LinkOut.cpp"});
    EXPECT_EQ(callersOf("openLinkBehindGate"),
              (std::set<std::string>{"menus/MainMenu.cpp", "promotion/OverlaySupport.cpp"}));
    EXPECT_EQ(callersOf("openFeedLink"),
              (std::set<std::string>{"promotion/BigBannerPromotion.cpp", "promotion/GamePlay.cpp"}));
}

TEST(LinksBehindGate, EveryPlaceThatOpensALinkShowsTheGateFirst) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    HeadlessRun run((fs::path(FAWNCARE_TEST_FIXTURES) / "scripts/every-link.txt").string(), serverArgs(server));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    // The rate-us "yes", then the more-games and big-banner pictures of the menu, the
    // selection and the four activities, closed or passed as the script does.
    const std::vector<std::string> gates{"passed", "closed", "closed", "wrong", "closed", "closed",
                                         "passed", "closed", "closed", "wrong", "closed", "passed"};
    std::vector<std::string> seen;
    int asked = 0;  // gates shown since the last link
    for (const auto& e : run.trace) {
        const std::string ev = e.value("ev", "");
        if (ev == "effect" && e.value("file", "") == kVoice) ++asked;
        if (ev != "url") continue;
        EXPECT_EQ(asked, 1) << "a link without its gate at " << e.value("t", 0.0);
        asked = 0;
        const std::string gate = e.value("gate", "");
        seen.push_back(gate);
        EXPECT_EQ(e.value("opened", false), gate == "passed") << e.dump();
    }
    EXPECT_EQ(seen, gates);
    const std::vector<std::string> scenes{"Splash", "MainMenu", "GamePlaySceneSelection", "GamePlaySceneWakeUp",
                                          "GamePlaySceneSelection", "GamePlaySceneTreatment", "GamePlaySceneSelection",
                                          "GamePlaySceneEating", "GamePlaySceneSelection", "GamePlayScenceDressUp"};
    EXPECT_EQ(sceneNames(run), scenes);
}

TEST(LinksBehindGate, WithTheGateOffForTheRunALinkOpensAtOnceAndNothingIsStored) {
    testing_support::TempDir dir("fawncare-gate-off");
    const fs::path script = dir / "rate-us.txt";
    std::ofstream(script) << "at 4.7\ntap 891.96 74.31\nwait 3.0\ntap-node rateusbtn\nwait 1.0\ntap 400 120\nwait 0.5\n";
    FeedServer server;
    ASSERT_TRUE(server.started());
    std::vector<std::string> args = serverArgs(server);
    args.insert(args.end(), {"--parental-gate", "off"});
    HeadlessRun run(script.string(), args);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto urls = run.of("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].value("gate", ""), "off");
    EXPECT_TRUE(urls[0].value("opened", false));
    EXPECT_EQ(effectCount(run, kVoice), 0);
    for (const auto& e : run.of("set")) EXPECT_NE(e.value("key", ""), "parentalGate");
}

// The shipped grown-ups' script: a wrong answer keeps the store page shut, the right one opens
// it, and the corner behind the gate keeps what was chosen there.
TEST(LinksBehindGate, TheGrownUpsPlaythroughPassesTheGateAndSetsUpTheCorner) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    HeadlessRun run(scriptPath("playthrough-grownups.txt"), serverArgs(server));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    std::vector<std::string> gates;
    for (const auto& e : run.of("url")) gates.push_back(e.value("gate", "") + (e.value("opened", false) ? "+" : "-"));
    EXPECT_EQ(gates, (std::vector<std::string>{"wrong-", "passed+"}));
    std::map<std::string, std::string> last;
    for (const auto& e : run.of("set")) last[e.value("key", "")] = e["value"].dump();
    EXPECT_EQ(last["soundState"], "false");
    EXPECT_EQ(last["switchScanning"], "true");
    EXPECT_EQ(last["switchScanInterval"], "\"2\"");
    EXPECT_EQ(last.count("cookiesShow"), 1u) << "forgetting was asked and kept";
    EXPECT_EQ(screenshotCount(run), 7);
}

TEST(LinksBehindGate, AnswerGateWithoutAGateIsAScriptErrorAtItsLine) {
    testing_support::TempDir dir("fawncare-gate-none");
    const fs::path script = dir / "none.txt";
    std::ofstream(script) << "wait 1\nanswer-gate\n";
    HeadlessRun run(script.string());
    EXPECT_EQ(run.result.exitCode, 2);
    EXPECT_NE(run.result.err.find("none.txt:2: no gate to answer"), std::string::npos) << run.result.err;
    EXPECT_EQ(run.trace.back().value("ev", ""), "exit");
}

}  // namespace
