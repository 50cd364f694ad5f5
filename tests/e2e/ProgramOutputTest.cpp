// What a run of the real program leaves behind and how it ends: screenshots, the settings
// store, the game ending itself, and a windowed run (SDL's dummy video driver, no display)
// whose recording replays headless into the same trace.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/SqliteSettingsStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/EnvVar.h"

namespace fs = std::filesystem;
using testing_support::HeadlessRun;
using testing_support::ProgramResult;
using testing_support::readFile;
using testing_support::runFawncare;
using testing_support::TempDir;

// These runs play the engine demo, not the game.
class ProgramOutput : public ::testing::Test {
    testing_support::ScopedEnv demo_{"FAWNCARE_APP", "demo"};
};

namespace {

// Sets an environment variable for the programs this test starts; restored at the end.
using testing_support::EnvVar;

// A headless run of a script given as text.
struct TextRun {
    TempDir scripts{"fawncare-script"};
    std::unique_ptr<HeadlessRun> run;
    TextRun(const std::string& text, const std::vector<std::string>& extra = {}) {
        std::ofstream(scripts / "s.txt") << text;
        run = std::make_unique<HeadlessRun>((scripts / "s.txt").string(), extra);
    }
};

struct Picture {
    int width = 0, height = 0;
    bool allBlack = true;
};

Picture readPng(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h && p.allBlack; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            const Uint8* px = pixels + y * s->pitch + x * 4;
            if (px[0] > 16 || px[1] > 16 || px[2] > 16) {
                p.allBlack = false;
                break;
            }
        }
    SDL_FreeSurface(s);
    return p;
}

}  // namespace

TEST_F(ProgramOutput, ScreenshotsAreDrawnPngsOfTheDesignSize) {
    TextRun t("wait 0.1\nscreenshot first.png\ntap 290 270\nscreenshot deeper/second.png\n");
    ASSERT_EQ(t.run->result.exitCode, 0) << t.run->result.err;
    for (const char* name : {"first.png", "deeper/second.png"}) {
        const Picture p = readPng(t.run->dir / "shots" / name);
        EXPECT_EQ(p.width, 960) << name << ": " << IMG_GetError();
        EXPECT_EQ(p.height, 640) << name;
        EXPECT_FALSE(p.allBlack) << name << " shows nothing";
    }
    EXPECT_THAT(t.run->result.err, ::testing::Not(::testing::HasSubstr("screenshot"))) << t.run->result.err;
}

TEST_F(ProgramOutput, TheGameEndingItselfEndsTheRunWithZero) {
    // The close button ends the demo when it is let go (frame 5); the rest never runs.
    TextRun t("wait 0.1\ntap-node close\nwait 5\ntap 290 270\n");
    ASSERT_EQ(t.run->result.exitCode, 0) << t.run->result.err;
    ASSERT_GE(t.run->lines.size(), 2u);
    EXPECT_EQ(t.run->lines[t.run->lines.size() - 2], R"({"t":0.167,"ev":"log","text":"bye"})");
    EXPECT_EQ(t.run->lines.back(), R"({"t":0.167,"ev":"exit","code":0})");
    EXPECT_EQ(t.run->of("touch").size(), 2u);
}

TEST_F(ProgramOutput, TheSettingsStoreKeepsWhatWasWritten) {
    TempDir dir("fawncare-e2e");
    auto play = [&](const std::string& text) {
        std::ofstream(dir / "s.txt") << text;
        return runFawncare({"--headless", "--script", (dir / "s.txt").string(), "--trace", "-", "--writable",
                            (dir / "writable").string()});
    };
    ProgramResult first = play("tap 290 270\ntap 720 250\ntap 560 420\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(fs::exists(dir / "writable" / engine::SqliteSettingsStore::kFileName));
    {
        engine::SqliteSettingsStore store(dir / "writable");
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("demoTaps", -1), 3);
    }
    // The next run on the same folder counts on from there.
    ProgramResult again = play("tap 290 270\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_THAT(again.out, ::testing::HasSubstr(R"("ev":"set","key":"demoTaps","value":4})")) << again.out;
}

TEST_F(ProgramOutput, AWindowedRecordingReplaysHeadlessIntoTheSameTrace) {
    EnvVar video("SDL_VIDEODRIVER", "dummy");  // named, so taken: a window without a display
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    TempDir dir("fawncare-e2e");
    std::ofstream(dir / "play.txt") << "wait 0.1\ntap 290 270\ndrag 720 250 640 200 3\nkey back\n"
                                       "screenshot window.png\ntap-node next\nwait 0.6\n";
    // The window runs in real time: about 1.3 s.
    ProgramResult windowed = runFawncare({"--script", (dir / "play.txt").string(), "--record",
                                          (dir / "rec.txt").string(), "--trace", (dir / "window.jsonl").string(),
                                          "--writable", (dir / "w1").string(), "--screenshots",
                                          (dir / "shots").string()});
    ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
    const Picture shot = readPng(dir / "shots" / "window.png");
    EXPECT_EQ(shot.width, 960);
    EXPECT_EQ(shot.height, 640);
    EXPECT_FALSE(shot.allBlack);

    const std::string recording = readFile(dir / "rec.txt");
    EXPECT_THAT(recording, ::testing::HasSubstr("down 290.000 270.000\n")) << recording;
    ProgramResult replay = runFawncare({"--headless", "--script", (dir / "rec.txt").string(), "--trace",
                                        (dir / "replay.jsonl").string(), "--writable", (dir / "w2").string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const std::string trace = readFile(dir / "window.jsonl");
    EXPECT_THAT(trace, ::testing::HasSubstr(R"("text":"tapped next")"));
    EXPECT_EQ(readFile(dir / "replay.jsonl"), trace) << recording;
}
