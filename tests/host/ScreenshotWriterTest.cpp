// Screenshots written behind the game: every file lands, and a failure is reported on the
// game's thread at a fixed point (kInFlight screenshots later, or at the end), so two runs
// of one script give the same trace and output.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"
#include "host/Screenshot.h"
#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;

TEST(ScreenshotWriter, FilesLandAndFailuresAreReportedInOrderAtAFixedPoint) {
    testing_support::TestEngine te;
    auto renderer = engine::SdlRenderer::createOffscreen(te.engine().director());
    ASSERT_TRUE(renderer);
    auto scene = engine::Scene::create();
    scene->addChild(engine::Sprite::createWithTexture(engine::Texture::solid(50, 50, 0x33cc66ff, "")));
    te.engine().director().runWithScene(std::move(scene));
    const fs::path dir = te.writableDir() / "shots";
    fs::create_directories(dir);
    // A regular file now holds the name of a folder, so a path such as plain/shot1.png can't be
    // created. That gives a write failure that doesn't depend on permissions or disk space.
    std::ofstream(dir / "plain") << "a file where a folder should be";

    constexpr int kShots = 7;
    const std::set<int> failing{1, 4};
    // Shots 1 and 4 go below the regular file, and the other five go straight into the folder.
    // Screenshot 1 becomes shots/plain/shot1.png, and screenshot 2 becomes shots/shot2.png.
    auto pathOf = [&](int i) {
        return (failing.count(i) ? dir / "plain" : dir) / ("shot" + std::to_string(i) + ".png");
    };
    // Counts the failures that have reached the trace so far. Calling it after each save shows
    // when a failure is reported, not just that it is.
    auto failureLogs = [&] {
        int n = 0;
        for (const auto& e : te.eventsOf("log")) n += e.str("text").find("png: cannot write") != std::string::npos;
        return n;
    };
    testing::internal::CaptureStderr();
    {
        host::ScreenshotWriter writer(*renderer);
        const std::size_t lag = host::ScreenshotWriter::kInFlight;
        for (int i = 0; i < kShots; ++i) {
            // Saving returns true for shots 1 and 4 as well, because their failure is only known
            // later. The second argument is a note that turns up again in the stderr check below.
            ASSERT_TRUE(writer.save(pathOf(i).string(), "note " + std::to_string(i)));
            // Job j is reported while screenshot j + lag is taken.
            int expected = 0;
            // If the lag were 2, failure 1 would count from screenshot 3 and failure 4 from
            // screenshot 6. An earlier or later report fails the test, so a lucky order of threads
            // isn't enough.
            for (int f : failing) expected += static_cast<std::size_t>(f) + lag <= static_cast<std::size_t>(i);
            EXPECT_EQ(failureLogs(), expected) << "after screenshot " << i;
        }
        // Failures still waiting are reported here, so the total is 2 whatever the lag is.
        writer.finish();
        EXPECT_EQ(failureLogs(), 2);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // Only the notes of failed shots are printed, in the order the shots were taken. The five that
    // succeed print nothing.
    EXPECT_EQ(err, "note 1\nnote 4\n");
    for (int i = 0; i < kShots; ++i) {
        if (failing.count(i)) continue;
        // Reading the file back shows that it is a complete PNG. The size is that of the whole
        // picture, not of the 50 by 50 sprite in it.
        SDL_Surface* img = IMG_Load(pathOf(i).c_str());
        ASSERT_NE(img, nullptr) << pathOf(i);
        EXPECT_EQ(std::pair(img->w, img->h), std::pair(960, 640));
        SDL_FreeSurface(img);
    }
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << "no temporary file left";
}
