// What one engine changes is gone with it: the next engine starts from the same state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/scenefile/NodeTypeRegistry.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

TEST(EngineState, RegisteredTypesRandomDrawsAndLogEchoBelongToOneEngine) {
    // Declared outside the block so the draws outlive the first engine, which is destroyed at the
    // closing brace before the second is made.
    std::vector<long> firstDraws;
    {
        TestEngine t;
        engine::registerNodeType("OnlyHere", [](const nlohmann::json&) { return engine::Node::create(); });
        EXPECT_NE(engine::findNodeType("OnlyHere"), nullptr);
        for (int i = 0; i < 3; ++i) firstDraws.push_back(t.engine().random().next());
        std::vector<std::string> echoed;
        t.engine().setLogEcho([&](const std::string& line) { echoed.push_back(line); });
        engine::log("one %d", 1);
        EXPECT_EQ(echoed, std::vector<std::string>{"one 1"});
        // The callback refers to echoed, which is destroyed before t, so it is taken off while the
        // vector still exists.
        t.engine().setLogEcho(nullptr);
    }
    TestEngine t;
    EXPECT_EQ(engine::findNodeType("OnlyHere"), nullptr);
    EXPECT_NE(engine::findNodeType("Sprite"), nullptr);  // every engine has the core types
    // The second engine must repeat the first one's three draws in order.
    for (long draw : firstDraws) EXPECT_EQ(t.engine().random().next(), draw);
}

TEST(EngineState, SiblingsOfEqualZKeepTheirOrderOfArrivalInEveryEngine) {
    for (int run = 0; run < 2; ++run) {
        TestEngine t;
        auto parent = engine::Node::create();
        auto* a = parent->addChild(engine::Node::create(), 1);
        auto* b = parent->addChild(engine::Node::create(), 1);
        auto* c = parent->addChild(engine::Node::create(), 0);
        // Lower z comes first and ties go by arrival: c has 0, then a and b share 1 in the order
        // they were added.
        EXPECT_EQ(parent->getChildren(), (std::vector<engine::Node*>{c, a, b}));
        a->setLocalZOrder(0);
        a->setLocalZOrder(1);  // re-ordering counts as arriving anew among equals
        EXPECT_EQ(parent->getChildren(), (std::vector<engine::Node*>{c, b, a}));
    }
}
