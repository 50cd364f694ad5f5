// Frame animations on sprites, with tiny pictures written for the test.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture.h"
#include "tests/engine/ActionsTestFixture.h"

using namespace engine;

namespace {

// Tells by width or file name which picture a sprite shows. The engine is stepped in whole frames
// of 1/30 s, so a delay of 0.1 s lasts three frames; the frame counts in the tests rest on that.
class ActionsAnimate : public ActionsFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, since te_ and scene_ used below are inherited.
        ActionsFixture::SetUp();
        // Lets the bare names given to Sprite::create and addSpriteFrameWithFile resolve to the
        // files written next.
        te_.engine().files().addSearchPath(te_.writableDir().string());
        // frame0.png .. frame4.png, each a different size so the picture shown can be told.
        for (int i = 0; i < 5; ++i) writePng("frame" + std::to_string(i) + ".png", 2 + i, 3);
        writePng("still.png", 40, 30);
        sprite_ = scene_->addChild(Sprite::create("still.png"));
    }

    // Returns void because the ASSERT macros leave a function with a plain return.
    void writePng(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        ASSERT_EQ(IMG_SavePNG(s, (te_.writableDir() / name).string().c_str()), 0);
        SDL_FreeSurface(s);
    }

    // The delay is per picture and the loop count plays the whole list again, so the length is
    // pictures * delay * loops: two pictures at 0.2 s with 3 loops take 1.2 s. An empty list gives
    // an animation of no length.
    static Animation frames(std::vector<int> indices, double delay, unsigned loops = 1) {
        Animation a;
        for (int i : indices) a.addSpriteFrameWithFile("frame" + std::to_string(i) + ".png");
        a.setDelayPerUnit(delay);
        a.setLoops(loops);
        return a;
    }

    // Width of the picture shown: frame i is 2 + i wide.
    int shownWidth() const { return sprite_->getTexture() ? sprite_->getTexture()->width() : -1; }

    // Belongs to the scene it was added to; kept here only to look at it.
    Sprite* sprite_ = nullptr;
};

TEST_F(ActionsAnimate, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    sprite_->runAction(Animate::create(frames({1, 2, 3, 4}, 0.1)));
    std::vector<std::string> shown;
    for (int f = 0; f < 20; ++f) {
        // The name is read after the step, so entry f shows the state at (f + 1) / 30 s: entry 2
        // is at 0.1 s and already holds the second picture.
        te_.frames(1);
        shown.push_back(sprite_->getFileName());
    }
    // Picture k (from 0) shows from k * 0.1 s on: on frames 1-2, 3-5, 6-8, then from 9 on.
    const std::vector<std::string> expected{
        "frame1.png", "frame1.png", "frame2.png", "frame2.png", "frame2.png", "frame3.png", "frame3.png",
        "frame3.png", "frame4.png", "frame4.png", "frame4.png", "frame4.png", "frame4.png", "frame4.png",
        "frame4.png", "frame4.png", "frame4.png", "frame4.png", "frame4.png", "frame4.png"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shownWidth(), 6);
    EXPECT_EQ(sprite_->getContentSize(), Size(40.f, 30.f));  // frames stretch into the frame
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsAnimate, RepeatedAnimationCyclesFrameExactly) {
    // Like the butterflies: frames played over and over, endless in practice.
    sprite_->runAction(Repeat::create(Animate::create(frames({0, 1, 2}, 0.1)), 4294967295u));
    std::vector<int> widths;
    for (int f = 0; f < 27 * 4; ++f) {
        te_.frames(1);
        // Frames 1, 4, 7 and so on lie one frame past each change of picture, so rounding at the
        // change itself cannot matter. The 36 samples cover 12 rounds.
        if (f % 3 == 0) widths.push_back(shownWidth());
    }
    for (std::size_t k = 0; k < widths.size(); ++k) EXPECT_EQ(widths[k], 2 + int(k % 3)) << "slot " << k;
    EXPECT_EQ(running(), 1u);
}

TEST_F(ActionsAnimate, OwnLoopCountPlaysTheListAgain) {
    sprite_->runAction(Animate::create(frames({3, 0}, 0.2, 3)));  // 1.2 s
    std::vector<int> widths;
    for (int f = 0; f < 36; ++f) {
        te_.frames(1);
        // Each picture lasts six frames, so this takes one sample from each of the 3 * 2 slots.
        if (f % 6 == 0) widths.push_back(shownWidth());
    }
    EXPECT_EQ(widths, (std::vector<int>{5, 2, 5, 2, 5, 2}));
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(shownWidth(), 2);
}

TEST_F(ActionsAnimate, ReverseOrderAndSingleFrame) {
    sprite_->runAction(Sequence::create(Animate::create(frames({4, 3, 2, 1, 0}, 0.1)),
                                        Animate::create(frames({3}, 0.1))));
    // 14 frames are 0.467 s, inside the fifth picture, which began at 0.4 s.
    te_.frames(14);
    EXPECT_EQ(sprite_->getFileName(), "frame0.png");
    // At 0.5 s the first animation ends and the second shows its picture within the same step,
    // with no frame between them.
    te_.frames(1);
    EXPECT_EQ(sprite_->getFileName(), "frame3.png");
    te_.frames(10);
    EXPECT_EQ(sprite_->getFileName(), "frame3.png");
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsAnimate, AnEmptyAnimationDoesNothingAndEnds) {
    int after = 0;
    // The animation has no length, so the sequence reaches the callback in its very first step.
    sprite_->runAction(Sequence::create(Animate::create(frames({}, 0.1)), CallFunc::create([&] { ++after; })));
    te_.frames(1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(sprite_->getFileName(), "still.png");
    // Endlessly repeated, it still leaves the sprite alone (and the frame short).
    sprite_->runAction(Repeat::create(Animate::create(frames({}, 0.1)), 4294967295u));
    te_.frames(3);
    EXPECT_EQ(sprite_->getFileName(), "still.png");
}

TEST_F(ActionsAnimate, MissingFramesAndNonSpriteTargetsAreHarmless) {
    Animation a;
    a.addSpriteFrameWithFile("nothere1.png");
    a.addSpriteFrameWithFile("frame2.png");
    a.setDelayPerUnit(0.1);
    sprite_->runAction(Animate::create(a));
    node_->runAction(Animate::create(a));
    te_.frames(2);
    // The picture of the first slot cannot be loaded, so the sprite has no texture rather than
    // keeping still.png.
    EXPECT_EQ(sprite_->getTexture(), nullptr);
    te_.frames(4);
    // After six frames, 0.2 s, the second slot has shown frame2.png, 2 + 2 wide.
    EXPECT_EQ(shownWidth(), 4);
    EXPECT_EQ(running(), 0u);
}

}  // namespace
