// Screenshots: the current state drawn offscreen and written as a PNG, whole or not at all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"
#include "tests/support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Directory iteration has no set order, so the names are sorted before they are compared with a
// whole list. Comparing the whole list also catches a stray file beside the expected one.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class RenderScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = SdlRenderer::createOffscreen(te_.engine().director());
        ASSERT_TRUE(renderer_);
        auto scene = Scene::create();
        auto s = Sprite::createWithTexture(Texture::solid(100, 100, 0xff0000ff, ""));
        s->setPosition(100, 100);  // x, y 50..150
        scene->addChild(std::move(s));
        te_.engine().director().runWithScene(std::move(scene));
        dir_ = te_.writableDir() / "shots";
        fs::create_directories(dir_);
    }

    testing_support::TestEngine te_;
    std::unique_ptr<SdlRenderer> renderer_;
    fs::path dir_;
};

TEST_F(RenderScreenshot, WritesTheFrameAsPng) {
    const fs::path path = dir_ / "shot.png";
    // The stream is a temporary, so the older file is closed and on disk before the screenshot has
    // to replace it.
    std::ofstream(path) << "an older file";
    ASSERT_TRUE(renderer_->saveScreenshot(path.string()));
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"shot.png"});  // no temporary left

    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // The loader picks the surface format from the PNG. RGBA32 fixes the byte order in memory to
    // R, G, B, A, which the lookup below relies on.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 960);
    EXPECT_EQ(img->h, 640);
    auto pixel = [img](int x, int y) {
        // Rows are pitch bytes apart, which may be more than width * 4.
        const auto* p = static_cast<const std::uint8_t*>(img->pixels) + y * img->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // Design y grows upwards and picture rows downwards: the sprite at y 50..150 fills rows
    // 490..590, so row 540 is its middle.
    EXPECT_EQ(pixel(100, 640 - 100), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(300, 300), (std::vector<int>{0, 0, 0, 255}));  // opaque, not see-through
    SDL_FreeSurface(img);
}

TEST_F(RenderScreenshot, FailureLeavesNoFileAndSaysWhy) {
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    // A path below a plain file can't be created, so the save has to fail whatever rights the test
    // runs with.
    const fs::path path = dir_ / "plain" / "shot.png";
    // Drops what SetUp may have logged, so that the last log event belongs to this save.
    te_.clearEvents();
    EXPECT_FALSE(renderer_->saveScreenshot(path.string()));
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"plain"});
    auto logs = te_.eventsOf("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_THAT(logs.back().str("text"), ::testing::HasSubstr(path.string())) << logs.back().str("text");

    EXPECT_FALSE(renderer_->saveScreenshot((dir_ / "missing" / "shot.png").string()));
    EXPECT_FALSE(renderer_->saveScreenshot(dir_.string()));  // a folder is in the way
    EXPECT_TRUE(fs::is_directory(dir_));
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"plain"});
}

}  // namespace
