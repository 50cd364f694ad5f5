// Pixels of small scenes drawn offscreen: placement, colour and opacity, draw order, fades.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ExactFit.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"
#include "tests/support/OffscreenScene.h"

using namespace engine;
using namespace testing_support;

namespace {

// Reads pixels by design point and draws lazily: the first at() draws, and later ones read that
// same frame. A test that changes the scene or runs time after a read has to call draw() itself,
// or at() keeps answering from the old picture.
class RenderScene : public OffscreenScene {
protected:
    // Draws and returns the colour at a design point (the pixel whose area holds it).
    std::uint32_t at(float x, float y) {
        if (!drawn_) draw();
        const Size out = renderer_->outputSize();
        // The mapping goes through the output's real size, and the casts below round down to a
        // pixel: on a 960 x 640 output, x 249.5 reads column 249, the last one of a box that ends
        // at 250.
        const Vec2 px = ExactFit{Director::kDesignSize, out}.designToOutput({x, y});
        return frame_.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    // Kept apart from at() because a gtest ASSERT can only stand in a function that returns void.
    // When the read fails, it returns before drawn_ is set, so the next at() tries again.
    void draw() {
        director().drawNow();
        ASSERT_TRUE(renderer_->readFrame(frame_));
        drawn_ = true;
    }

    Image frame_;
    bool drawn_ = false;
};

TEST_F(RenderScene, SpriteCoversItsBoxAndNothingElse) {
    run([](Scene& s) { s.addChild(solidSprite(kRed, {100, 50}, {200, 300})); });  // x 150..250, y 275..325
    // Building and running the scene leaves frame_ empty; only draw() fills it. The sizes checked
    // after the first at() show that the read took a whole output.
    EXPECT_EQ(frame_.width, 0);
    EXPECT_EQ(at(200, 300), kRed);
    EXPECT_EQ(frame_.width, 960);
    EXPECT_EQ(frame_.height, 640);
    // Half a unit inside two opposite corners: these are the outermost pixels of the box, so a
    // picture shifted or shrunk by one pixel fails here.
    EXPECT_EQ(at(150.5f, 275.5f), kRed);
    EXPECT_EQ(at(249.5f, 324.5f), kRed);
    EXPECT_EQ(at(149.f, 300), kBlack);
    EXPECT_EQ(at(251.f, 300), kBlack);
    EXPECT_EQ(at(200, 274.f), kBlack);
    EXPECT_EQ(at(200, 326.f), kBlack);
}

TEST_F(RenderScene, AnchorAndRotationPlaceThePicture) {
    run([](Scene& s) {
        // With its anchor at the top-right, the sprite lies wholly to the left of and below its
        // position: 500 - 40 = 460 on both axes.
        s.addChild(solidSprite(kRed, {40, 40}, {500, 500}, {1.f, 1.f}));  // x, y 460..500
        // Anchored at its bottom-left, turned 90 degrees clockwise: its x axis points down.
        auto bar = solidSprite(kBlue, {100, 20}, {100, 300}, {0.f, 0.f});
        bar->setRotation(90.f);  // x 100..120, y 200..300
        s.addChild(std::move(bar));
        auto scaled = solidSprite(kWhite, {10, 10}, {800, 100});
        scaled->setScale(4.f, 2.f);  // x 780..820, y 90..110
        s.addChild(std::move(scaled));
    });
    EXPECT_EQ(at(480, 480), kRed);
    EXPECT_EQ(at(520, 520), kBlack);
    // Two points near the ends of the turned bar, 90 and 10 units along its length from the anchor
    // at y 300. The black point at y 190 lies just past its far end.
    EXPECT_EQ(at(110, 210), kBlue);
    EXPECT_EQ(at(110, 290), kBlue);
    EXPECT_EQ(at(150, 310), kBlack);  // where it would lie unturned
    EXPECT_EQ(at(110, 190), kBlack);
    EXPECT_EQ(at(782, 92), kWhite);
    EXPECT_EQ(at(818, 108), kWhite);
    EXPECT_EQ(at(800, 115), kBlack);
}

TEST_F(RenderScene, TurnedPicturesCoverTheirTurnedBox) {
    run([](Scene& s) {
        auto diamond = solidSprite(kRed, {100, 100}, {300, 300});
        diamond->setRotation(45.f);  // corners 70.7 from the centre along the axes
        s.addChild(std::move(diamond));
        s.addChild(solidSprite(kBlue, {100, 100}, {700, 300}));
        // White at opacity 128 over blue gives 128 in red and green and leaves blue at 255. Turned
        // by 30 degrees, the square reaches 30 * (cos 30 + sin 30) = 41 units up, so 45 above its
        // centre is plain blue again.
        auto faded = solidSprite(kWhite, {60, 60}, {700, 300});
        faded->setRotation(30.f);
        faded->setOpacity(128);
        s.addChild(std::move(faded));
        auto bar = solidSprite(kRed, {100, 20}, {500, 500});
        bar->setRotation(30.f);  // clockwise: its right end dips
        s.addChild(std::move(bar));
        auto cut = solidSprite(kRed, {80, 80}, {0, 0});  // mostly off the screen
        // Turned about a centre on the screen's corner, so about three quarters of it fall outside
        // the output; the part that is left must still be drawn in its place.
        cut->setRotation(20.f);
        s.addChild(std::move(cut));
    });
    EXPECT_EQ(at(300, 300), kRed);
    // 65 units from the centre: inside the diamond's 70.7 but outside the unturned box, which ends
    // at 350. The point (345, 345) is the reverse case: inside the box, but 45 + 45 = 90 is beyond
    // the diamond's edge.
    EXPECT_EQ(at(365, 300), kRed);
    EXPECT_EQ(at(300, 235), kRed);
    EXPECT_EQ(at(345, 345), kBlack);  // corner of the unturned box
    EXPECT_EQ(at(255, 255), kBlack);
    EXPECT_TRUE(near(at(700, 300), rgb(128, 128, 255))) << std::hex << at(700, 300);
    EXPECT_EQ(at(700, 345), kBlue);
    EXPECT_EQ(at(10, 10), kRed);
    // The bar's right half runs along (0.87, -0.5), so the offset (35, -20) lies on its middle
    // line. The offset (35, 20) would be on a bar turned the other way and must stay black.
    EXPECT_EQ(at(535, 480), kRed);
    EXPECT_EQ(at(535, 520), kBlack);
    EXPECT_EQ(at(465, 520), kRed);
}

TEST_F(RenderScene, FlipsMirrorThePicture) {
    // Left half red, right half blue.
    auto tex = Texture::solid(2, 1, kRed, "");
    // A copy of the bytes, so the edit below leaves tex as it was.
    auto px = tex->pixels();
    // Four bytes a texel in the order red, green, blue, alpha: bytes 4 to 7 are the second texel,
    // which becomes opaque blue.
    px[4] = 0, px[5] = 0, px[6] = 255, px[7] = 255;
    // Both sprites share this one picture, so the mirroring can only come from the sprite's own
    // flip.
    auto halves = std::make_shared<Texture>(2, 1, px, "halves");
    run([&](Scene& s) {
        auto plain = Sprite::createWithTexture(halves);
        // Stretches two texels over 200 units, 100 each. The points read later, 50 to either side
        // of the centre, are the texels' centres, as far as can be from where the two colours
        // meet.
        plain->setContentSize({200, 100});
        plain->setPosition(200, 200);
        s.addChild(std::move(plain));
        auto flipped = Sprite::createWithTexture(halves);
        flipped->setContentSize({200, 100});
        flipped->setPosition(600, 200);
        flipped->setFlippedX(true);
        s.addChild(std::move(flipped));
    });
    EXPECT_EQ(at(150, 200), kRed);
    EXPECT_EQ(at(250, 200), kBlue);
    EXPECT_EQ(at(550, 200), kBlue);
    EXPECT_EQ(at(650, 200), kRed);
}

TEST_F(RenderScene, OpacityAndColourCascade) {
    run([](Scene& s) {
        auto half = Node::create();  // cascading opacity is on by default
        // The child is fully opaque itself, so the grey of 128 read over black comes from the
        // parent's opacity alone.
        half->setOpacity(128);
        half->addChild(solidSprite(kWhite, {50, 50}, {100, 100}));
        s.addChild(std::move(half));

        auto tinted = solidSprite(kWhite, {50, 50}, {300, 100});
        // A tint multiplies channel by channel: white times green leaves only the green channel.
        tinted->setColor({0, 255, 0});
        s.addChild(std::move(tinted));

        auto redParent = Node::create();  // colour cascades only when asked
        redParent->setColor({255, 0, 0});
        redParent->setCascadeColorEnabled(true);
        redParent->addChild(solidSprite(kWhite, {50, 50}, {500, 100}));
        s.addChild(std::move(redParent));

        auto notCascading = Node::create();
        notCascading->setColor({255, 0, 0});
        notCascading->setOpacity(0);
        // With neither colour nor opacity passed down, the child stays plain white under a parent
        // that is red and wholly transparent.
        notCascading->setCascadeOpacityEnabled(false);
        notCascading->addChild(solidSprite(kWhite, {50, 50}, {700, 100}));
        s.addChild(std::move(notCascading));

        auto nested = Node::create();  // 128 * 128 / 255 = 64 over black
        nested->setOpacity(128);
        auto sprite = solidSprite(kWhite, {50, 50}, {100, 400});
        sprite->setOpacity(128);
        nested->addChild(std::move(sprite));
        s.addChild(std::move(nested));
    });
    EXPECT_TRUE(near(at(100, 100), rgb(128, 128, 128))) << std::hex << at(100, 100);
    EXPECT_EQ(at(300, 100), rgb(0, 255, 0));
    EXPECT_EQ(at(500, 100), kRed);
    EXPECT_EQ(at(700, 100), kWhite);
    EXPECT_TRUE(near(at(100, 400), rgb(64, 64, 64))) << std::hex << at(100, 400);
}

TEST_F(RenderScene, TranslucentPictureBlendsOverWhatIsBelow) {
    run([](Scene& s) {
        s.addChild(solidSprite(kBlue, {100, 100}, {200, 200}));
        // The constant is red, green, blue, alpha from the top byte down. Alpha 0x80 is 128 of
        // 255, so red gives 255 * 128 / 255 = 128 and the blue below keeps 255 * 127 / 255 = 127.
        s.addChild(solidSprite(0xff000080, {100, 100}, {200, 200}));  // straight alpha: half red
    });
    EXPECT_TRUE(near(at(200, 200), rgb(128, 0, 127))) << std::hex << at(200, 200);
}

// One row of the draw order table. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct OrderCase {
    const char* name;
    std::function<void(Scene&)> build;
    std::uint32_t expected;  // colour at (480, 320), where everything overlaps
};

// Each case gets a fresh fixture, so its first at() draws the scene that was just built.
class RenderOrder : public RenderScene, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RenderOrder, TopColourAtTheOverlap) {
    run(GetParam().build);
    EXPECT_EQ(at(480, 320), GetParam().expected) << std::hex << at(480, 320);
}

// At namespace scope so that the builders below, which capture nothing, can still use it.
const Vec2 kMid{480, 320};
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderOrder,
    ::testing::Values(
        OrderCase{"LaterSiblingOnTop",
                  [](Scene& s) {
                      // Equal local z: the order of adding decides, and the later one covers the
                      // earlier.
                      s.addChild(solidSprite(kRed, {50, 50}, kMid));
                      s.addChild(solidSprite(kBlue, {50, 50}, kMid));
                  },
                  kBlue},
        OrderCase{"HigherLocalZOnTop",
                  [](Scene& s) {
                      // Added first, yet on top: local z 1 outranks 0 whatever the order of
                      // adding.
                      s.addChild(solidSprite(kRed, {50, 50}, kMid), 1);
                      s.addChild(solidSprite(kBlue, {50, 50}, kMid), 0);
                  },
                  kRed},
        OrderCase{"NegativeChildBehindParent",
                  [](Scene& s) {
                      auto parent = solidSprite(kRed, {50, 50}, kMid);
                      // A child's position counts from its parent's bottom-left corner, so {25,
                      // 25} is the middle of the 50-unit parent and both pictures cover the point
                      // that is read. A negative local z draws the child before its parent.
                      parent->addChild(solidSprite(kBlue, {50, 50}, {25, 25}), -1);
                      s.addChild(std::move(parent));
                  },
                  kRed},
        OrderCase{"ChildInFrontOfParent",
                  [](Scene& s) {
                      auto parent = solidSprite(kRed, {50, 50}, kMid);
                      // Zero already belongs to the children drawn after the parent; only negative
                      // values go behind it.
                      parent->addChild(solidSprite(kBlue, {50, 50}, {25, 25}), 0);
                      s.addChild(std::move(parent));
                  },
                  kBlue},
        OrderCase{"GlobalZLiftsADeepNodeOverLaterSiblings",
                  [](Scene& s) {
                      auto holder = Node::create();
                      auto lifted = solidSprite(kRed, {50, 50}, kMid);
                      // Global z is compared before anything in the tree: 1 beats the sibling's 0,
                      // although that sibling has local z 10 and comes later.
                      lifted->setGlobalZOrder(1.f);
                      holder->addChild(std::move(lifted));
                      s.addChild(std::move(holder));
                      s.addChild(solidSprite(kBlue, {50, 50}, kMid), 10);
                  },
                  kRed},
        OrderCase{"AGlobalZOfZeroTakesTheParents",
                  [](Scene& s) {
                      auto panel = Node::create();  // a container: draws nothing itself
                      panel->setGlobalZOrder(3.f);
                      // The sprite's own global z is left at 0, so it takes the panel's 3 and goes
                      // over the sibling, whose local z of 33 counts only among equal global
                      // values.
                      panel->addChild(solidSprite(kRed, {50, 50}, kMid));
                      s.addChild(std::move(panel));
                      s.addChild(solidSprite(kBlue, {50, 50}, kMid), 33);
                  },
                  kRed},
        OrderCase{"EqualGlobalZKeepsTreeOrder",
                  [](Scene& s) {
                      auto a = solidSprite(kRed, {50, 50}, kMid);
                      a->setGlobalZOrder(2.f);
                      auto b = solidSprite(kBlue, {50, 50}, kMid);
                      b->setGlobalZOrder(2.f);
                      // Added first but drawn last: both have global z 2, so the tree's order
                      // decides, and there local z 5 comes after 1.
                      s.addChild(std::move(b), 5);
                      s.addChild(std::move(a), 1);
                  },
                  kBlue},
        OrderCase{"NegativeGlobalZGoesUnderEverything",
                  [](Scene& s) {
                      s.addChild(solidSprite(kRed, {50, 50}, kMid));
                      auto under = solidSprite(kBlue, {50, 50}, kMid);
                      // Below the default of 0, so it is drawn before the red sprite in spite of
                      // its later place and its local z of 3.
                      under->setGlobalZOrder(-1.f);
                      s.addChild(std::move(under), 3);
                  },
                  kRed},
        OrderCase{"InvisibleParentHidesItsSubtree",
                  [](Scene& s) {
                      s.addChild(solidSprite(kRed, {50, 50}, kMid));
                      auto hidden = Node::create();
                      hidden->setVisible(false);
                      auto child = solidSprite(kBlue, {50, 50}, kMid);
                      child->setGlobalZOrder(5.f);  // not even global z brings it back
                      hidden->addChild(std::move(child));
                      s.addChild(std::move(hidden));
                  },
                  kRed},
        OrderCase{"TransparentParentStillDrawsItsChildren",
                  [](Scene& s) {
                      auto parent = solidSprite(kRed, {50, 50}, kMid);
                      parent->setOpacity(0);
                      // Without this the parent's opacity of 0 would pass down and the white child
                      // would vanish too.
                      parent->setCascadeOpacityEnabled(false);
                      // Gives the parent a child on each side of it in the draw order. This one is
                      // 10 units wide at the parent's corner, x 450 to 460, and does not reach the
                      // point that is read.
                      parent->addChild(solidSprite(kBlue, {10, 10}, {0, 0}), -1);
                      parent->addChild(solidSprite(kWhite, {50, 50}, {25, 25}));
                      s.addChild(std::move(parent));
                  },
                  kWhite}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(RenderScene, FadeShowsOutgoingThenIncomingUnderTheVeil) {
    run([](Scene& s) { s.addChild(solidSprite(kRed, {960, 640}, {480, 320})); });
    auto next = Scene::create();
    next->addChild(solidSprite(kBlue, {960, 640}, {480, 320}));
    // One second for the whole fade: half for the outgoing scene to darken, half for the incoming
    // one to appear.
    director().replaceScene(std::move(next), 1.f);
    te_.frames(1);  // the fade begins at the end of this frame
    ASSERT_TRUE(director().isTransitioning());

    struct Step {
        int frames;  // frames run since the fade began, 1/30 s each
        std::uint32_t colour;
    };
    // Veil k = elapsed / 0.5 going in, (1 - elapsed) / 0.5 coming out.
    const Step steps[] = {
        {0, kRed},                   // not darkened yet
        {6, rgb(153, 0, 0)},         // 0.2 s: 40 % veil over the outgoing scene
        {15, kBlack},                // half-time: all veil
        {24, rgb(0, 0, 153)},        // 0.8 s: incoming scene, 40 % veil
    };
    int ran = 0;
    for (const Step& step : steps) {
        // The table counts frames from the start of the fade, so only the difference is run: 6,
        // then 9, then 9 more.
        te_.frames(step.frames - ran);
        ran = step.frames;
        // Needed at each step: at() alone would go on reading the first frame drawn.
        draw();
        // The veil scales the colour by what it leaves: 255 * 0.6 = 153 at 40 %. The tolerance of
        // 3 takes up rounding in time and blending.
        EXPECT_TRUE(near(at(480, 320), step.colour, 3)) << "after " << step.frames << " frames: " << std::hex << at(480, 320);
    }
    // Brings the count to 34 frames, about 1.13 s, past the end of the one-second fade.
    te_.frames(10);
    EXPECT_FALSE(director().isTransitioning());
    draw();
    EXPECT_EQ(at(480, 320), kBlue);
}

TEST_F(RenderScene, StatisticsOverlayOnlyWhenAsked) {
    // An empty scene, so a lit pixel can only come from the overlay. The first read lies within
    // the area counted below and shows it black beforehand.
    run([](Scene&) {});
    EXPECT_EQ(at(20, 20), kBlack);
    director().setDisplayStats(true);
    draw();
    int lit = 0;
    // Image rows count from the top, so rows 600 to 639 are the bottom 40 of the screen. Counting
    // lit pixels, not comparing them, keeps the test free of the text's wording and shapes.
    for (int y = 600; y < 640; ++y)
        for (int x = 0; x < 150; ++x) lit += frame_.pixel(x, y) != kBlack;
    EXPECT_GT(lit, 100);
}

TEST(RenderExactFit, DesignAreaStretchesOverAnyOutput) {
    // A sprite over the design area's left half, bottom quarter (x 0..480, y 0..160), and a
    // lower one to its right (x 480..960, y 0..80).
    struct Case {
        int width, height;
    };
    // The design's own size, a narrower and a much wider shape, and an odd size where edges fall
    // inside pixels: half of 333 is 166.5.
    for (Case c : {Case{960, 640}, Case{480, 640}, Case{1920, 480}, Case{333, 777}}) {
        testing_support::TestEngine te;
        // Declared after the engine and so destroyed before it, while the director it was made for
        // still exists.
        auto renderer = SdlRenderer::createOffscreen(te.engine().director(), c.width, c.height);
        ASSERT_TRUE(renderer);
        auto scene = Scene::create();
        scene->addChild(solidSprite(kRed, {480, 160}, {0, 0}, {0, 0}));
        scene->addChild(solidSprite(kBlue, {480, 80}, {480, 0}, {0, 0}));  // its neighbour
        te.engine().director().runWithScene(std::move(scene));
        renderer->drawFrame();
        Image img;
        ASSERT_TRUE(renderer->readFrame(img));
        ASSERT_EQ(img.width, c.width);
        ASSERT_EQ(img.height, c.height);
        // Pixel positions are worked out from the output's size alone, not through ExactFit, so a
        // mistake in that mapping cannot hide itself.
        const int w = c.width, h = c.height;
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        EXPECT_EQ(img.pixel(0, h - 1), kRed);                  // bottom-left corner
        // At 960 x 640 this is column 478, row 481: the red box fills columns 0 to 479 and rows
        // 480 to 639.
        EXPECT_EQ(img.pixel(w / 2 - 2, h - h / 4 + 1), kRed);  // just inside the top-right corner
        // Right of the red box and two rows above the blue one: at 960 x 640 row 558, where blue
        // starts at row 560.
        EXPECT_EQ(img.pixel(w / 2 + 2, h - h / 8 - 2), kBlack);
        int gaps = 0;  // neighbours meet without a seam, out to the last column and row
        // The bottom row crosses both sprites, so a black pixel in it is either a seam between
        // them or an edge left bare.
        for (int x = 0; x < w; ++x) gaps += img.pixel(x, h - 1) == kBlack;
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(img.pixel(0, h - h / 4 - 2), kBlack);
        EXPECT_EQ(img.pixel(w - 1, 0), kBlack);
    }
}

TEST(RenderTextures, PicturesOutliveOrPrecedeTheirRenderers) {
    testing_support::TestEngine te;
    auto shared = Texture::solid(8, 8, kRed, "shared");
    auto scene = Scene::create();
    scene->addChild(Sprite::createWithTexture(shared))->setPosition(480, 320);
    te.engine().director().runWithScene(std::move(scene));
    // Both renderers end with each round while the picture lives on, so the next round meets a
    // picture whose earlier copies are gone.
    for (int round = 0; round < 3; ++round) {  // each renderer makes its own copy
        auto a = SdlRenderer::createOffscreen(te.engine().director());
        auto b = SdlRenderer::createOffscreen(te.engine().director());
        a->drawFrame();
        // Drawn after the other renderer has used the same picture. An SDL texture belongs to the
        // renderer that made it, so this one needs its own, and the pixel is read from here.
        b->drawFrame();
        Image img;
        ASSERT_TRUE(b->readFrame(img));
        EXPECT_EQ(img.pixel(480, 320), kRed);
    }
    auto r = SdlRenderer::createOffscreen(te.engine().director());
    {
        auto shortLived = Texture::solid(4, 4, kBlue, "");
        Vertex v[3] = {{{0, 0}, {0, 0}, {}}, {{10, 0}, {1, 0}, {}}, {{0, 10}, {0, 1}, {}}};
        // Drawn directly, without a node, so that nothing else keeps the picture alive after this
        // block.
        r->drawTriangles(shortLived.get(), v, 3);
    }  // the picture goes first: its copy is freed, the renderer lives on
    r->drawFrame();
    r.reset();
    // The handle outlives the renderer it came from, so it is only compared with null here and
    // must not be used.
    EXPECT_NE(shared->rendererHandle(), nullptr);  // stale copies are ignored, never freed twice
}

}  // namespace
