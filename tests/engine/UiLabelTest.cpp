/*
 * Checks how a label turns text into a texture and how that texture sets its size, wrapping,
 * alignment and drawing. Text, font size, width and alignment are changed on a live label, and the
 * size or pixels are read back straight after, so a change has to take effect without a frame
 * being stepped. Drawing goes to a recording context, which lets the tests inspect vertices
 * without a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/textures/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "tests/support/TestEngine.h"
#include "tests/support/RecordingContext.h"

using engine::Label;
using engine::TextAlignment;
using testing_support::TestEngine;

namespace {

int logLinesAbout(const TestEngine& t, const std::string& needle) {
    int n = 0;
    for (const auto& e : t.eventsOf("log"))
        if (e.str("text").find(needle) != std::string::npos) ++n;
    return n;
}

// First column with any ink in the given pixel row band of a label's picture.
int firstInkColumn(const engine::Texture& tex, int rowFrom, int rowTo) {
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row. Pixels
    // are four bytes each with alpha last, hence the + 3. The rows must lie inside the picture, as
    // nothing here checks them; a band without ink gives -1.
    for (int x = 0; x < tex.width(); ++x)
        for (int y = rowFrom; y < rowTo; ++y)
            if (tex.pixels()[(static_cast<std::size_t>(y) * tex.width() + x) * 4 + 3] > 0) return x;
    return -1;
}

using testing_support::RecordingContext;

}  // namespace

TEST(UiLabel, SizeFollowsTheText) {
    TestEngine t;
    auto hello = Label::create("Hello", 24);
    ASSERT_TRUE(hello->hasFont());
    const engine::Size one = hello->getContentSize();
    EXPECT_GT(one.width, 30.f);
    EXPECT_GE(one.height, 24.f);
    ASSERT_NE(hello->getTexture(), nullptr);
    EXPECT_EQ(hello->getTexture()->width(), static_cast<int>(one.width));
    EXPECT_EQ(hello->getTexture()->height(), static_cast<int>(one.height));

    hello->setString("Hello, little fawn");
    EXPECT_GT(hello->getContentSize().width, one.width);
    EXPECT_EQ(hello->getContentSize().height, one.height);

    hello->setString("Hello\nfawn");
    EXPECT_EQ(hello->getLineCount(), 2u);
    EXPECT_EQ(hello->getContentSize().height, 2 * one.height);

    hello->setFontSize(48);
    // Two lines at twice the font size come to about 4 * one.height; asking for more than 3 leaves
    // room for rounding in the font's metrics.
    EXPECT_GT(hello->getContentSize().height, 3 * one.height);

    auto bold = Label::create("Hello", 24, engine::FontLibrary::kDefaultBoldFont);
    EXPECT_TRUE(bold->hasFont());
    EXPECT_GT(bold->getContentSize().width, one.width);

    auto empty = Label::create("", 24);
    // An empty text and a missing font both give size zero; hasFont() is what tells them apart.
    EXPECT_TRUE(empty->hasFont());
    EXPECT_EQ(empty->getContentSize(), (engine::Size{0, 0}));
}

TEST(UiLabel, WrapsAtTheWidthAndAligns) {
    TestEngine t;
    auto label = Label::create("the fawn wakes up and brushes its teeth", 20);
    const float oneLine = label->getContentSize().height;
    label->setWidth(120);
    EXPECT_GT(label->getLineCount(), 2u);
    EXPECT_EQ(label->getContentSize().width, 120.f);
    EXPECT_EQ(label->getContentSize().height, oneLine * static_cast<float>(label->getLineCount()));

    // A word longer than the width is broken rather than overflowing.
    label->setString("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    EXPECT_GT(label->getLineCount(), 1u);
    EXPECT_EQ(label->getContentSize().width, 120.f);

    // The short second line starts further right when centred, furthest when right-aligned.
    label->setString("a wide first line\nab");
    label->setWidth(300);
    // One line's height in pixels, so rows to 2 * rows is the band of the second line. This needs
    // the first line to fit in 300 unwrapped; otherwise the band would hold its remainder instead
    // of "ab".
    const int rows = static_cast<int>(oneLine);
    const int left = firstInkColumn(*label->getTexture(), rows, 2 * rows);
    label->setAlignment(TextAlignment::Center);
    const int centre = firstInkColumn(*label->getTexture(), rows, 2 * rows);
    label->setAlignment(TextAlignment::Right);
    const int right = firstInkColumn(*label->getTexture(), rows, 2 * rows);
    EXPECT_LT(left, 5);
    EXPECT_GT(centre, 100);
    EXPECT_GT(right, 250);
}

TEST(UiLabel, MissingFontLogsOnceAndGivesSizeZero) {
    TestEngine t;
    auto a = Label::create("Hello", 24, "NoSuchFont.ttf");
    auto b = Label::create("Again", 30, "NoSuchFont.ttf");
    EXPECT_FALSE(a->hasFont());
    EXPECT_EQ(a->getContentSize(), (engine::Size{0, 0}));
    EXPECT_EQ(b->getContentSize(), (engine::Size{0, 0}));
    EXPECT_EQ(a->getTexture(), nullptr);
    // The two labels ask for different sizes, 24 and 30, so the failure is remembered for the font
    // name and not for each size.
    EXPECT_EQ(logLinesAbout(t, "NoSuchFont.ttf"), 1);
    // Folders are not a way out of the font folders.
    auto c = Label::create("Hi", 24, "../../../../../../etc/hostname");
    EXPECT_FALSE(c->hasFont());
    RecordingContext ctx;
    a->draw(ctx, a->nodeToWorldTransform());
    EXPECT_TRUE(ctx.calls.empty());
}

TEST(UiLabel, DrawsItsPictureTintedByTextColourAndOpacity) {
    TestEngine t;
    auto label = Label::create("Hi", 24);
    label->setTextColor({200, 100, 50, 255});
    label->setOpacity(128);
    RecordingContext ctx;
    label->draw(ctx, engine::AffineTransform::identity());
    ASSERT_EQ(ctx.calls.size(), 1u);
    // One quad as two triangles, 2 * 3 = 6 vertices.
    ASSERT_EQ(ctx.calls[0].vertices.size(), 6u);
    EXPECT_EQ(ctx.calls[0].texture, label->getTexture().get());
    // Red, green and blue come from the text colour. Its alpha is a full 255, so the node's
    // opacity of 128 passes through unchanged.
    EXPECT_EQ(ctx.calls[0].vertices[0].color, (engine::Color4B{200, 100, 50, 128}));
}
