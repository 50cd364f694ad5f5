// GameApp: the launch sequence and its settings whatever the previous run left, the splash
// handing over to the main menu, and background / foreground.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/app/GameApp.h"
#include "game/app/SearchPaths.h"
#include "tests/game/PromotionTestSupport.h"
#include "tests/support/TestEngine.h"

using engine::TraceEvent;
using promotion_test::kFrame;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

TestEngineOptions realAssets() { return testing_support::gameServicesOptions(); }

// "key=value" of every settings write, in order (value as JSON).
std::vector<std::string> writes(const std::vector<TraceEvent>& sets) {
    std::vector<std::string> out;
    for (const auto& e : sets) out.push_back(e.str("key") + "=" + e.fields["value"].dump());
    return out;
}

// The settings a launch writes, in the order it writes them: the splash's ten, its gate,
// then the launch's four resets.
const std::vector<std::string> kLaunchWrites = {
    "rulesMetaResponce=\"NULL\"",     "rulesExitMetaResponce=\"NULL\"",
    "exitImagePath=\"NULL\"",         "adImagePath=\"NULL\"",
    "newImagePath=\"NULL\"",          "laodingImages=true",
    "downloadAdImageComplete=false",  "downloadExitImageComplete=false",
    "downloadThumbImageComplete=false", "status=false",
    "touchState=false",
    "downloadBigBanner=false",        "downloadmoreapps=false",
    "dDone=false",                    "exitVisible=false",
};

// What a previous run may have left: every launch key the other way round, and the gate
// closed. The store is then opened again from its file, as the next run would.
void seedPreviousRun(TestEngine& te) {
    engine::SettingsStore& old = te.engine().service<engine::SettingsStore>();
    for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"})
        old.setString(key, "/old/path.png");
    old.setBool("laodingImages", false);
    for (const char* key : {"downloadAdImageComplete", "downloadExitImageComplete", "downloadThumbImageComplete",
                            "status", "downloadBigBanner", "downloadmoreapps", "dDone", "exitVisible"})
        old.setBool(key, true);
    old.setBool("touchState", false);
    ASSERT_TRUE(old.flush());
    te.engine().setService<engine::SettingsStore>(std::make_unique<engine::SqliteSettingsStore>(te.writableDir()));
    ASSERT_TRUE(te.engine().service<engine::SettingsStore>().getBool("dDone", false)) << "read back from the file";
    te.clearEvents();
}

std::vector<TraceEvent> scenesAndReady(const TestEngine& te) {
    std::vector<TraceEvent> out;
    for (const auto& e : te.events())
        if (e.ev == "scene" || e.ev == "scene-ready") out.push_back(e);
    return out;
}

TEST(GameApp, LaunchWritesTheSplashSettingsAndTheResetsInOrderWhateverThePreviousRunLeft) {
    TestEngine te(realAssets());
    seedPreviousRun(te);
    te.engine().director().setDisplayStats(true);
    te.engine().director().setAnimationInterval(0.1);

    game::GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(writes(te.eventsOf("set")), kLaunchWrites);
    engine::SettingsStore& s = te.engine().service<engine::SettingsStore>();
    for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"})
        EXPECT_EQ(s.getString(key, ""), "NULL") << key;
    EXPECT_TRUE(s.getBool("laodingImages", false));
    for (const char* key : {"downloadAdImageComplete", "downloadExitImageComplete", "downloadThumbImageComplete",
                            "status", "downloadBigBanner", "downloadmoreapps", "dDone", "exitVisible"})
        EXPECT_FALSE(s.getBool(key, true)) << key;

    engine::Director& director = te.engine().director();
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 30.0);
    EXPECT_EQ(director.getDesignSize(), (engine::Size{960.f, 640.f}));

    // The default root, then the game's six folders in their order.
    const auto& paths = te.engine().files().getSearchPaths();
    ASSERT_EQ(paths.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(paths[i + 1], te.engine().files().getDefaultRoot() / game::kSearchPaths[i]) << i;

    // More-apps feed first, then the links feed; the launch does not wait for them.
    auto requests = te.eventsOf("http");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].str("url"), "http://127.0.0.1:9/mobileGameAd2.xml");
    EXPECT_EQ(requests[1].str("url"), "http://127.0.0.1:9/mobileGameAd.xml");
    EXPECT_TRUE(te.eventsOf("http-done").empty());

    // The splash is the first scene, without a transition.
    auto scenes = scenesAndReady(te);
    ASSERT_EQ(scenes.size(), 2u);
    for (const auto& e : scenes) {
        EXPECT_EQ(e.str("name"), "Splash");
        EXPECT_EQ(e.t, 0.0);
    }
    EXPECT_NE(director.getRunningScene()->getChildByName("Splash"), nullptr);
}

TEST(GameApp, TheSplashLeavesForTheMainMenuAfterThreeAndAHalfSecondsWithTheGateOpen) {
    TestEngine te(realAssets());
    seedPreviousRun(te);  // the gate among others left closed
    game::GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    te.advance(3.5 - kFrame);
    EXPECT_EQ(scenesAndReady(te).size(), 2u) << "still the splash";
    EXPECT_FALSE(te.engine().service<engine::SettingsStore>().getBool("touchState", true));

    te.advance(0.5 + kFrame);
    auto scenes = scenesAndReady(te);
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[2].ev, "scene");
    EXPECT_EQ(scenes[2].str("name"), "MainMenu");
    EXPECT_NEAR(scenes[2].t, 3.5, 1e-9);
    EXPECT_EQ(scenes[3].ev, "scene-ready");
    EXPECT_EQ(scenes[3].str("name"), "MainMenu");
    EXPECT_NEAR(scenes[3].t, 4.0, 1e-9);

    // The splash opened the gate as it left, before the menu was built.
    auto gates = promotion_test::setsOf(te, "touchState");
    ASSERT_GE(gates.size(), 2u);
    EXPECT_EQ(gates[1].t, scenes[2].t);
    EXPECT_TRUE(gates[1].flag("value"));
    EXPECT_TRUE(te.engine().service<engine::SettingsStore>().getBool("touchState", false));
    EXPECT_NE(te.find("MainMenu"), nullptr);

    // This run's first menu asks for the more-apps feed again ("dDone" was reset).
    auto requests = te.eventsOf("http");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].str("url"), "http://127.0.0.1:9/mobileGameAd2.xml");
    EXPECT_NEAR(requests[2].t, 3.5, 1e-9);
}

TEST(GameApp, BackgroundAndForegroundStopAndStartFramesOnly) {
    TestEngine te(realAssets());
    te.engine().service<engine::SettingsStore>().setBool("cookiesShow", true);
    game::GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    te.advance(5.0);  // the main menu, its music playing
    ASSERT_NE(te.find("MainMenu"), nullptr);
    auto& audio = te.engine().service<engine::AudioEngine>();
    const float volume = audio.getBackgroundMusicVolume();
    te.clearEvents();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(te.engine().director().isAnimating());
    te.advance(3.0);  // the intro's loops were due at 6.9 s
    EXPECT_TRUE(te.eventsOf("anim").empty()) << "no actions while in the background";

    app.applicationWillEnterForeground();
    EXPECT_TRUE(te.engine().director().isAnimating());
    te.advance(1.0);
    for (const char* ev : {"music", "music-volume", "effects-stop", "scene"})
        EXPECT_TRUE(te.eventsOf(ev).empty()) << ev << ": the music and the scene keep their state";
    EXPECT_EQ(audio.getBackgroundMusicVolume(), volume);
}

TEST(GameApp, TheStartUpHookMakesAGameAppAndSaysSo) {
    TestEngine te(realAssets());
    auto app = game::createGameApp();
    EXPECT_NE(dynamic_cast<game::GameApp*>(app.get()), nullptr);
    auto logs = promotion_test::logLines(te);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs[0].starts_with("main")) << logs[0];
}

}  // namespace
