// The audio interface on the silent backend: what the game observes through the trace,
// ids, the volume, and files that are missing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio/AudioFactory.h"
#include "engine/audio/SilentAudio.h"
#include "engine/files/FileUtils.h"
#include "tests/support/TestEngine.h"

using engine::SilentAudio;
using testing_support::TestEngine;
namespace fs = std::filesystem;

namespace {

// An engine whose asset root holds "bg.mp3" under sounds/ (the contents do not matter here).
class AudioSilentTest : public ::testing::Test {
protected:
    // Static because it runs while the members are being initialised. The process id in the folder
    // name keeps test processes running side by side apart.
    static fs::path makeAssets() {
        fs::path root = fs::temp_directory_path() / ("fawncare-audio-assets-" + std::to_string(::getpid()));
        fs::create_directories(root / "sounds");
        std::ofstream(root / "sounds" / "bg.mp3") << "x";
        std::ofstream(root / "sounds" / "selection.mp3") << "x";
        return root;
    }
    // Must stay above t, which takes this path as its asset root; members are initialised in the
    // order they are declared.
    fs::path assets = makeAssets();
    TestEngine t{{.assetRoot = assets}};
    SilentAudio audio;

    void SetUp() override {
        // Lets a bare "bg.mp3" be found below sounds/. Clearing the events afterwards leaves the
        // trace with only what the test itself causes.
        t.engine().files().addSearchPath("sounds");
        t.clearEvents();
    }
    void TearDown() override { fs::remove_all(assets); }

    // One line per event: its name, a space and the fields as JSON, so a whole run can be compared
    // at once, order included.
    std::vector<std::string> traceLines() const {
        std::vector<std::string> out;
        for (const auto& e : t.events()) out.push_back(e.ev + " " + e.fields.dump());
        return out;
    }
};

TEST_F(AudioSilentTest, EachCallIsTracedWithTheContractFields) {
    audio.playBackgroundMusic("bg.mp3", true);
    audio.setBackgroundMusicVolume(0.0f);
    audio.setBackgroundMusicVolume(0.8f);
    // Both effects are the same file on disk. The trace keeps the name as the caller wrote it, not
    // the path it resolves to, and leaves out the three extra numbers passed to the second one.
    audio.playEffect("sounds/selection.mp3", false);
    audio.playEffect("selection.mp3", true, 1.0f, 0.0f, 1.0f);
    audio.stopEffect(1);  // no trace line of its own
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    EXPECT_EQ(traceLines(), (std::vector<std::string>{
                                R"(music {"file":"bg.mp3","loop":true})",
                                R"(music-volume {"volume":0.0})",
                                R"(music-volume {"volume":0.8})",
                                R"(effect {"file":"sounds/selection.mp3","loop":false})",
                                R"(effect {"file":"selection.mp3","loop":true})",
                                R"(effects-stop {})",
                            }));
}

TEST_F(AudioSilentTest, MusicIsFoundThroughTheSearchPathsAndKeepsItsState) {
    audio.playBackgroundMusic("bg.mp3", true);
    // The backend reports the resolved path, unlike the trace, which shows the name asked for.
    EXPECT_EQ(fs::path(audio.currentMusic()), assets / "sounds" / "bg.mp3");
    EXPECT_TRUE(audio.musicLoops());
    audio.setBackgroundMusicVolume(0.0f);
    EXPECT_EQ(audio.currentMusic(), (assets / "sounds" / "bg.mp3").string()) << "muting keeps it playing";
    audio.stopBackgroundMusic();
    // An empty string means that no music is on.
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST_F(AudioSilentTest, EffectIdsAreFreshAndLoopsRunUntilStopped) {
    auto a = audio.playEffect("selection.mp3", true);
    auto b = audio.playEffect("selection.mp3", false);
    auto c = audio.playEffect("missing.mp3", true);
    auto d = audio.playEffect("selection.mp3", true);
    // Ids start at 1 and rise with each request, also for a one-shot that ends at once and for the
    // missing file, so a caller can always pass its id back to stopEffect.
    EXPECT_EQ(a, 1u);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_FALSE(audio.isEffectPlaying(b)) << "no length without sound: a one-shot ends at once";
    EXPECT_FALSE(audio.isEffectPlaying(c)) << "a missing file plays nothing";
    audio.stopEffect(a);
    audio.stopEffect(12345);  // unknown: nothing happens
    EXPECT_FALSE(audio.isEffectPlaying(a));
    // Stopping one loop, or an unknown id, leaves the other loop of the same file running.
    EXPECT_TRUE(audio.isEffectPlaying(d));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(d));
}

TEST_F(AudioSilentTest, VolumeIsClampedToZeroToOne) {
    // NaN needs a case of its own: comparisons with it are false, so a plain min/max clamp could
    // let it through, and it would not equal the expected 0. The other inputs come out as values
    // that a float holds exactly, so equality is fair.
    const struct { float in, out; } cases[] = {
        {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {NAN, 0.0f}, {INFINITY, 1.0f},
    };
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f) << "full volume at start";
    for (const auto& c : cases) {
        audio.setBackgroundMusicVolume(c.in);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.out) << "in " << c.in;
        // The -1 is what a missing field would read as, and no case expects it.
        EXPECT_EQ(t.events().back().num("volume", -1), c.out) << "traced as clamped, in " << c.in;
    }
}

TEST_F(AudioSilentTest, AMissingFileLogsOnceAndStillGetsAnId) {
    auto first = audio.playEffect("sounds/nope.mp3", false);
    auto second = audio.playEffect("sounds/nope.mp3", false);
    audio.playBackgroundMusic("nomusic.mp3", true);
    audio.playBackgroundMusic("nomusic.mp3", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    auto logs = t.eventsOf("log");
    // Four requests for two missing names give two log lines: the log is kept to one per name,
    // while the effect events below count each call.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_THAT(logs[0].str("text"), ::testing::HasSubstr("sounds/nope.mp3"));
    EXPECT_THAT(logs[1].str("text"), ::testing::HasSubstr("nomusic.mp3"));
    EXPECT_EQ(t.eventsOf("effect").size(), 2u) << "the request is traced all the same";
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST_F(AudioSilentTest, HeadlessFactoryGivesTheSilentBackendQuietly) {
    auto a = engine::createAudioEngine(true);
    EXPECT_NE(dynamic_cast<SilentAudio*>(a.get()), nullptr);
    // Asking for headless audio is not a failure, so unlike the fallback for a missing device it
    // logs nothing.
    EXPECT_TRUE(t.eventsOf("log").empty());
}

TEST(AudioHarness, TestEngineCanInstallSilentAudio) {
    TestEngine t({.silentAudio = true});
    // Fetched by the interface type, which is how the installed backend is registered. The sound
    // does not exist, but the request is traced anyway.
    auto& a = t.engine().service<engine::AudioEngine>();
    a.playEffect("x.mp3", false);
    EXPECT_EQ(t.eventsOf("effect").size(), 1u);
}

}  // namespace
