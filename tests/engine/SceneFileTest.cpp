// Loading scene files: defaults, root names, includes, z-order, registered types, bad input.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenefile/NodeTypeRegistry.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneReader.h"
#include "tests/support/TestEngine.h"

using engine::Node;
using engine::SceneReader;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

// Loads scene files through SceneReader and compares the resulting node tree, its names and the
// log with literal expectations. Each test, or each row of the broken-file table, starts its own
// TestEngine before it loads anything, because the log lines are read back from that engine's
// recorded events and the document cache is fetched from the same engine. The tests on damaged
// input expect a usable node together with a log line that tells what went wrong. The last two
// tests build their input at run time, write it into the engine's writable folder and load it from
// there.
TestEngineOptions sceneOptions() { return testing_support::fixtureOptions("scenes"); }

// Collects the text of the "log" events in recorded order as separate strings, so callers can
// search them without touching the trace.
std::vector<std::string> logLines(const TestEngine& t) {
    std::vector<std::string> out;
    for (const auto& e : t.eventsOf("log")) out.push_back(e.str("text"));
    return out;
}

// True when one log line contains every part.
bool logged(const TestEngine& t, const std::vector<std::string>& parts) {
    // The parts must meet on a single line: a file name on one line and "not found" on another do
    // not count as a match. The order of the parts within the line is not checked.
    for (const auto& line : logLines(t)) {
        bool all = true;
        for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Lists direct children only, in the order the node holds them, so comparing the result checks
// draw order as well as names.
std::vector<std::string> childNames(const Node& n) {
    std::vector<std::string> out;
    for (const Node* c : n.getChildren()) out.push_back(c->getName());
    return out;
}

}  // namespace

// One row of expected values for a child of defaults.csb. Rows are filled by position, so a new
// member must be added at the same place in every row.
struct DefaultsCase {
    const char* name;
    const char* type;
    engine::Vec2 anchor;
    engine::Vec2 position;
    float scaleX, scaleY, rotation;
    int opacity;
    engine::Color3B color;
    bool visible;
    int z;
    engine::Size size;
};

TEST(SceneFile, FieldsAndTheirDefaults) {
    TestEngine t(sceneOptions());
    auto root = SceneReader::load("defaults.csb");
    const engine::Color3B white{};
    // The three sprites differ only in the expected size: 0 by 0, 4 by 2 and 40 by 30. The layer
    // is expected at 960 by 640, and "uniform" at 0.5 on both axes.
    const DefaultsCase cases[] = {
        {"plain", "Node", {0, 0}, {0, 0}, 1, 1, 0, 255, white, true, 0, {0, 0}},
        {"sprite", "Sprite", {0.5f, 0.5f}, {0, 0}, 1, 1, 0, 255, white, true, 0, {0, 0}},
        {"layer", "Layer", {0, 0}, {0, 0}, 1, 1, 0, 255, white, true, 0, {960, 640}},
        {"picture", "Sprite", {0.5f, 0.5f}, {0, 0}, 1, 1, 0, 255, white, true, 0, {4, 2}},
        {"sized", "Sprite", {0.5f, 0.5f}, {0, 0}, 1, 1, 0, 255, white, true, 0, {40, 30}},
        {"full", "Node", {0.25f, 0.75f}, {100, 200}, 2, 3, 45, 128, {10, 20, 30}, false, 3, {64, 32}},
        {"uniform", "Node", {0, 0}, {0, 0}, 0.5f, 0.5f, 0, 255, white, true, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = root->getChildByName(c.name);
        // A missing child ends the whole test here, because the checks below dereference the
        // pointer.
        ASSERT_NE(n, nullptr);
        EXPECT_STREQ(n->typeName(), c.type);
        EXPECT_EQ(n->getAnchorPoint(), c.anchor);
        EXPECT_EQ(n->getPosition(), c.position);
        EXPECT_FLOAT_EQ(n->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(n->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(n->getRotation(), c.rotation);
        EXPECT_EQ(n->getOpacity(), c.opacity);
        EXPECT_EQ(n->getColor(), c.color);
        EXPECT_EQ(n->isVisible(), c.visible);
        EXPECT_EQ(n->getLocalZOrder(), c.z);
        EXPECT_EQ(n->getContentSize(), c.size);
    }
    // The loop has already asserted that this child exists. Global z and tag have no column in the
    // table, so they are checked for this node alone.
    Node* full = root->getChildByName("full");
    EXPECT_FLOAT_EQ(full->getGlobalZOrder(), 1.5f);
    EXPECT_EQ(full->getTag(), 42);
    EXPECT_EQ(static_cast<engine::Sprite*>(root->getChildByName("picture"))->getFileName(), "pics/red.png");
    // A field of the wrong type would leave a log line, so an empty log also shows that the reader
    // accepted every field in the file.
    EXPECT_TRUE(logLines(t).empty());
}

TEST(SceneFile, RootIsNamedAfterTheFileUnlessItNamesItself) {
    TestEngine t(sceneOptions());
    // The expected name is the file name without folder and extension, so "nested/Banner.csb"
    // gives "Banner". A name stored in the root wins over it, as with "Custom".
    const std::pair<const char*, const char*> cases[] = {
        {"defaults.csb", "defaults"},
        {"named_root.csb", "Custom"},
        {"nested/Banner.csb", "Banner"},
        {"promotion/NotThere.csb", "NotThere"},  // missing: the stand-in is named the same way
    };
    for (const auto& [file, name] : cases) {
        auto root = SceneReader::load(file);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getName(), name) << file;
    }
    // The loaded root is a temporary that lives until the end of this statement, so typeName() is
    // compared while the node still exists.
    EXPECT_STREQ(SceneReader::load("nested/Banner.csb")->typeName(), "Layer");
}

TEST(SceneFile, IncludeBuildsTheOtherFileAndAppliesOverrides) {
    TestEngine t(sceneOptions());
    auto room = SceneReader::load("room.csb");
    EXPECT_EQ(childNames(*room), (std::vector<std::string>{"deer", "character", "table"}));

    Node* deer = room->getChildByName("deer");
    ASSERT_NE(deer, nullptr);
    // Named by the including object; its position and scale override, the rest is the file's.
    EXPECT_EQ(deer->getPosition(), engine::Vec2(300, 120));
    EXPECT_FLOAT_EQ(deer->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(deer->getRotation(), 10.f);
    EXPECT_EQ(deer->getOpacity(), 200);
    // Children of the included root first (in draw order, the extra child's z -1 puts it first).
    EXPECT_EQ(childNames(*deer), (std::vector<std::string>{"hat", "MainBone", "FaceBone"}));
    // The path goes down two levels, which shows that grandchildren of the included root are built
    // too, not just its direct children.
    EXPECT_NE(deer->getChildByPath("MainBone/BodyBone"), nullptr);

    // The name expected here is the base name of character.csb, the same form a loaded root gets
    // from its file.
    Node* unnamed = room->getChildByName("character");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->getPosition(), engine::Vec2(5, 5));
    EXPECT_EQ(unnamed->getChildrenCount(), 2u);

    // Two files parsed once each, however often they are included or loaded again.
    auto& cache = t.engine().singleton<engine::SceneDocumentCache>();
    EXPECT_EQ(cache.size(), 2u);
    SceneReader::load("room.csb");
    // The timeline is taken from the document already cached for character.csb, so asking for it
    // must not add a third entry.
    SceneReader::loadTimeline("character.csb");
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_TRUE(logLines(t).empty());
}

TEST(SceneFile, ChildrenAreOrderedByZThenByFileOrder) {
    TestEngine t(sceneOptions());
    auto root = SceneReader::load("zorder.csb");
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"b", "c", "e", "a", "d"}));
}

namespace {
// A node type for the factory test. Its level is not a common node property and starts at 0, so
// reading 7 later proves that the factory took it from the scene object.
class TestGauge : public Node {
public:
    int level = 0;
    const char* typeName() const override { return "TestGauge"; }
};
}  // namespace

TEST(SceneFile, RegisteredTypeIsBuiltByItsFactoryThenGetsCommonProperties) {
    TestEngine t(sceneOptions());
    // The factory reads only its own key. Position and children are left to the reader, and the
    // checks below expect both on the finished gauge. An absent "level" gives 0, while a value
    // that cannot convert to a number makes value() throw.
    engine::registerNodeType("TestGauge", [](const nlohmann::json& object) {
        auto g = std::make_unique<TestGauge>();
        g->level = object.value("level", 0);
        return g;
    });
    auto root = SceneReader::load("typed.csb");
    // The cast gives null both for a missing child and for a child of another type, so the next
    // line covers both.
    auto* gauge = dynamic_cast<TestGauge*>(root->getChildByName("gauge"));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->level, 7);
    EXPECT_EQ(gauge->getPosition(), engine::Vec2(10, 20));
    EXPECT_NE(gauge->getChildByName("needle"), nullptr);
}

// --- bad input -----------------------------------------------------------------------------

struct BadFileCase {
    const char* file;
    std::vector<std::string> logParts;  // one log line holds all of them
    // The name the empty node must carry, derived from the file name even though the content is
    // unusable.
    const char* rootName;
};

TEST(SceneFile, BrokenFilesLogTheFaultAndGiveAnEmptyNamedNode) {
    // A repeated key rejects the whole file, however deep it sits: no part of the tree read before
    // it may survive.
    const BadFileCase cases[] = {
        {"nowhere.csb", {"\"nowhere.csb\"", "not found"}, "nowhere"},
        {"broken_json.csb", {"\"broken_json.csb\"", "not JSON"}, "broken_json"},
        {"not_ours.csb", {"\"not_ours.csb\"", "fawncare-scene"}, "not_ours"},
        // A repeated key, at any depth, once ran past the reader's stack.
        {"scene-dup-timeline.csb", {"\"scene-dup-timeline.csb\"", "not a scene file", "\"timeline\" appears twice"},
         "scene-dup-timeline"},
        {"dup_timeline_after_root.csb", {"not a scene file", "\"timeline\""}, "dup_timeline_after_root"},
        {"dup_root.csb", {"not a scene file", "\"root\""}, "dup_root"},
        {"dup_deep_field.csb", {"not a scene file", "\"x\""}, "dup_deep_field"},
        {"dup_in_timeline.csb", {"not a scene file", "\"end\""}, "dup_in_timeline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh engine for each row keeps its log apart. Several rows look for "not a scene
        // file" without a file name, and a line from an earlier row would satisfy them.
        TestEngine t(sceneOptions());
        auto root = SceneReader::load(c.file);
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->typeName(), "Node");
        EXPECT_EQ(root->getName(), c.rootName);
        EXPECT_EQ(root->getChildrenCount(), 0u);
        EXPECT_TRUE(logged(t, c.logParts));
        // The timeline of such a file is empty but usable.
        auto timeline = SceneReader::loadTimeline(c.file);
        ASSERT_NE(timeline, nullptr);
        EXPECT_FALSE(timeline->hasAnimation("ani"));
    }
}

TEST(SceneFile, UnknownTypeBecomesANodeThatKeepsItsPropertiesAndChildren) {
    TestEngine t(sceneOptions());
    auto root = SceneReader::load("typed.csb");  // TestGauge may be registered by another test
    Node* odd = root->getChildByName("odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_STREQ(odd->typeName(), "Node");
    EXPECT_EQ(odd->getPosition(), engine::Vec2(1, 2));
    EXPECT_NE(odd->getChildByName("kept"), nullptr);
    // Searching for one matching line, not counting lines, keeps this independent of test order:
    // while TestGauge is unregistered, the gauge in the same file is an unknown type as well.
    EXPECT_TRUE(logged(t, {"\"typed.csb\"", "\"odd\"", "unknown node type \"Mystery\""}));
}

TEST(SceneFile, MissingIncludeLeavesTheNodeNamedWithItsOwnPropertiesAndChildren) {
    TestEngine t(sceneOptions());
    auto root = SceneReader::load("missing_include.csb");
    Node* ghost = root->getChildByName("ghost");
    ASSERT_NE(ghost, nullptr);
    // The failed include costs only what the other file would have added. The position and the
    // child written in the including object still apply.
    EXPECT_EQ(ghost->getPosition(), engine::Vec2(7, 8));
    EXPECT_EQ(childNames(*ghost), (std::vector<std::string>{"still"}));
    EXPECT_TRUE(logged(t, {"\"nothing_here.csb\"", "not found"}));
}

TEST(SceneFile, IncludeCycleIsCutWithALogLine) {
    TestEngine t(sceneOptions());
    auto root = SceneReader::load("cycle_a.csb");
    // cycle_a.csb includes cycle_b.csb as "b", whose child "backToA" points at cycle_a.csb again.
    // The cut falls there: the node stays, without children.
    Node* back = root->getChildByPath("b/backToA");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getChildrenCount(), 0u);
    EXPECT_TRUE(logged(t, {"\"cycle_b.csb\"", "include cycle", "cycle_a.csb -> cycle_b.csb -> cycle_a.csb"}));
}

TEST(SceneFile, WrongTypedFieldsAreLoggedAndLeftAtTheirDefaults) {
    TestEngine t(sceneOptions());
    auto root = SceneReader::load("wrong_types.csb");
    // Nodes in this fixture are named after the field they get wrong, so one string serves for
    // both the lookup and the expected log text.
    const char* fields[] = {"position", "anchor", "scale", "rotation", "opacity", "color", "visible",
                            "z", "tag", "size", "file", "children", "include", "type"};
    for (const char* f : fields) {
        SCOPED_TRACE(f);
        EXPECT_NE(root->getChildByName(f), nullptr);
        EXPECT_TRUE(logged(t, {"\"wrong_types.csb\"", std::string("node \"") + f + "\"", std::string("\"") + f + "\""}));
    }
    EXPECT_EQ(root->getChildByName("position")->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(root->getChildByName("scale")->getScale(), 1.f);
    EXPECT_EQ(root->getChildByName("opacity")->getOpacity(), 255);
    EXPECT_TRUE(root->getChildByName("visible")->isVisible());
    // An unset tag is kInvalidTag, not necessarily zero.
    EXPECT_EQ(root->getChildByName("tag")->getTag(), engine::kInvalidTag);
    EXPECT_STREQ(root->getChildByName("type")->typeName(), "Node");
    EXPECT_TRUE(logged(t, {"\"wrong_types.csb\"", "\"picture\"", "pics/none.png", "not found"}));
    EXPECT_TRUE(logged(t, {"\"wrong_types.csb\"", "not a node object"}));
}

TEST(SceneFile, HostileNestingIsBounded) {
    TestEngine t(sceneOptions());
    // Builds one chain of nested nodes. With two levels it would read
    // {"name":"n","children":[{"name":"n","children":[{"name":"n"}]}]}; the second loop closes
    // what the first one opened, and the last brace closes the root.
    std::string deep = "{\"name\":\"n\"";
    const int levels = 5000;
    for (int i = 0; i < levels; ++i) deep += ",\"children\":[{\"name\":\"n\"";
    for (int i = 0; i < levels; ++i) deep += "}]";
    deep += "}";
    const std::string path = t.writableDir().string() + "/deep.csb";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader opens the file.
    std::ofstream(path) << "{\"format\":\"fawncare-scene\",\"version\":1,\"root\":" << deep << "}";
    auto root = SceneReader::load(path);
    ASSERT_NE(root, nullptr);
    int depth = 0;
    // Each node has at most one child, so following the first child measures the full depth. A
    // result below 5000 shows that the reader stopped early.
    for (Node* n = root.get(); n->getChildrenCount() > 0; n = n->getChildren().front()) ++depth;
    EXPECT_LT(depth, levels);
    EXPECT_TRUE(logged(t, {"deep.csb", "nested too deeply"}));
}

TEST(SceneFile, MutatedFilesLoadAndPlayWithoutHarm) {
    TestEngine t(sceneOptions());
    std::ifstream in(std::string(FAWNCARE_TEST_FIXTURES) + "/scenes/timeline.csb");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string original = ss.str();
    // JSON punctuation, digits and the letters of true, false and null, so that many edits stay
    // close to valid JSON and get past the first characters of the parser.
    const std::string alphabet = "{}[]\",:0123456789-.e \ntruefalsn";
    const std::string path = t.writableDir().string() + "/mutated.csb";
    auto scene = engine::Scene::create();
    // The raw pointer is taken before the scene is moved into the director; the node itself does
    // not move, so it stays valid for all rounds.
    Node* holder = scene->addChild(Node::create());
    t.engine().director().runWithScene(std::move(scene));
    // A fixed seed repeats the same edits on every run, so a failing round can be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        std::string text = original;
        for (int e = 0; e < 3; ++e) {
            // The position is drawn from the current length, because an earlier erase in the same
            // round may have shortened the text.
            const std::size_t at = rng() % text.size();
            if (rng() % 2) text[at] = alphabet[rng() % alphabet.size()];
            else text.erase(at, 1);
        }
        std::ofstream(path, std::ios::trunc) << text;
        // Every round reuses one path. Without clearing, the cache would hand back the document
        // parsed in the first round.
        t.engine().singleton<engine::SceneDocumentCache>().clear();
        Node* root = holder->addChild(SceneReader::load(path));
        ASSERT_NE(root, nullptr);
        // The cast restores the type that was passed in. The pointer is used only until root is
        // removed at the end of the round.
        auto* tl = static_cast<engine::Timeline*>(root->runAction(SceneReader::loadTimeline(path)));
        tl->gotoFrameAndPause(static_cast<int>(rng() % 130));
        tl->play("walk", true);
        t.frames(2);
        // Empties the holder again, so 400 rounds do not pile up trees that each frame would have
        // to visit.
        root->removeFromParent();
    }
}
