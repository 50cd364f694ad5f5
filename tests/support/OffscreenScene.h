#pragma once
// Small scenes drawn with the offscreen software renderer, read back pixel by pixel: the
// colours the pixel tests use, one-colour sprites, and a fixture that runs a scene on a test
// engine with the renderer attached.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// Colours as 0xRRGGBBAA.
constexpr std::uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kGreen = 0x00ff00ff, kWhite = 0xffffffff,
                        kBlack = 0x000000ff;

inline std::uint32_t rgb(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
           (static_cast<std::uint32_t>(b) << 8) | 0xff;
}

// Whether the colour channels of two pixels differ by at most `tolerance` (alpha not compared).
inline bool near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    for (int shift = 8; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xff), e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

// A sprite of one colour, `size` in pixels, at `position`.
inline std::unique_ptr<engine::Sprite> solidSprite(std::uint32_t rgba, engine::Size size, engine::Vec2 position,
                                                   engine::Vec2 anchor = {0.5f, 0.5f}) {
    auto s = engine::Sprite::createWithTexture(
        engine::Texture::solid(static_cast<int>(size.width), static_cast<int>(size.height), rgba, ""));
    s->setPosition(position);
    s->setAnchorPoint(anchor);
    return s;
}

// A test engine with the offscreen renderer attached; run() builds and runs a scene.
class OffscreenScene : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = engine::SdlRenderer::createOffscreen(director());
        ASSERT_TRUE(renderer_);
        director().setRenderer(renderer_.get());
    }
    void TearDown() override { director().setRenderer(nullptr); }

    engine::Director& director() { return te_.engine().director(); }
    engine::Scene* run(const std::function<void(engine::Scene&)>& build) {
        auto scene = engine::Scene::create();
        build(*scene);
        engine::Scene* raw = scene.get();
        director().runWithScene(std::move(scene));
        return raw;
    }

    TestEngine te_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace testing_support
