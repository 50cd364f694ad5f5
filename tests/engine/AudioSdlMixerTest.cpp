// The SDL_mixer backend, on SDL's "dummy" audio driver (a device that plays into nothing,
// at real speed), so it runs on machines without sound hardware.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioFactory.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "tests/support/TestEngine.h"

using engine::AudioEngine;
using testing_support::TestEngine;
namespace fs = std::filesystem;

namespace {

// 16-bit mono PCM, a square wave of `seconds`.
void writeWav(const fs::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    // The fraction is cut off: 0.05 s gives 1102 samples, so 2204 data bytes.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes as they lie in memory, which gives the little-endian order WAV
    // needs on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: 36 bytes of remaining header plus the
    // samples.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame: one channel of 2 bytes each.
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    // The sign flips every 50 samples, so a period is 100 samples, about 220 Hz. As signed 16-bit
    // values the two levels are +8192 and -8192.
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 0x2000 : 0xE000);
}

class AudioSdlMixerTest : public ::testing::Test {
protected:
    // Declared before audio, so the engine outlives the backend when the members are destroyed in
    // reverse order.
    TestEngine t;
    std::string shortWav, longWav, brokenWav;
    std::unique_ptr<engine::SdlMixerAudio> audio;

    // The driver variable has to be set before the backend opens the device. Without a dummy
    // driver the tests are skipped, not failed, and events from opening are dropped so that tests
    // see only their own.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        shortWav = (t.writableDir() / "short.wav").string();
        longWav = (t.writableDir() / "long.wav").string();
        brokenWav = (t.writableDir() / "broken.wav").string();
        writeWav(shortWav, 0.05);
        writeWav(longWav, 5.0);
        std::ofstream(brokenWav) << "RIFF but not really a wave file";
        std::string error;
        audio = engine::SdlMixerAudio::open(&error);
        if (!audio) GTEST_SKIP() << "no dummy audio driver: " << error;
        t.clearEvents();
    }
    void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioSdlMixerTest, EffectsPlayUntilStoppedAndOnlyTheirOwnChannelStops) {
    // The looping sound is only 0.05 s long and plays on by repeating; the one-shot lasts 5 s, so
    // it cannot run out before it is stopped.
    auto loop = audio->playEffect(shortWav, true, 1.0f, -1.0f, 0.5f);
    auto once = audio->playEffect(longWav, false, 1.0f, 0.7f, 1.0f);
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    EXPECT_TRUE(audio->isEffectPlaying(once));
    audio->stopEffect(once);
    EXPECT_FALSE(audio->isEffectPlaying(once));
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(loop));
}

TEST_F(AudioSdlMixerTest, ManyEffectsAtOnceGetChannelsOrAreDropped) {
    std::vector<AudioEngine::EffectId> ids;
    for (int i = 0; i < 80; ++i) ids.push_back(audio->playEffect(longWav, true));
    int playing = 0;
    for (auto id : ids) playing += audio->isEffectPlaying(id) ? 1 : 0;
    EXPECT_GE(playing, 16);
    EXPECT_LE(playing, 64);
    // When channels run out, new requests are dropped; the oldest sound is not cut off to make
    // room.
    EXPECT_TRUE(audio->isEffectPlaying(ids.front()));
    audio->stopAllEffects();
}

TEST_F(AudioSdlMixerTest, ABrokenFileLogsOnceAndPlaysNothing) {
    auto a = audio->playEffect(brokenWav, true);
    auto b = audio->playEffect(brokenWav, true);
    audio->playBackgroundMusic(brokenWav, true);
    // Ids differ even though neither request plays.
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    int mentions = 0;
    for (const auto& e : t.eventsOf("log")) mentions += e.str("text").find("broken.wav") != std::string::npos;
    EXPECT_EQ(mentions, 2) << "once as an effect, once as music";
}

TEST_F(AudioSdlMixerTest, MusicPlaysAndTheVolumeKeepsAcrossTracks) {
    audio->setBackgroundMusicVolume(0.0f);
    audio->playBackgroundMusic(longWav, true);
    EXPECT_TRUE(Mix_PlayingMusic());
    // A volume of -1 only queries SDL_mixer and changes nothing.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio->setBackgroundMusicVolume(1.0f);
    // Starting another track must not reset the volume set before it.
    audio->playBackgroundMusic(shortWav, false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(AudioSdlMixerTest, TracesExactlyLikeTheSilentBackend) {
    // Plays the same calls on either backend and returns the trace as text, so names, fields and
    // order must all agree. Six calls give five lines, since stopping a single effect leaves none.
    auto run = [&](AudioEngine& a) {
        t.clearEvents();
        a.playBackgroundMusic(longWav, true);
        a.setBackgroundMusicVolume(0.3f);
        a.playEffect(shortWav, false);
        a.playEffect(longWav, true);
        a.stopEffect(2);
        a.stopAllEffects();
        std::vector<std::string> lines;
        for (const auto& e : t.events()) lines.push_back(e.ev + e.fields.dump());
        return lines;
    };
    auto sdl = run(*audio);
    engine::SilentAudio silent;
    EXPECT_EQ(sdl, run(silent));
    EXPECT_EQ(sdl.size(), 5u);
}

TEST(AudioFactory, NoDeviceGivesSilentAudioWithOneLogLine) {
    TestEngine t;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // False asks for real sound. SDL does not know the driver named above, so opening fails and
    // the factory falls back to the silent backend.
    auto a = engine::createAudioEngine(false);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<engine::SilentAudio*>(a.get()), nullptr);
    EXPECT_EQ(t.eventsOf("log").size(), 1u);
    a->playEffect("whatever.mp3", false);  // still usable
}

}  // namespace
