// The whole game played three ways without a finger, each through the real program against
// the local sample promotion server: the mouse's clicks alone (scripts/playthrough-tap.txt),
// the keyboard alone (scripts/playthrough-keyboard.txt) and one scanning switch
// (scripts/playthrough-switch.txt). Each goes from the launch through the main menu, the
// selection and the four activities, each to its end (the level-up menus, the dress-up's
// five things worn and its photo kept), home to the main menu; and each script uses only
// its own way's words.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/PlaythroughTrace.h"

using namespace playthrough_trace;

namespace fs = std::filesystem;

namespace {

struct Way {
    const char* name;
    const char* script;
    std::vector<std::string> args;
    std::set<std::string> words;  // the commands the script may use besides wait, at, screenshot
    std::set<std::string> keys;   // the keys it may name (empty: any)
};

const Way kWays[] = {
    {"Tap", "playthrough-tap.txt", {}, {"click", "hover"}, {}},
    {"Keyboard", "playthrough-keyboard.txt", {}, {"key", "key-down", "key-up"}, {}},
    {"Switch", "playthrough-switch.txt", {"--scanning", "on"}, {"key", "key-down", "key-up"}, {"space"}},
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

// The words of a script's commands, comments and blank lines left out.
std::vector<std::vector<std::string>> commands(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> cmd;
        for (std::string w; words >> w;) cmd.push_back(w);
        if (!cmd.empty()) out.push_back(cmd);
    }
    return out;
}

// Times at which the scenes of the run start, by the order they came in.
std::vector<double> sceneStarts(const HeadlessRun& run) {
    std::vector<double> starts;
    for (const auto& e : run.of("scene")) starts.push_back(e.value("t", 0.0));
    return starts;
}

// The first time in [from, to) of an animation of that name; -1 when none.
double animBetween(const HeadlessRun& run, const std::string& name, double from, double to) {
    for (const auto& e : run.of("anim")) {
        const double t = e.value("t", 0.0);
        if (e.value("name", "") == name && t >= from && t < to) return t;
    }
    return -1;
}

class AccessPlaythrough : public testing::TestWithParam<Way> {};

}  // namespace

TEST_P(AccessPlaythrough, TheWholeGameEveryActivityToItsEnd) {
    const Way& way = GetParam();
    FeedServer server;
    ASSERT_TRUE(server.started());
    std::vector<std::string> args = serverArgs(server);
    args.insert(args.end(), way.args.begin(), way.args.end());
    HeadlessRun run(scriptPath(way.script), args);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.trace.back().value("ev", ""), "exit");

    const std::vector<std::string> flow{"Splash",
                                        "MainMenu",
                                        "GamePlaySceneSelection",
                                        "GamePlaySceneWakeUp",
                                        "GamePlaySceneTreatment",
                                        "GamePlaySceneEating",
                                        "GamePlayScenceDressUp",
                                        "MainMenu"};
    ASSERT_EQ(sceneNames(run), flow);
    const std::vector<double> starts = sceneStarts(run);

    // Each of the first three activities played its last step, then its level-up menu came.
    const struct {
        int scene;
        const char* last;
    } endings[] = {{3, "basketGo"}, {4, "RemoveBrush"}, {5, "foodMove9"}};
    for (const auto& end : endings) {
        SCOPED_TRACE(flow[end.scene]);
        const double last = animBetween(run, end.last, starts[end.scene], starts[end.scene + 1]);
        ASSERT_GE(last, 0) << end.last << " never played";
        EXPECT_GT(animBetween(run, "ToyRewardGiven", last, starts[end.scene + 1]), last);
    }
    EXPECT_EQ(animsOn(run, "levelUpMenu").front(), "ToyRewardGiven");

    // The dress-up: a thing of each of the five categories worn, a photo taken and kept.
    EXPECT_EQ(effectsWith(run, "sounds/DressUpitemApply/"), 5);
    const auto captures = run.of("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_TRUE(captures[0].value("ok", false));
    EXPECT_EQ(effectsWith(run, "sounds/save.mp3"), 1);
    EXPECT_FALSE(fs::is_empty(run.dir / "writable" / "photos"));
}

TEST_P(AccessPlaythrough, TheScriptUsesOnlyItsOwnWay) {
    const Way& way = GetParam();
    const std::string path = scriptPath(way.script);
    const auto cmds = commands(path);
    ASSERT_FALSE(cmds.empty()) << path;
    for (const auto& cmd : cmds) {
        const std::string& word = cmd[0];
        if (word == "wait" || word == "at" || word == "screenshot") continue;
        EXPECT_TRUE(way.words.count(word)) << "'" << word << "' in " << way.script;
        if (!way.keys.empty() && word.rfind("key", 0) == 0 && cmd.size() > 1) {
            EXPECT_TRUE(way.keys.count(cmd[1])) << "key " << cmd[1] << " in " << way.script;
        }
    }
    // A script that needs an option says so on its first line.
    std::string options;
    for (const auto& a : way.args) options += (options.empty() ? "" : " ") + a;
    if (!options.empty()) {
        std::ifstream in(path);
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first.rfind("#", 0), 0u);
        EXPECT_NE(first.find(options), std::string::npos) << first;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, AccessPlaythrough, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<Way>& info) { return info.param.name; });
