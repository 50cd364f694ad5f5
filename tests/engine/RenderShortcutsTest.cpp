// What the software renderer leaves out, fills or prepares instead of blending every picture
// in full must look as if it had: covered and cut-off pictures, one-colour veils, stretched
// and tinted pictures, the see-through parts of big pictures, and the pictures of a scene
// coming in uploaded before it shows.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/ShowingParts.h"
#include "engine/textures/Texture.h"
#include "tests/support/OffscreenScene.h"

using namespace engine;
using namespace testing_support;

namespace {

// Four texels: red, green on top; blue, white below.
std::shared_ptr<Texture> checker() {
    const std::uint32_t px[4] = {kRed, kGreen, kBlue, kWhite};
    std::vector<std::uint8_t> rgba;
    // Takes each colour's bytes from the top down, which gives red, green, blue, alpha: 0xff000080
    // would become ff, 00, 00, 80.
    for (std::uint32_t p : px)
        for (int shift = 24; shift >= 0; shift -= 8) rgba.push_back(static_cast<std::uint8_t>(p >> shift));
    return std::make_shared<Texture>(2, 2, std::move(rgba), "checker");
}

// Unlike a fixture that keeps its frame, this one draws anew at each read, so a test can move or
// tint a sprite between two reads and see the change at once.
class RenderShortcuts : public OffscreenScene {
protected:
    // The colour at a design point (origin bottom-left) of a frame drawn now.
    std::uint32_t at(float x, float y) {
        director().drawNow();
        Image frame;
        // An EXPECT, because a function that returns a value cannot hold an ASSERT.
        EXPECT_TRUE(renderer_->readFrame(frame));
        // Takes the output to be 960 x 640, one pixel to a design unit, and turns y over: 0.5
        // becomes row 639, the lowest. A y of exactly 0 would give row 640, outside the picture,
        // so points have to lie above it.
        return frame.pixel(static_cast<int>(x), static_cast<int>(640.f - y));
    }
};

struct CoverCase {
    const char* name;
    // Runs last, after the red and green pictures, so what it adds lies over both.
    std::function<void(Scene&)> top;  // added over a red picture of the whole output
    // In design units. For example {0.5, 320} reads column 0, the one column left bare by a cover
    // 959 wide that is centred on 480.5 and so spans 1 to 960.
    Vec2 point;
    std::uint32_t expected;
    // Largest difference accepted: 0 where a colour must come through untouched, 1 or 2 where
    // blending rounds.
    int tolerance;
};

class RenderCover : public RenderShortcuts, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(RenderCover, WhatShowsUnderAndOverAPictureOfTheWholeOutput) {
    run([](Scene& s) {
        s.addChild(solidSprite(kRed, {960, 640}, {480, 320}));
        // Marks the bottom-left corner, so a read there tells which layer came through. A half
        // see-through blue cover gives 127 green and 128 blue; a cover turned by 10 degrees misses
        // (2, 2) and leaves plain green.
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
                      // Half see-through white over the blue cover gives 128, 128, 255. Green or
                      // red in the result would mean that the cover did not hide what lies under
                      // it.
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
                      // 16 * 60 = 960 each way: the full width, and 160 units too much above and
                      // below, so the veil covers the whole output while partly lying outside it.
                      veil->setScale(60.f);
                      veil->setOpacity(170);
                      s.addChild(std::move(veil));
                  },
                  {480, 320}, rgb(98, 8, 20), 1}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

TEST_F(RenderShortcuts, StretchedAndTintedPicturesKeepTheirTexelsWhereverTheyGo) {
    // The scene owns the sprite; this pointer stays good for as long as the sprite is in it.
    Sprite* sprite = nullptr;
    run([&](Scene& s) {
        auto c = Sprite::createWithTexture(checker());
        c->setScale(50.f);  // 100 x 100 around (200, 200)
        c->setPosition(200, 200);
        sprite = s.addChild(std::move(c));
    });
    // Each texel is 50 units wide, so the four points, 25 from the centre each way, are the
    // texels' centres.
    EXPECT_EQ(at(175, 225), kRed);
    EXPECT_EQ(at(225, 225), kGreen);
    EXPECT_EQ(at(175, 175), kBlue);
    EXPECT_EQ(at(225, 175), kWhite);
    sprite->setPosition(600, 300);  // the same size elsewhere
    // The white texel again: the picture moved by (400, 100), and (225, 175) went with it. The old
    // place must be black, with nothing left behind.
    EXPECT_EQ(at(625, 275), kWhite);
    EXPECT_EQ(at(225, 175), kBlack);
    // The tint multiplies each texel: white becomes red, and green has no red in it and becomes
    // black.
    sprite->setColor({255, 0, 0});  // a new tint is a new copy
    EXPECT_EQ(at(625, 275), kRed);
    EXPECT_EQ(at(625, 325), kBlack);  // green under a red tint
    sprite->setPosition(-10, 300);     // cut off by the left edge
    // The picture now spans x -60 to 40, its right column starting at -10. So this is the white
    // texel under the red tint, and the one above it is the green.
    EXPECT_EQ(at(5, 275), kRed);
    EXPECT_EQ(at(5, 325), kBlack);
    // Another picture of the same size and tint in its place is not mistaken for the first.
    sprite->setTexture(Texture::solid(2, 2, kBlue, ""));
    // Back to the tint the checker had at (600, 300), with the same size and the same place: only
    // the picture itself tells this copy from that one.
    sprite->setColor({255, 255, 255});
    sprite->setPosition(600, 300);
    EXPECT_EQ(at(625, 275), kBlue);
}

// Mirrored, turned and slightly skewed pictures are copied as rectangles: each texel still
// shows where the picture's own transform puts it.
struct CopyCase {
    const char* name;
    // Gets both nodes, because a skew needs the parent's scale as well as the picture's turn.
    std::function<void(Node& parent, Sprite& picture)> place;
};

class RenderRectangleCopy : public RenderShortcuts, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(RenderRectangleCopy, EveryTexelShowsWhereItsTransformPutsIt) {
    Sprite* picture = nullptr;
    run([&](Scene& s) {
        Node* parent = s.addChild(Node::create());
        parent->setPosition(480, 320);
        auto c = Sprite::createWithTexture(checker());
        c->setScale(60.f);  // 120 x 120 around the parent's origin
        picture = parent->addChild(std::move(c));
        // Called after the scale of 60 is set, so a case can replace it on one axis and keep it on
        // the other.
        GetParam().place(*parent, *picture);
    });
    const std::uint32_t texels[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};  // rows top to bottom
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            // The texel's centre in the picture's own space (origin bottom-left, 2 x 2).
            const float x = picture->isFlippedX() ? 1.5f - column : 0.5f + column;
            // A flip turns the picture over inside its box and leaves the node's transform alone,
            // so it is worked in by hand here; a negative scale is already part of the transform.
            // Flipped across, column 0 sits at x 1.5, which lands at 480 + 0.5 * 60 = 510.
            const float y = picture->isFlippedY() ? 0.5f + row : 1.5f - row;
            const Vec2 p = picture->convertToWorldSpace({x, y});
            // Texel centres lie about 30 units from the nearest edge, so rounding by a pixel does
            // no harm, while a picture mirrored or turned the wrong way shows another colour.
            EXPECT_EQ(at(p.x, p.y), texels[row][column]) << GetParam().name << " texel " << row << "," << column;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderRectangleCopy,
    ::testing::Values(CopyCase{"FlippedAcross", [](Node&, Sprite& p) { p.setFlippedX(true); }},
                      CopyCase{"FlippedUpsideDown", [](Node&, Sprite& p) { p.setFlippedY(true); }},
                      CopyCase{"MirroredByItsScale", [](Node&, Sprite& p) { p.setScaleX(-60.f); }},
                      CopyCase{"TurnedAndFlipped",
                               [](Node&, Sprite& p) {
                                   p.setRotation(30.f);
                                   p.setFlippedX(true);
                               }},
                      CopyCase{"TurnedAndMirroredByItsScale",
                               [](Node&, Sprite& p) {
                                   p.setRotation(-70.f);
                                   // Mirrors along the picture's own axis, which the turn has
                                   // already tilted away from the screen's.
                                   p.setScaleY(-60.f);
                               }},
                      // Turned inside an unevenly scaled parent: a parallelogram a hair from a
                      // rectangle (its corner's cosine about 0.03).
                      CopyCase{"SlightlySkewed",
                               [](Node& parent, Sprite& p) {
                                   // The parent stretches the picture after its turn, so the sides
                                   // no longer meet at right angles. Without the turn it would
                                   // only become wider.
                                   parent.setScaleX(1.04f);
                                   p.setRotation(-25.f);
                               }}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// A 320 x 320 frame, 40 texels wide, of half see-through texels of every alpha, around a
// see-through middle, as 0xAARRGGBB words.
std::vector<std::uint32_t> framePicture() {
    // Starts wholly clear, and the middle stays so. Each frame texel takes its value from its own
    // x and y, so a part copied from the wrong place does not match.
    std::vector<std::uint32_t> argb(320 * 320, 0);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
            if (x < 40 || x >= 280 || y < 40 || y >= 280)
                argb[static_cast<std::size_t>(y) * 320 + x] =
                    static_cast<std::uint32_t>((x * 3 + y) & 0xff) << 24 | static_cast<std::uint32_t>(x) << 16 |
                    static_cast<std::uint32_t>(y) << 8 | 0x40u;
    return argb;
}

TEST(RenderShowingParts, BigPictureWithAClearMiddleIsItsFrame) {
    const std::vector<std::uint32_t> frame = framePicture();
    // Gives no parts at all when the picture is to be drawn whole, so the result has to be checked
    // before it is used.
    const auto parts = findShowingParts(frame.data(), 320, 320);
    ASSERT_TRUE(parts);
    // Counts how often each texel is taken, which shows overlaps as well as gaps. An overlap
    // matters because a half see-through texel blended twice comes out too strong.
    std::vector<int> covered(320 * 320, 0);
    for (const TexelRect& p : *parts)
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x) ++covered[static_cast<std::size_t>(y) * 320 + x];
    long area = 0;
    for (std::size_t i = 0; i < covered.size(); ++i) {
        EXPECT_LE(covered[i], 1) << "texel " << i << " drawn twice";
        // True from alpha 1 upwards. A texel of alpha 0 may be taken or left out, even within the
        // frame, such as the one at (0, 0).
        if (frame[i] >= 0x01000000u) {
            EXPECT_EQ(covered[i], 1) << "texel " << i << " left out";
        }
        area += covered[i];
    }
    // The frame itself has 320 * 320 - 240 * 240 = 44800 texels and the limit is 76800: the parts
    // may take in some clear texels, but not the whole middle.
    EXPECT_LT(area, 320 * 320 * 3 / 4);
    // Small, or mostly showing: drawn whole.
    EXPECT_FALSE(findShowingParts(frame.data(), 200, 200));
    // Opaque but for one clear texel: leaving that out would save next to nothing, so no parts are
    // expected.
    std::vector<std::uint32_t> board(320 * 320, 0xff102030u);
    board[0] = 0;
    EXPECT_FALSE(findShowingParts(board.data(), 320, 320));
}

// Draws a part of its picture at its size, its top-left at a design point.
class PicturePart final : public Node {
public:
    PicturePart(std::shared_ptr<Texture> picture, Rect part, Vec2 topLeft)
        : picture_(std::move(picture)), part_(part), topLeft_(topLeft) {}
    void draw(RenderContext& ctx, const AffineTransform& transform) override {
        // The box is placed by its bottom-left corner with y upwards, so the height comes off the
        // top: a part 320 high with its top at 480 starts at 160.
        const AffineTransform at = transform * AffineTransform{1.f, 0.f, 0.f, 1.f, topLeft_.x, topLeft_.y - part_.size.height};
        // The box has the part's own size, so one texel covers one design unit, and white leaves
        // the colours untinted.
        ctx.drawTexture(*picture_, at, part_.size, {255, 255, 255, 255}, part_);
    }

private:
    std::shared_ptr<Texture> picture_;
    Rect part_;
    Vec2 topLeft_;
};

TEST_F(RenderShortcuts, PictureWithAClearMiddleLooksAsIfCopiedWhole) {
    std::vector<std::uint32_t> argb = framePicture();
    std::vector<std::uint8_t> rgba;
    // The same texels in the two layouts needed: 0xAARRGGBB words for SDL's copy, and red, green,
    // blue, alpha bytes for the engine's picture.
    for (std::uint32_t p : argb)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                 static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    auto picture = std::make_shared<Texture>(320, 320, std::move(rgba), "frame");
    // SDL's own copy of the whole picture part at the same place, over the same background.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    // Draws straight into the surface, which therefore has to outlive it.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* whole = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 320, 320);
    SDL_UpdateTexture(whole, nullptr, argb.data(), 320 * 4);
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
    // A background with three different channels, so blending with the wrong weight shows in the
    // colour. The SDL side is cleared to the same colour before each copy.
    Scene* scene = run([](Scene& s) { s.addChild(solidSprite(rgb(200, 100, 50), {960, 640}, {480, 320})); });
    Node* drawer = nullptr;
    struct Case {
        Rect part;
        Vec2 topLeft;  // design space
    };
    for (const Case& c : {Case{{0, 0, 320, 320}, {320, 480}}, Case{{0, 0, 320, 320}, {-60, 700}},
                          Case{{0, 0, 320, 320}, {800, 100}}, Case{{30, 20, 250, 270}, {400, 400}},
                          Case{{50, 45, 240, 100}, {-20, 300}}}) {
        // One part on the screen at a time. The scene owned the node, so the pointer is not used
        // again before the next line replaces it.
        if (drawer) drawer->removeFromParent();
        drawer = scene->addChild(std::make_unique<PicturePart>(picture, c.part, c.topLeft));
        director().drawNow();
        Image drawn;
        ASSERT_TRUE(renderer_->readFrame(drawn));
        SDL_SetRenderDrawColor(sdl, 200, 100, 50, 255);
        SDL_RenderClear(sdl);
        const SDL_Rect from{static_cast<int>(c.part.minX()), static_cast<int>(c.part.minY()),
                            static_cast<int>(c.part.size.width), static_cast<int>(c.part.size.height)};
        // SDL counts y from the top: a design top of 480 becomes row 160. The top-left {-60, 700}
        // becomes (-60, -60), cut off at the left and top, and {800, 100} runs over the right and
        // bottom edges.
        const SDL_Rect to{static_cast<int>(c.topLeft.x), 640 - static_cast<int>(c.topLeft.y), from.w, from.h};
        SDL_RenderCopy(sdl, whole, &from, &to);
        Image expected;
        expected.width = 960;
        expected.height = 640;
        expected.rgba.resize(960 * 640 * 4);
        // RGBA32 means red, green, blue, alpha in byte order on any machine, the layout that
        // Image's pixels are read in.
        ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, expected.rgba.data(), 960 * 4), 0);
        int differing = 0;
        // The lowest byte is alpha; setting it on both sides leaves only the colours to compare.
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) differing += (drawn.pixel(x, y) | 0xff) != (expected.pixel(x, y) | 0xff);
        // No tolerance: drawing by parts must give the very same pixels as one whole copy, blended
        // edges included.
        EXPECT_EQ(differing, 0) << "part at " << c.part.minX() << "," << c.part.minY() << " drawn at " << c.topLeft.x
                                << "," << c.topLeft.y;
    }
    // In this order: the texture belongs to the renderer, and the renderer draws into the surface.
    SDL_DestroyTexture(whole);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(RenderShortcuts, IncomingScenesPicturesAreUploadedBeforeItShows) {
    run([](Scene& s) { s.addChild(solidSprite(kRed, {960, 640}, {480, 320})); });
    auto next = Scene::create();
    // Taken before the scene is moved into the director; the sprites in it go on holding their
    // pictures, so both pointers stay good.
    const Texture* shown = next->addChild(solidSprite(kBlue, {960, 640}, {480, 320}))->getTexture().get();
    Sprite* hidden = next->addChild(solidSprite(kGreen, {100, 100}, {50, 50}));
    // A hidden sprite is not drawn, so a handle on its picture can only come from the upload made
    // ahead of time.
    hidden->setVisible(false);
    const Texture* later = hidden->getTexture().get();
    director().setDrawEveryFrame(true);
    director().replaceScene(std::move(next), 1.f);
    // At most 0.1 s into a fade of one second, whose incoming scene first shows at 0.5 s.
    te_.frames(3);  // within the first half of the fade: the outgoing scene shows
    ASSERT_TRUE(director().isTransitioning());
    EXPECT_NE(shown->rendererHandle(), nullptr);
    EXPECT_NE(later->rendererHandle(), nullptr);
    // 33 frames in all, about 1.1 s, so the fade is over and the new scene stands alone.
    te_.frames(30);
    EXPECT_EQ(at(480, 320), kBlue);
    // The picture uploaded while hidden must now draw properly: green in the corner, over the
    // blue.
    hidden->setVisible(true);
    EXPECT_EQ(at(50, 50), kGreen);
}

}  // namespace
