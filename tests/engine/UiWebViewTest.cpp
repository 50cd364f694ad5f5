/*
 * Checks a web view's address, page text, offline line and scrolling without fetching a page.
 * WebScene puts the view on a layer that counts the touches reaching it, which shows whether the
 * view kept a touch or let it through. Text goes in through setPageText(), and what comes out is
 * read from the draw calls in a RecordingContext or from the scroll offset. Drags pass through the
 * engine's touch input, so they need the running scene that WebScene sets up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Texture.h"
#include "engine/ui/WebView.h"
#include "tests/support/TestEngine.h"
#include "tests/support/RecordingContext.h"

using engine::Vec2;
using engine::WebView;
using testing_support::TestEngine;

namespace {

using testing_support::RecordingContext;

// 60 copies of a 50-character sentence, 3000 characters, so that the text is taller than the
// 400-high view and can scroll.
std::string longPage() {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "We keep what you tell us safe and never share it. ";
    return text;
}

// The privacy panel's layout: 800 x 400 centred at (475.26, 304.47).
struct WebScene {
    TestEngine t;
    WebView* view = nullptr;
    // Touches that reached the layer. It is not reset, so the tests compare running totals.
    int behind = 0;
    WebScene() {
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        auto listener = std::make_unique<engine::EventListenerTouchOneByOne>();
        // Returning false counts the touch without claiming it. The lambda holds this WebScene's
        // address, so the object must stay where it was built.
        listener->onTouchBegan = [this](engine::Touch&) { ++behind; return false; };
        t.engine().events().addEventListenerWithSceneGraphPriority(std::move(listener), layer.get());
        auto v = WebView::create();
        v->setContentSize({800, 400});
        v->setPosition({475.26f, 304.47f});
        v->setScalesPageToFit(true);
        // The scene owns the view; this pointer is good only while the scene keeps it.
        view = layer->addChild(std::move(v), 0, "web");
        scene->addChild(std::move(layer), 0, "layer");
        t.engine().director().runWithScene(std::move(scene));
    }
};

}  // namespace

TEST(UiWebView, ShowsAddressAndPageText) {
    WebScene s;
    s.view->loadUrl("https://fawncare.example.org/privacy.html");
    EXPECT_EQ(s.view->getUrl(), "https://fawncare.example.org/privacy.html");
    RecordingContext ctx;
    s.view->draw(ctx, s.view->nodeToWorldTransform());
    EXPECT_EQ(ctx.textured().size(), 1u) << "the address only";
    EXPECT_GE(ctx.calls.size(), 3u) << "frame, paper and address bar";

    s.view->setPageText(longPage());
    // The recorder adds to its list, so the first drawing must go before the second is counted.
    ctx.calls.clear();
    s.view->draw(ctx, s.view->nodeToWorldTransform());
    ASSERT_EQ(ctx.textured().size(), 2u);
    // Everything stays inside the view's rectangle.
    const engine::Rect box = s.view->getBoundingBox();
    // The box is in the parent's space and the vertices in world space; they compare directly
    // because neither the layer nor the scene is moved.
    for (const auto& call : ctx.calls)
        for (const auto& v : call.vertices) EXPECT_TRUE(box.containsPoint(v.position)) << v.position.x << "," << v.position.y;

    s.view->loadUrl("https://fawncare.example.org/other.html");
    EXPECT_TRUE(s.view->getPageText().empty()) << "a new address clears the old page";
}

TEST(UiWebView, OfflineShowsAShortLine) {
    WebScene s;
    s.view->loadUrl("https://fawncare.example.org/privacy.html");
    s.view->setOffline();
    EXPECT_TRUE(s.view->isOffline());
    EXPECT_EQ(s.view->getUrl(), "https://fawncare.example.org/privacy.html");
    EXPECT_THAT(s.view->getBodyText(), ::testing::HasSubstr("offline"));
    EXPECT_EQ(s.view->getMaxScrollOffset(), 0.f);
    RecordingContext ctx;
    s.view->draw(ctx, s.view->nodeToWorldTransform());
    EXPECT_EQ(ctx.textured().size(), 2u);
}

TEST(UiWebView, DragScrollsWithinTheText) {
    WebScene s;
    s.view->setPageText(longPage());
    const float max = s.view->getMaxScrollOffset();
    ASSERT_GT(max, 100.f);

    EXPECT_TRUE(s.t.down({475, 300}));
    EXPECT_EQ(s.behind, 0) << "the view swallows touches on it";
    // Dragging up raises the offset: 300 to 360 gives 60, then back to 340 gives 40. The later
    // moves are built from max, so they overshoot both ends however tall the text is laid out.
    s.t.move({475, 360});
    EXPECT_FLOAT_EQ(s.view->getScrollOffset(), 60.f);
    s.t.move({475, 340});
    EXPECT_FLOAT_EQ(s.view->getScrollOffset(), 40.f);
    s.t.move({475, 340 + max + 500});
    EXPECT_FLOAT_EQ(s.view->getScrollOffset(), max);
    s.t.up({475, 340});
    s.t.down({475, 200});
    s.t.move({475, 200 - 2 * max});
    EXPECT_FLOAT_EQ(s.view->getScrollOffset(), 0.f);
    s.t.up({475, 200});

    // Outside the view, or while it is hidden, touches go on to what lies behind.
    s.t.down({20, 20});
    s.t.up({20, 20});
    // The view covers about x 75 to 875 and y 104 to 504, so (20, 20) misses it. A total of 1 also
    // shows that both earlier touches on the view were kept from the layer.
    EXPECT_EQ(s.behind, 1);
    s.view->setVisible(false);
    s.t.down({475, 300});
    s.t.move({475, 400});
    s.t.up({475, 400});
    EXPECT_EQ(s.behind, 2);
    EXPECT_FLOAT_EQ(s.view->getScrollOffset(), 0.f);
}

TEST(UiWebView, ScrolledTextShowsAnotherPartOfThePicture) {
    WebScene s;
    s.view->setPageText(longPage());
    // Draws afresh on each call and reads the last textured call, which is the page text because
    // the address is drawn before it.
    auto bodyTopV = [&] {
        RecordingContext ctx;
        s.view->draw(ctx, s.view->nodeToWorldTransform());
        return ctx.textured().back()->vertices[0].texCoord.y;
    };
    EXPECT_FLOAT_EQ(bodyTopV(), 0.f);
    s.view->setScrollOffset(50);
    EXPECT_GT(bodyTopV(), 0.f);
}
