// The eating activity's playthrough (scripts/playthrough-eating.txt) through the real program
// against the local sample promotion server: launch, play, house 3, the whole chain with taps
// on closed gates and one food let go short of the mouth, the level-up menu and its replay.
// Also that the marked block, which the shipped playthrough takes over, plays the same
// wherever it is spliced in.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/PlaythroughTrace.h"

using namespace playthrough_trace;

namespace fs = std::filesystem;

namespace {

const fs::path kScript = fs::path(FAWNCARE_TEST_ASSETS).parent_path() / "scripts" / "playthrough-eating.txt";

// "anim name" / "frame N" on one node, in order, before game time `until`.
std::vector<std::string> timelineOn(const HeadlessRun& run, const std::string& node, double until = 1e9) {
    std::vector<std::string> out;
    for (const auto& e : run.trace) {
        if (e.value("t", 0.0) >= until) break;
        if (e.value("node", "") != node) continue;
        const std::string ev = e.value("ev", "");
        if (ev == "anim" && e.value("name", "") != "Breathing") out.push_back(e.value("name", ""));
        if (ev == "frame") out.push_back("frame " + std::to_string(e.value("frame", -1)));
    }
    return out;
}

}  // namespace

TEST(EatingPlaythrough, FromHouseThreeThroughTheWholeChainToTheLevelUpMenuAndItsReplay) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    HeadlessRun run(kScript.string(), serverArgs(server));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    std::vector<std::string> scenes;
    std::vector<double> sceneTimes;
    for (const auto& e : run.of("scene")) {
        scenes.push_back(e.value("name", ""));
        sceneTimes.push_back(e.value("t", 0.0));
    }
    ASSERT_EQ(scenes.size(), 5u);
    // House 3, then the level-up menu's replay builds the eating scene again.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu", "GamePlaySceneSelection", "GamePlaySceneEating",
                                                "GamePlaySceneEating"}));
    const double left = sceneTimes[4];

    // The item bar in its order (the taps on closed buttons started nothing), sent away for
    // the table.
    EXPECT_EQ(timelineOn(run, "btns", left),
              (std::vector<std::string>{"btnsCome", "btnAni1", "frame 50", "btnAni2", "frame 50", "btnAni3", "frame 50",
                                        "btnAni4", "frame 50", "btnAni5", "frame 0"}));
    // The girl throws once; the fawn's ball and hoop games twice each, resting in between.
    EXPECT_EQ(timelineOn(run, "girl", left),
              (std::vector<std::string>{"frame 0", "frame 550", "frisbeeAni", "MainAni", "MainAni", "MainAni", "MainAni",
                                        "MainAni", "MainAni", "MainAni"}));
    EXPECT_EQ(timelineOn(run, "deer", left),
              (std::vector<std::string>{"frame 0", "MainAni", "frame 550", "ballAni", "ballAni", "frame 250",
                                        "frame 750", "holoAni", "holoAni", "frame 250", "MainAni", "MainAni",
                                        "MainAni", "MainAni", "MainAni", "MainAni", "MainAni", "MainAni", "MainAni",
                                        "MainAni", "MainAni"}));
    // The room: the car, the table, food 1 let go once and offered again, then nine eaten.
    std::vector<std::string> room{"frame 0", "carComeIn", "carMove1", "carMove2", "tableCome", "foodAni1",
                                  "frame 370", "foodAni1", "frame 370", "foodMove1"};
    for (int n = 2; n <= 9; ++n) {
        room.push_back("foodAni" + std::to_string(n));
        room.push_back("frame " + std::to_string(370 + 170 * (n - 1)));
        room.push_back("foodMove" + std::to_string(n));
    }
    EXPECT_EQ(timelineOn(run, "eating", left), room);
    // The replay starts again from the bar.
    const std::vector<std::string> again = timelineOn(run, "btns");
    EXPECT_EQ(std::vector<std::string>(again.end() - 2, again.end()), (std::vector<std::string>{"btnsCome", "btnAni1"}));

    EXPECT_EQ(effectsWith(run, "sounds/eating/drink.mp3"), 1);
    EXPECT_EQ(effectsWith(run, "sounds/eating/eat.mp3"), 8);
    EXPECT_EQ(effectsWith(run, "sounds/eating/speaking/start.mp3"), 2);
    EXPECT_EQ(effectsWith(run, "sounds/eating/speaking/") - effectsWith(run, "sounds/eating/speaking/start.mp3"), 8);
    // seven plays, the end
    int completions = 0;
    for (const auto& e : run.of("effect"))
        completions += e.value("file", "") == "sounds/completion.mp3" && e.value("t", 0.0) < left;
    EXPECT_EQ(completions, 7 + 1);
    EXPECT_GT(firstTime(run, "anim", "ToyRewardGiven"), firstTime(run, "anim", "foodMove9") + 4.0);

    EXPECT_EQ(screenshotCount(run), 26);
    EXPECT_EQ(run.trace.back().value("ev", ""), "exit");
}

TEST(EatingPlaythrough, TheMarkedBlockUsesOnlyRelativeWaitsAndNodeTouches) {
    std::ifstream in(kScript);
    ASSERT_TRUE(in.good());
    bool inside = false;
    int begins = 0, ends = 0, commands = 0;
    for (std::string line; std::getline(in, line);) {
        if (line == "# --- eating: begin") {
            inside = true;
            ++begins;
            continue;
        }
        if (line == "# --- eating: end") {
            inside = false;
            ++ends;
            continue;
        }
        if (!inside) continue;
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command;
        if (!(words >> command)) continue;
        ++commands;
        const bool relative = command == "wait" || command == "tap-node" || command == "down-node" ||
                              command == "move-node" || command == "screenshot" ||
                              ((command == "up" || command == "cancel") && !(words >> command));
        EXPECT_TRUE(relative) << line;
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(commands, 50);
}
