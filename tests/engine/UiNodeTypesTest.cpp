/*
 * Checks that UI nodes can be built from JSON objects through factories looked up by type name.
 * Registration has to come before any lookup, and both tests do it themselves so that either can
 * run alone. One test reads given fields back from the finished nodes; the other feeds in
 * malformed input and expects a usable node with defaults.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/NodeTypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiNodeTypes.h"
#include "tests/support/TestEngine.h"

using nlohmann::json;
using testing_support::TestEngine;

namespace {
// An unregistered type is recorded as a failure and gives null instead of calling through a null
// pointer, so callers assert on the result before using it.
std::unique_ptr<engine::Node> build(const char* type, const json& object) {
    const engine::NodeTypeFactory* factory = engine::findNodeType(type);
    EXPECT_NE(factory, nullptr) << type;
    return factory ? (*factory)(object) : nullptr;
}
}  // namespace

TEST(UiNodeTypes, BuildsNodesFromTheirFields) {
    TestEngine t({FAWNCARE_TEST_FIXTURES});
    engine::registerUiNodeTypes();

    auto particle = build("Particle", {{"plist", "particles/burst.plist"}});
    auto* ps = dynamic_cast<engine::ParticleSystem*>(particle.get());
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isValid());
    EXPECT_EQ(ps->getTotalParticles(), 40);

    // The picture does not exist, yet the bar must still be built and keep its percentage.
    auto barNode = build("ProgressBar", {{"file", "no-such-bar.png"}, {"percent", 40}});
    auto* bar = dynamic_cast<engine::ProgressBar*>(barNode.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40.f);

    auto labelNode = build("Label", {{"text", "Hello fawn"}, {"fontSize", 30}, {"width", 120}, {"align", "center"}});
    auto* label = dynamic_cast<engine::Label*>(labelNode.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello fawn");
    EXPECT_FLOAT_EQ(label->getFontSize(), 30.f);
    EXPECT_FLOAT_EQ(label->getWidth(), 120.f);
    EXPECT_EQ(label->getAlignment(), engine::TextAlignment::Center);
    EXPECT_EQ(label->getLineCount(), 2u);
}

TEST(UiNodeTypes, WrongFieldTypesTakeDefaults) {
    TestEngine t({FAWNCARE_TEST_FIXTURES});
    engine::registerUiNodeTypes();
    // Four inputs: no fields, fields of the wrong type or range, and two values that are not
    // objects at all. All must give the same defaults: an invalid particle system, 0 percent, font
    // size 24 and width 0, which is also what the negative width -3 becomes.
    for (const json& o : {json::object(), json{{"plist", 5}, {"file", {1, 2}}, {"percent", "half"}, {"text", nullptr},
                                               {"fontSize", "big"}, {"width", -3}, {"fontFile", false}},
                          json::array(), json(nullptr)}) {
        SCOPED_TRACE(o.dump());
        auto particle = build("Particle", o);
        ASSERT_NE(particle, nullptr);
        EXPECT_FALSE(static_cast<engine::ParticleSystem&>(*particle).isValid());
        auto bar = build("ProgressBar", o);
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(static_cast<engine::ProgressBar&>(*bar).getPercentage(), 0.f);
        auto label = build("Label", o);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(static_cast<engine::Label&>(*label).getFontSize(), 24.f);
        EXPECT_FLOAT_EQ(static_cast<engine::Label&>(*label).getWidth(), 0.f);
    }
}
