// The bottom of a frame that repeats the last one is copied back instead of drawn: the
// frame must be exactly what a renderer drawing it afresh makes, whatever changed under or
// over a dialog, and the copy must be taken again as soon as anything under it changes.

#include <gtest/gtest.h>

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

// A picture with see-through and half see-through texels, `w` x `h`.
std::shared_ptr<Texture> patterned(int w, int h, std::uint8_t seed) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = (x * 7 + y * 13 + seed) & 0xff;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v), seed,
                                     static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : v | 0x40)});
        }
    return std::make_shared<Texture>(w, h, std::move(rgba), "patterned");
}

struct Stage {
    Sprite* back = nullptr;
    Sprite* stretched = nullptr;  // tinted, stretched, see-through
    Sprite* small = nullptr;      // at its size, faded
    Sprite* veil = nullptr;       // the dialog's dimming veil
    Sprite* dialog = nullptr;
};

class RenderStillLayer : public OffscreenScene {
protected:
    Stage build() {
        Stage st;
        run([&](Scene& s) {
            st.back = s.addChild(Sprite::createWithTexture(patterned(96, 64, 3)));
            st.back->setScale(10.f);
            st.back->setPosition(480, 320);
            st.stretched = s.addChild(Sprite::createWithTexture(patterned(40, 30, 9)));
            st.stretched->setScale(3.5f);
            st.stretched->setColor({200, 120, 255});
            st.stretched->setPosition(300, 300);
            st.small = s.addChild(Sprite::createWithTexture(patterned(50, 50, 77)));
            st.small->setPosition(700, 200);
            st.small->setOpacity(180);
            st.veil = s.addChild(solidSprite(0x101020ff, {960, 640}, {480, 320}), 1);
            st.veil->setOpacity(150);
            st.dialog = s.addChild(Sprite::createWithTexture(patterned(300, 200, 140)), 2);
            st.dialog->setPosition(480, 320);
        });
        return st;
    }

    Image frame() {
        director().drawNow();
        Image out;
        EXPECT_TRUE(renderer_->readFrame(out));
        return out;
    }
    // The same state drawn by a renderer that has drawn nothing before.
    Image afresh() {
        std::unique_ptr<SdlRenderer> fresh = SdlRenderer::createOffscreen(director());
        Image out;
        EXPECT_TRUE(fresh && fresh->readFrame(out));
        return out;
    }
};

struct Change {
    const char* name;
    std::function<void(Stage&)> apply;
};

class RenderStillLayerChange : public RenderStillLayer, public ::testing::WithParamInterface<Change> {};

TEST_P(RenderStillLayerChange, FrameAfterTheChangeIsAsIfDrawnAfresh) {
    Stage st = build();
    frame();
    frame();  // the second alike frame keeps its bottom
    const Image before = frame();
    ASSERT_GT(renderer_->batchesCopiedBack(), 0u) << "the still bottom is not copied back";
    EXPECT_EQ(before.rgba, afresh().rgba);
    GetParam().apply(st);
    const Image after = frame();
    EXPECT_EQ(after.rgba, afresh().rgba);
    EXPECT_EQ(frame().rgba, after.rgba);  // and again, once the new bottom is kept
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderStillLayerChange,
    ::testing::Values(
        Change{"NothingChanges", [](Stage&) {}},
        Change{"ThingUnderTheVeilMovesOnePixel", [](Stage& s) { s.small->setPosition(701, 200); }},
        Change{"ThingUnderTheVeilFades", [](Stage& s) { s.small->setOpacity(179); }},
        Change{"ThingUnderTheVeilIsTintedAnew", [](Stage& s) { s.stretched->setColor({200, 121, 255}); }},
        Change{"BackgroundGetsAnotherPictureOfItsSize",
               [](Stage& s) { s.back->setTexture(patterned(96, 64, 4)); }},
        Change{"ThingUnderTheVeilHides", [](Stage& s) { s.stretched->setVisible(false); }},
        Change{"ThingAddedUnderTheVeil",
               [](Stage& s) { s.back->getParent()->addChild(solidSprite(kGreen, {40, 40}, {100, 100})); }},
        Change{"VeilDeepens", [](Stage& s) { s.veil->setOpacity(200); }},
        Change{"DialogMoves", [](Stage& s) { s.dialog->setPosition(470, 330); }},
        Change{"DialogAndVeilGo",
               [](Stage& s) {
                   s.dialog->setVisible(false);
                   s.veil->setVisible(false);
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(RenderStillLayer, FadeBetweenScenesIsAsIfDrawnAfresh) {
    build();
    director().setDrawEveryFrame(true);
    auto next = Scene::create();
    next->addChild(Sprite::createWithTexture(patterned(64, 64, 200)))->setPosition(480, 320);
    director().replaceScene(std::move(next), 0.4f);
    std::size_t copied = 0;
    for (int i = 0; i < 14; ++i) {
        te_.frames(1);
        copied += renderer_->batchesCopiedBack();
        Image drawn;
        ASSERT_TRUE(renderer_->readFrame(drawn));
        ASSERT_EQ(drawn.rgba, afresh().rgba) << "frame " << i << " of the fade";
    }
    EXPECT_GT(copied, 0u);  // the scene under the veil stood still
}

}  // namespace
