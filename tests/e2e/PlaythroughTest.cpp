// The shipped playthrough (scripts/playthrough.txt, what scripts/run.sh plays headless)
// through the real program against the local sample promotion server: the whole game, each
// activity entered from the previous one's level-up menu, home to the main menu at the end.
// And the wake-up's own script: launch, cookie notice, rate-us panel, privacy panel,
// more-games overlay, play, big banner, selection, the whole wake-up activity to the level-up
// menu, and its replay.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/PlaythroughTrace.h"

using namespace playthrough_trace;

namespace fs = std::filesystem;

namespace {

const std::string kPlaythrough = scriptPath("playthrough.txt");
const std::string kWakeUp = scriptPath("playthrough-wakeup.txt");

// The value last written to a key, as JSON text ("" when never written).
std::string lastSet(const HeadlessRun& run, const std::string& key) {
    std::string value;
    for (const auto& e : run.of("set"))
        if (e.value("key", "") == key) value = e["value"].dump();
    return value;
}

}  // namespace

TEST(Playthrough, TheWholeGameFromLaunchThroughTheFourActivitiesHomeToTheMainMenu) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    HeadlessRun run(kPlaythrough, serverArgs(server));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    const std::vector<std::string> scenes = sceneNames(run);
    const std::vector<std::string> flow{"Splash",
                                        "MainMenu",
                                        "GamePlaySceneSelection",
                                        "GamePlaySceneWakeUp",     // house 1
                                        "GamePlaySceneTreatment",  // each from the level-up's next
                                        "GamePlaySceneEating",
                                        "GamePlayScenceDressUp",
                                        "MainMenu"};  // the dress-up scene's home
    EXPECT_EQ(scenes, flow);
    // Each of the first three activities ended in its level-up menu; the next one started
    // from it.
    int rewards = 0;
    for (const auto& name : animsOn(run, "levelUpMenu")) rewards += name == "ToyRewardGiven";
    EXPECT_EQ(rewards, 3);
    EXPECT_GT(firstTime(run, "scene", "GamePlaySceneEating"), firstTime(run, "anim", "RemoveBrush"));
    EXPECT_GT(firstTime(run, "scene", "GamePlayScenceDressUp"), firstTime(run, "anim", "foodMove9"));
    // The photo of the dressed fawn was kept.
    bool captured = false;
    for (const auto& e : run.of("capture")) captured = captured || e.value("ok", false);
    EXPECT_TRUE(captured);

    EXPECT_EQ(screenshotCount(run), 89);
    EXPECT_EQ(run.trace.back().value("ev", ""), "exit");
}

TEST(Playthrough, WakeUpFromLaunchThroughTheActivityAndItsReplay) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    HeadlessRun run(kWakeUp, serverArgs(server));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    // The scene flow with its times: the splash leaves at 3.5 s through the 0.5 s fade.
    std::vector<std::string> flow;
    for (const auto& e : run.trace) {
        const std::string ev = e.value("ev", "");
        if (ev == "scene" || ev == "scene-ready") {
            char line[96];
            std::snprintf(line, sizeof line, "%s %s %.3f", ev.c_str(), e.value("name", "").c_str(),
                          e.value("t", 0.0));
            flow.push_back(line);
        }
    }
    ASSERT_EQ(flow.size(), 10u);
    EXPECT_EQ(flow[0], "scene Splash 0.000");
    EXPECT_EQ(flow[2], "scene MainMenu 3.500");
    EXPECT_EQ(flow[3], "scene-ready MainMenu 4.000");
    EXPECT_EQ(flow[4].rfind("scene GamePlaySceneSelection", 0), 0u);
    EXPECT_EQ(flow[6].rfind("scene GamePlaySceneWakeUp", 0), 0u);  // house 1
    EXPECT_EQ(flow[8].rfind("scene GamePlaySceneWakeUp", 0), 0u);  // the level-up's replay

    // What each step of the menus left in the settings store.
    EXPECT_EQ(lastSet(run, "cookiesShow"), "true");     // the notice's OK
    EXPECT_EQ(lastSet(run, "privacyload"), "true");     // the privacy panel closed by its cross
    EXPECT_EQ(lastSet(run, "MoreAppClick"), "true");    // the more-games overlay closed
    EXPECT_EQ(lastSet(run, "BigBannerCross"), "true");  // the selection's banner closed
    EXPECT_EQ(lastSet(run, "touchState"), "true");

    // The feeds were fetched from the local server and their pictures landed.
    bool feedFetched = false;
    for (const auto& e : run.of("http-done"))
        if (e.value("url", "").find("/mobileGameAd2.xml") != std::string::npos && e.value("ok", false))
            feedFetched = true;
    EXPECT_TRUE(feedFetched);
    EXPECT_EQ(lastSet(run, "downloadmoreapps"), "true");
    EXPECT_TRUE(fs::exists(run.dir / "writable" / "moregameName0.jpg"));

    // The panels played their animations.
    bool rateUs = false, moreGames = false;
    for (const auto& e : run.of("anim")) {
        rateUs = rateUs || e.value("name", "") == "rateusShow";
        moreGames = moreGames || e.value("name", "") == "nextScreen";
    }
    EXPECT_TRUE(rateUs);
    EXPECT_TRUE(moreGames);

    // The wake-up stages in their order on the room's timeline; item 1 is let go once short
    // of the basket and offered again; the replay starts with the alarm.
    const std::vector<std::string> room{
        "clockAni", "deerWakEUP", "MusicAni", "tableCome", "pasteCome", "pasteAni", "dropPaste", "brushAni",
        "guggle", "soapScreenCome", "soapAni", "showerAni", "towelAni", "deerGoBack", "zoomInScreenCome",
        "pencilAni1", "pencilAni2", "pencilAni3", "sceneryDone", "basketCome", "itemAni1", "itemAni1",
        "itemMove1", "itemAni2", "itemMove2", "itemAni3", "itemMove3", "itemAni4", "itemMove4", "basketGo",
        "clockAni"};
    EXPECT_EQ(animsOn(run, "awake"), room);
    const std::vector<std::string> taskBar{"btnsCome", "btnAni1", "btnAni2", "btnAni3", "btnAni4", "btnAni5"};
    EXPECT_EQ(animsOn(run, "btns"), taskBar);
    // The poses held while a tool or item is in the hand (0: each visit's start).
    std::vector<int> held;
    for (const auto& e : run.of("frame"))
        if (e.value("node", "") == "awake") held.push_back(e.value("frame", -1));
    const std::vector<int> poses{0, 540, 760, 810, 860, 1010, 1060, 1110, 1310, 1310, 1410, 1510, 1610, 0};
    EXPECT_EQ(held, poses);
    // Ten seconds of music, then the task bar 3.3 s later; every finished job cheered once
    // (music, toothpaste, nine rubs, the rinse, the end).
    EXPECT_NEAR(firstTime(run, "anim", "btnAni1") - firstTime(run, "anim", "MusicAni"), 13.3, 0.05);
    EXPECT_EQ(effectCount(run, "sounds/completion.mp3"), 13);
    // The level-up menu came after the basket left.
    EXPECT_GT(firstTime(run, "anim", "ToyRewardGiven"), firstTime(run, "anim", "basketGo"));
    EXPECT_EQ(animsOn(run, "levelUpMenu").front(), "ToyRewardGiven");

    // A screenshot of every step.
    EXPECT_EQ(screenshotCount(run), 36);
    EXPECT_EQ(run.trace.back().value("ev", ""), "exit");
}

TEST(Playthrough, SameServerSameTraceByteForByte) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    HeadlessRun first(kPlaythrough, serverArgs(server));
    HeadlessRun second(kPlaythrough, serverArgs(server));
    ASSERT_EQ(first.result.exitCode, 0);
    // Each run has a writable folder of its own; the paths of its files differ, nothing else.
    auto normalised = [](const HeadlessRun& run) {
        std::string text = testing_support::readFile(run.tracePath());
        const std::string dir = run.dir.path().string();
        for (std::size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at))
            text.replace(at, dir.size(), "<run>");
        return text;
    };
    const std::string a = normalised(first), b = normalised(second);
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the two traces differ";
}
