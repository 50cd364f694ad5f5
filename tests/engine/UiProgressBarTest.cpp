/*
 * Checks that a progress bar shows the left share of its picture that its percentage names. The
 * first test follows the number: it goes in through the PercentageTarget interface, is held to
 * 0..100 and comes out as the width of the visible rectangle. The others follow drawing, where a
 * RecordingContext keeps the vertices that draw() hands over. Each test starts its TestEngine
 * before it creates a bar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/actions/PercentageTarget.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Texture.h"
#include "engine/ui/ProgressBar.h"
#include "tests/support/TestEngine.h"
#include "tests/support/RecordingContext.h"

using engine::ProgressBar;
using testing_support::TestEngine;

namespace {
using testing_support::RecordingContext;
}  // namespace

TEST(UiProgressBar, PercentageClampsAndSetsTheShownWidth) {
    TestEngine t;
    auto bar = ProgressBar::createWithTexture(engine::Texture::solid(200, 20, 0x44aa44ff, "bar"));
    EXPECT_EQ(bar->getContentSize(), (engine::Size{200, 20}));
    EXPECT_EQ(bar->getPercentage(), 0.f);
    struct Case {
        float set, percent, width;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bar runs through the cases in order, so -10 after 25 must bring it back to 0, not leave
    // it at 25. The width is 200 * percent / 100: 99.5 gives 199. NaN needs its own handling,
    // since it fails both comparisons of a plain clamp.
    for (const Case& c : {Case{25, 25, 50}, Case{-10, 0, 0}, Case{0, 0, 0}, Case{50, 50, 100}, Case{99.5f, 99.5f, 199},
                          Case{100, 100, 200}, Case{150, 100, 200}, Case{nan, 0, 0}}) {
        SCOPED_TRACE(c.set);
        // Through the interface a progress-to action uses.
        engine::PercentageTarget& target = *bar;
        target.setPercentage(c.set);
        EXPECT_FLOAT_EQ(target.getPercentage(), c.percent);
        const engine::Rect shown = bar->getVisibleRect();
        EXPECT_FLOAT_EQ(shown.minX(), 0.f) << "grows from the left";
        EXPECT_FLOAT_EQ(shown.size.width, c.width);
        EXPECT_FLOAT_EQ(shown.size.height, 20.f);
    }
    // Code that holds only a Node can find the percentage interface by this cast.
    engine::Node* asNode = bar.get();
    EXPECT_NE(dynamic_cast<engine::PercentageTarget*>(asNode), nullptr);
}

TEST(UiProgressBar, DrawsTheLeftPartOfThePicture) {
    TestEngine t;
    auto bar = ProgressBar::createWithTexture(engine::Texture::solid(200, 20, 0x44aa44ff, "bar"));
    RecordingContext ctx;
    bar->draw(ctx, engine::AffineTransform::identity());
    EXPECT_TRUE(ctx.calls.empty()) << "nothing at 0 %";

    bar->setPercentage(25);
    bar->draw(ctx, engine::AffineTransform::identity());
    ASSERT_EQ(ctx.calls.size(), 1u);
    float maxX = 0, maxU = 0;
    for (const auto& v : ctx.calls[0].vertices) {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.texCoord.x);
        EXPECT_GE(v.position.x, 0.f);
    }
    // A quarter of 200 is 50, and the texture stops at 50 / 200 = 0.25. A squeezed picture would
    // reach 1 here.
    EXPECT_FLOAT_EQ(maxX, 50.f);
    EXPECT_FLOAT_EQ(maxU, 0.25f) << "the picture is cut, not squeezed";
}

TEST(UiProgressBar, MissingPictureGivesAnEmptyBar) {
    TestEngine t;
    auto bar = ProgressBar::create("no-such-bar.png");
    EXPECT_EQ(bar->getTexture(), nullptr);
    EXPECT_EQ(bar->getContentSize(), (engine::Size{0, 0}));
    // A percentage above 0 makes sure that the missing texture, not an empty share, keeps draw()
    // silent.
    bar->setPercentage(60);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 60.f);
    RecordingContext ctx;
    bar->draw(ctx, engine::AffineTransform::identity());
    EXPECT_TRUE(ctx.calls.empty());
}
