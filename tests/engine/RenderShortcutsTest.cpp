// What the software renderer leaves out, fills or prepares instead of blending every picture
// in full must look as if it had: covered and cut-off pictures, one-colour veils, stretched
// and tinted pictures, and the pictures of a scene coming in uploaded before it shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"
#include "tests/support/OffscreenScene.h"

using namespace engine;
using namespace testing_support;

namespace {

// Four texels: red, green on top; blue, white below.
std::shared_ptr<Texture> checker() {
    const std::uint32_t px[4] = {kRed, kGreen, kBlue, kWhite};
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t p : px)
        for (int shift = 24; shift >= 0; shift -= 8) rgba.push_back(static_cast<std::uint8_t>(p >> shift));
    return std::make_shared<Texture>(2, 2, std::move(rgba), "checker");
}

class RenderShortcuts : public OffscreenScene {
protected:
    // The colour at a design point (origin bottom-left) of a frame drawn now.
    std::uint32_t at(float x, float y) {
        director().drawNow();
        Image frame;
        EXPECT_TRUE(renderer_->readFrame(frame));
        return frame.pixel(static_cast<int>(x), static_cast<int>(640.f - y));
    }
};

struct CoverCase {
    const char* name;
    std::function<void(Scene&)> top;  // added over a red picture of the whole output
    Vec2 point;
    std::uint32_t expected;
    int tolerance;
};

class RenderCover : public RenderShortcuts, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(RenderCover, WhatShowsUnderAndOverAPictureOfTheWholeOutput) {
    run([](Scene& s) {
        s.addChild(solidSprite(kRed, {960, 640}, {480, 320}));
        s.addChild(solidSprite(kGreen, {100, 100}, {50, 50}));
        GetParam().top(s);
    });
    EXPECT_TRUE(near(at(GetParam().point.x, GetParam().point.y), GetParam().expected, GetParam().tolerance))
        << std::hex << at(GetParam().point.x, GetParam().point.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCover,
    ::testing::Values(
        CoverCase{"OpaqueCoverHidesAll", [](Scene& s) { s.addChild(solidSprite(kBlue, {960, 640}, {480, 320})); },
                  {50, 50}, kBlue, 0},
        CoverCase{"WhatIsOverTheCoverShows",
                  [](Scene& s) {
                      s.addChild(solidSprite(kBlue, {960, 640}, {480, 320}));
                      s.addChild(solidSprite(0xffffff80, {100, 100}, {50, 50}));
                  },
                  {50, 50}, rgb(128, 128, 255), 2},
        CoverCase{"OnePixelShortHidesNothingAtTheEdge",
                  [](Scene& s) { s.addChild(solidSprite(kBlue, {959, 640}, {480.5f, 320})); }, {0.5f, 320}, kRed,
                  0},
        CoverCase{"FadedCoverLetsTheSceneThrough",
                  [](Scene& s) { s.addChild(solidSprite(kBlue, {960, 640}, {480, 320}))->setOpacity(128); },
                  {50, 50}, rgb(0, 127, 128), 2},
        CoverCase{"SeeThroughCoverLetsTheSceneThrough",
                  [](Scene& s) { s.addChild(solidSprite(0x0000ff80, {960, 640}, {480, 320})); }, {50, 50},
                  rgb(0, 127, 128), 2},
        CoverCase{"TurnedCoverHidesNothingInItsCorners",
                  [](Scene& s) { s.addChild(solidSprite(kBlue, {960, 640}, {480, 320}))->setRotation(10.f); },
                  {2, 2}, kGreen, 0},
        CoverCase{"PictureOutsideTheOutputDrawsNothing",
                  [](Scene& s) { s.addChild(solidSprite(kBlue, {100, 100}, {480, -51})); }, {480, 0.5f}, kRed, 0},
        CoverCase{"CutOffStretchedPictureShowsItsPart",
                  [](Scene& s) { s.addChild(solidSprite(kBlue, {10, 10}, {0, 320}))->setScale(10.f); }, {49, 320},
                  kBlue, 0},
        CoverCase{"DimmingVeilOfOneColour",  // 20 * 170 / 255 + 255 * 85 / 255 in red
                  [](Scene& s) {
                      auto veil = solidSprite(rgb(20, 12, 30), {16, 16}, {480, 320});
                      veil->setScale(60.f);
                      veil->setOpacity(170);
                      s.addChild(std::move(veil));
                  },
                  {480, 320}, rgb(98, 8, 20), 1}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

TEST_F(RenderShortcuts, StretchedAndTintedPicturesKeepTheirTexelsWhereverTheyGo) {
    Sprite* sprite = nullptr;
    run([&](Scene& s) {
        auto c = Sprite::createWithTexture(checker());
        c->setScale(50.f);  // 100 x 100 around (200, 200)
        c->setPosition(200, 200);
        sprite = s.addChild(std::move(c));
    });
    EXPECT_EQ(at(175, 225), kRed);
    EXPECT_EQ(at(225, 225), kGreen);
    EXPECT_EQ(at(175, 175), kBlue);
    EXPECT_EQ(at(225, 175), kWhite);
    sprite->setPosition(600, 300);  // the same size elsewhere
    EXPECT_EQ(at(625, 275), kWhite);
    EXPECT_EQ(at(225, 175), kBlack);
    sprite->setColor({255, 0, 0});  // a new tint is a new copy
    EXPECT_EQ(at(625, 275), kRed);
    EXPECT_EQ(at(625, 325), kBlack);  // green under a red tint
    sprite->setPosition(-10, 300);     // cut off by the left edge
    EXPECT_EQ(at(5, 275), kRed);
    EXPECT_EQ(at(5, 325), kBlack);
    // Another picture of the same size and tint in its place is not mistaken for the first.
    sprite->setTexture(Texture::solid(2, 2, kBlue, ""));
    sprite->setColor({255, 255, 255});
    sprite->setPosition(600, 300);
    EXPECT_EQ(at(625, 275), kBlue);
}

TEST_F(RenderShortcuts, IncomingScenesPicturesAreUploadedBeforeItShows) {
    run([](Scene& s) { s.addChild(solidSprite(kRed, {960, 640}, {480, 320})); });
    auto next = Scene::create();
    const Texture* shown = next->addChild(solidSprite(kBlue, {960, 640}, {480, 320}))->getTexture().get();
    Sprite* hidden = next->addChild(solidSprite(kGreen, {100, 100}, {50, 50}));
    hidden->setVisible(false);
    const Texture* later = hidden->getTexture().get();
    director().setDrawEveryFrame(true);
    director().replaceScene(std::move(next), 1.f);
    te_.frames(3);  // within the first half of the fade: the outgoing scene shows
    ASSERT_TRUE(director().isTransitioning());
    EXPECT_NE(shown->rendererHandle(), nullptr);
    EXPECT_NE(later->rendererHandle(), nullptr);
    te_.frames(30);
    EXPECT_EQ(at(480, 320), kBlue);
    hidden->setVisible(true);
    EXPECT_EQ(at(50, 50), kGreen);
}

}  // namespace
