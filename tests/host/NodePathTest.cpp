/*
 * Pins down, on small hand-built scene trees, how a path finds a node, where a node's centre lies
 * on the design surface, and which reason is given when a node cannot be touched. Lookups are
 * compared by pointer, centres by coordinates and reasons by their exact text, with an empty text
 * meaning touchable. Each test makes its TestEngine before any node and keeps hold of the scene,
 * whose tree the raw node pointers depend on.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "host/NodePath.h"
#include "tests/support/TestEngine.h"

using engine::Node;
using host::designCentreOf;
using host::findNodeByPath;

namespace {

// Returns the child so that a test can nest further nodes under it and compare pointers later.
Node* add(Node* parent, const char* name) { return parent->addChild(Node::create(), 0, name); }

}  // namespace

// The first name is searched through the whole tree, each later one only among the direct children
// of the node found so far. So "item" gives the one inside panel, which comes first depth first,
// while "Layer/item" gives the one directly under Layer.
TEST(NodePath, FirstNameDepthFirstThenDirectChildren) {
    testing_support::TestEngine te;
    auto scene = engine::Scene::create();
    Node* layer = add(scene.get(), "Layer");
    Node* panel = add(layer, "panel");
    Node* deepItem = add(panel, "item");          // pre-order: found before the later sibling
    Node* shallowItem = add(layer, "item");
    Node* sub = add(shallowItem, "sub");
    Node* hidden = add(layer, "hidden");
    // Lookup ignores visibility: this node must still be found, and whether it can be touched is a
    // separate question.
    hidden->setVisible(false);
    Node* overlay = scene->addChild(engine::Layer::create(), 31, "overlay");  // on top, added last
    Node* close = add(overlay, "close");
    Node* late = add(panel, "late");  // added after the overlay, still found under panel

    struct Case {
        const char* path;
        Node* expected;
    } cases[] = {
        {"Layer", layer},
        {"item", deepItem},
        {"Layer/item", shallowItem},
        {"panel/item", deepItem},
        {"Layer/item/sub", sub},
        {"item/sub", nullptr},  // the first "item" has no "sub": no backtracking
        {"sub", sub},
        {"hidden", hidden},
        {"close", close},
        {"overlay/close", close},
        {"late", late},
        {"Layer/panel/late", late},
        {"Layer/close", nullptr},  // not a direct child
        {"nothing", nullptr},
        {"Layer/nothing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(findNodeByPath(scene.get(), c.path), c.expected) << c.path;
    // A null root gives null rather than a crash; callers may pass the running scene straight in.
    EXPECT_EQ(findNodeByPath(nullptr, "Layer"), nullptr);
}

TEST(NodePath, CentreIsInDesignSpace) {
    testing_support::TestEngine te;
    auto scene = engine::Scene::create();
    Node* panel = add(scene.get(), "panel");
    panel->setPosition(100.f, 50.f);
    panel->setScale(2.f);
    Node* button = add(panel, "button");
    button->setContentSize({40.f, 20.f});
    // With the anchor in the middle, the position is also the box's centre, here (10, 10) in panel
    // space.
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(10.f, 10.f);
    // Box in panel space: (-10, 0)-(30, 20), centre (10, 10); panel doubles and moves it.
    engine::Vec2 c = designCentreOf(*button);
    // Scale first, then offset: 10 * 2 + 100 = 120 across and 10 * 2 + 50 = 70 up.
    EXPECT_FLOAT_EQ(c.x, 120.f);
    EXPECT_FLOAT_EQ(c.y, 70.f);
    engine::Vec2 top = designCentreOf(*panel);  // a node without size: its position
    EXPECT_FLOAT_EQ(top.x, 100.f);
    EXPECT_FLOAT_EQ(top.y, 50.f);
}

TEST(NodePath, WhatAChildCannotTouch) {
    testing_support::TestEngine te;
    auto scene = engine::Scene::create();
    Node* layer = add(scene.get(), "Layer");
    // Anchored in the middle, so `at` is the box's centre in its parent's space.
    auto box = [&](Node* parent, const char* name, engine::Vec2 at) {
        Node* n = add(parent, name);
        n->setContentSize({40.f, 30.f});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(at);
        return n;
    };
    Node* plain = box(layer, "plain", {100.f, 100.f});
    Node* clear = box(layer, "clear", {200.f, 100.f});
    clear->setOpacity(0);  // a drop area: shown, though nothing is drawn
    Node* hidden = box(layer, "hidden", {300.f, 100.f});
    hidden->setVisible(false);
    Node* panel = box(layer, "panel", {480.f, 320.f});
    panel->setVisible(false);
    // Its own visible flag stays on, so the reason has to come from walking up to the hidden panel
    // and must name it.
    Node* inPanel = box(panel, "inPanel", {20.f, 15.f});
    Node* flat = box(layer, "flat", {400.f, 100.f});
    // The content size stays 40 by 30; only the scale brings the box to nothing.
    flat->setScale(0.f);
    // Only the height puts this one off: 705 across is well inside 960, which the next node shows
    // still counts.
    Node* below = box(layer, "below", {705.f, 730.f});
    Node* edge = box(layer, "edge", {960.f, 0.f});  // the centre on the corner still counts
    Node* moved = box(layer, "moved", {100.f, 100.f});
    layer->setPosition(0.f, 0.f);
    // The parent is moved after the child is placed, so 100 + 900 = 1000 shows that the check uses
    // the place on the screen, not the node's own position.
    Node* far = box(add(layer, "offset"), "far", {100.f, 100.f});
    far->getParent()->setPosition(900.f, 0.f);

    const struct {
        Node* node;
        const char* why;
    } cases[] = {
        {plain, ""},
        {clear, ""},
        {hidden, "it is hidden"},
        {inPanel, "it is hidden through \"panel\""},
        {flat, "it has zero width or height"},
        {below, "its centre (705, 730) is off the screen"},
        {edge, ""},
        {moved, ""},
        {far, "its centre (1000, 100) is off the screen"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::whyUntouchable(*c.node), c.why) << c.node->getName();
}
