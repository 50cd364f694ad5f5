// The dress-up playthrough (scripts/playthrough-dressup.txt) through the real program against
// the local sample promotion server: from the launch to house 4, every category, both page
// arrows, a thing let go short, a drop of every category, a second pair of horns, a photo
// kept with "save", and home to the main menu. Also checks that the block the shipped
// playthrough takes over from it plays the same wherever it is put.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/PlaythroughTrace.h"

using namespace playthrough_trace;

namespace fs = std::filesystem;

namespace {

const std::string kPlaythrough = scriptPath("playthrough-dressup.txt");

}  // namespace

TEST(DressUpPlaythrough, FromHouseFourThroughEveryCategoryAPhotoAndHome) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    HeadlessRun run(kPlaythrough, serverArgs(server));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    const std::vector<std::string> scenes = sceneNames(run);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu", "GamePlaySceneSelection", "GamePlayScenceDressUp",
                                                "MainMenu"}));

    // The start, then once more when the banner wait let the scene go.
    EXPECT_EQ(effectsWith(run, "sounds/DressUpstart.mp3"), 2);
    const std::vector<std::string> buttons{"ButtonAni", "ButtonAni"};
    EXPECT_EQ(animsOn(run, "DressUp"), buttons);
    // Six drops (horns twice), one thing let go short: the hand pointed seven times.
    const std::vector<std::string> hand{"HandAni0", "HandEmpty0", "HandAni1", "HandEmpty1", "HandAni2",
                                        "HandEmpty2", "HandAni4", "HandEmpty4", "HandAni4", "HandEmpty4",
                                        "HandAni3", "HandEmpty3", "HandAni0", "HandEmpty0"};
    EXPECT_EQ(animsOn(run, "handPointer"), hand);
    std::vector<std::string> hops;
    for (const std::string& a : animsOn(run, "Deer"))
        if (a == "MainAni") hops.push_back(a);
    EXPECT_EQ(hops.size(), 6u);
    EXPECT_EQ(effectsWith(run, "sounds/DressUpitem/"), 6);
    EXPECT_EQ(effectsWith(run, "sounds/DressUpitemApply/"), 6);
    EXPECT_EQ(effectsWith(run, "sounds/Exp/"), 6);

    // The photo was taken and kept.
    auto captures = run.of("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_TRUE(captures[0].value("ok", false));
    EXPECT_TRUE(fs::exists(run.dir / "writable" / "GalleryImageName.png"));
    EXPECT_EQ(effectsWith(run, "sounds/save.mp3"), 1);
    EXPECT_FALSE(fs::is_empty(run.dir / "writable" / "photos"));

    EXPECT_EQ(screenshotCount(run), 15);
    EXPECT_EQ(run.trace.back().value("ev", ""), "exit");
}

// The block between "# --- dressup: begin" and "# --- dressup: end" is what the shipped
// playthrough splices in: relative waits only, so it plays the same after any way in.
TEST(DressUpPlaythrough, TheSplicedBlockUsesRelativeTimeOnly) {
    const std::vector<std::string> lines = testing_support::readLines(kPlaythrough);
    bool inside = false, begun = false, ended = false;
    for (const std::string& line : lines) {
        if (line == "# --- dressup: begin") inside = begun = true;
        if (line == "# --- dressup: end") {
            inside = false;
            ended = true;
        }
        if (!inside) continue;
        EXPECT_NE(line.rfind("at ", 0), 0u) << line;
        EXPECT_NE(line.rfind("tap ", 0), 0u) << line;
        EXPECT_NE(line.rfind("down ", 0), 0u) << line;
    }
    EXPECT_TRUE(begun);
    EXPECT_TRUE(ended);
}
