/*
 * Pins down the rules of the node tree that other code builds on: box and coordinate geometry,
 * child lookup and ordering, inherited opacity and colour, and removal during event handling. The
 * rectangle and bounding box tests work on plain values and stack nodes, while the others first
 * create a test engine, so that it outlives the nodes they build. In those tests addChild() takes
 * over the child and returns a plain pointer, which is good only while the tree, or the deferred
 * removal, keeps the node alive.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Compares corner and size with a small tolerance, because rotation goes through floating-point
// arithmetic and rarely lands on exact values.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3f);
    EXPECT_NEAR(r.minY(), y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

struct BoxCase {
    const char* what;
    Vec2 position, anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

}  // namespace

// A Rect is given as origin and size, so this one spans x 10 to 40 and y 20 to 60, and points on
// either edge count as inside.
TEST(Rect, ContainsAndIntersectsAreInclusive) {
    Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    EXPECT_TRUE(r.intersectsRect({40, 60, 5, 5}));    // touching corner
    EXPECT_TRUE(r.intersectsRect({0, 0, 10, 20}));     // touching the other corner
    // The y ranges overlap here; the gap between x 40 and x 41 alone must rule the intersection
    // out.
    EXPECT_FALSE(r.intersectsRect({41, 0, 5, 100}));
    EXPECT_TRUE(Rect(5, 5, 0, 0).intersectsRect({0, 0, 10, 10}));  // a point inside
}

TEST(Node, BoundingBoxInParentSpace) {
    // Every row uses a 100 by 50 node. For "scaled" the size becomes 200 by 25, and half of that
    // is taken off (200, 100) to give the corner (100, 87.5). For the rotated row the width points
    // down and the height points right, so the box runs from (0, -100) to (50, 0).
    const BoxCase cases[] = {
        {"plain", {0, 0}, {0, 0}, 1, 1, 0, {0, 0, 100, 50}},
        {"centred anchor", {200, 100}, {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        {"scaled", {200, 100}, {0.5f, 0.5f}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
        {"scale 0 is a point", {40, 260}, {0.5f, 0.5f}, 0, 0, 0, {40, 260, 0, 0}},
        {"rotated 90 clockwise", {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
        {"negative scale flips", {0, 0}, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node n;
        n.setContentSize({100, 50});
        n.setPosition(c.position);
        n.setAnchorPoint(c.anchor);
        n.setScale(c.scaleX, c.scaleY);
        n.setRotation(c.rotation);
        expectRect(n.getBoundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST(Node, WorldAndNodeSpaceRoundTrip) {
    TestEngine te;
    auto parent = Node::create();
    // The parent has no parent of its own, so its position and scale lead straight to world
    // coordinates.
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = parent->addChild(Node::create());
    child->setPosition(10, 10);
    child->setRotation(90);
    Vec2 w = child->convertToWorldSpace({5, 0});
    // child origin at parent (10,10) -> world (120, 70); +5 in x rotated clockwise 90 -> -5 in y, doubled.
    EXPECT_NEAR(w.x, 120, 1e-3);
    EXPECT_NEAR(w.y, 60, 1e-3);
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(Node, NamedLookupIsDirectChildrenOnly) {
    TestEngine te;
    auto root = Node::create();
    Node* a = root->addChild(Node::create(), 0, std::string("a"));
    a->addChild(Node::create(), 0, std::string("deep"));
    EXPECT_EQ(root->getChildByName("a"), a);
    // A plain name does not reach grandchildren; that takes a path, or findDescendant(), which
    // searches below the direct children.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_NE(root->getChildByPath("a/deep"), nullptr);
    EXPECT_EQ(root->getChildByPath("a/none"), nullptr);
    EXPECT_EQ(root->findDescendant("deep"), root->getChildByPath("a/deep"));
    Node* tagged = root->addChild(Node::create(), 0, 42);
    EXPECT_EQ(root->getChildByTag(42), tagged);
}

TEST(Node, EqualZKeepsInsertionOrderAndReorderMovesToEnd) {
    TestEngine te;
    auto root = Node::create();
    Node* a = root->addChild(Node::create(), 1, std::string("a"));
    Node* b = root->addChild(Node::create(), 0, std::string("b"));
    Node* c = root->addChild(Node::create(), 1, std::string("c"));
    Node* d = root->addChild(Node::create(), -1, std::string("d"));
    // Children are sorted by z first and by insertion second: d at -1, b at 0, then a before c,
    // both at 1.
    std::vector<Node*> expected{d, b, a, c};
    EXPECT_EQ(root->getChildren(), expected);
    a->setLocalZOrder(0);
    a->setLocalZOrder(1);  // comes after c now, as a newcomer among equals
    expected = {d, b, c, a};
    EXPECT_EQ(root->getChildren(), expected);
}

TEST(Node, OpacityCascadesAndColourDoesNotByDefault) {
    TestEngine te;
    auto root = Node::create();
    root->setOpacity(128);
    root->setColor({100, 100, 100});
    Node* child = root->addChild(Node::create());
    child->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    // Switching the cascade on also affects a child that is already attached; its own white leaves
    // the parent's colour unchanged.
    root->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{100, 100, 100}));
}

TEST(Node, RemovalInsideAListenerIsDeferredToTheEndOfTheFrame) {
    TestEngine te;
    auto scene = Scene::create();
    Node* victim = scene->addChild(Node::create(), 0, std::string("victim"));
    victim->setContentSize({960, 640});
    Scene* raw = scene.get();
    te.engine().director().runWithScene(std::move(scene));

    bool stillAlive = false;
    auto listener = std::make_unique<EventListenerTouchOneByOne>();
    listener->onTouchBegan = [&](Touch&) {
        // The listener belongs to the node it removes, so destroying the node at once would pull
        // both away while this callback is still running.
        victim->removeFromParent();
        // The node is out of the tree but not yet destroyed: its name can still be read.
        stillAlive = victim->getName() == "victim" && victim->getParent() == nullptr;
        return true;
    };
    te.engine().events().addEventListenerWithSceneGraphPriority(std::move(listener), victim);
    te.tap({10, 10});
    EXPECT_TRUE(stillAlive);
    EXPECT_EQ(raw->getChildByName("victim"), nullptr);
    EXPECT_EQ(te.engine().events().listenerCount(), 0u);  // went with its node
}
