// Mutation fuzzing of the parsers that read outside input: scene files (nodes and timelines),
// particle property lists and HTML pages. Valid inputs are mutated with fixed seeds (byte
// flips, cuts, inserted brackets, quotes and huge numbers, repeated or dropped slices, deep
// nesting); every result must be read without a crash, a hang or a sanitizer report, and a
// file cut short must say so in the log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/net/HtmlText.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "tests/support/FeedServer.h"
#include "tests/support/TestEngine.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingContext.h"

using engine::Node;
using engine::SceneReader;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

using testing_support::readFile;

namespace {

// Binary mode keeps NUL bytes and line ends as they are. The temporary stream is flushed and
// closed at the end of the statement, so a reader that opens the path next finds the whole text.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A new file for every case: rewriting one file in place makes ext4 flush it to disk each
// time, which turns a second of parsing into many seconds of waiting on a busy disk.
class CaseFiles {
public:
    CaseFiles(std::filesystem::path dir, std::string extension) : dir_(std::move(dir)), extension_(std::move(extension)) {}
    ~CaseFiles() { drop(); }
    // Writes the text to a fresh file and returns its path; the previous one is removed.
    const std::string& write(const std::string& text) {
        // Must come before current_ changes, since drop() removes the file that current_ still
        // names.
        drop();
        // The counter goes up before use, so the first file is fuzz1 and no name comes back in one
        // run. The prefix and the dot also keep names apart in a text search: "fuzz1.csb" does not
        // occur in "fuzz11.csb".
        current_ = (dir_ / ("fuzz" + std::to_string(++count_) + extension_)).string();
        writeFile(current_, text);
        // The reference is to current_, which the next write changes; the benches copy it into a
        // local path.
        return current_;
    }
    // Call it only after write(). Before that the name is empty, and loggedAbout() would find an
    // empty string in the first log line it meets.
    std::string name() const { return std::filesystem::path(current_).filename().string(); }

private:
    void drop() {
        // The overload with an error code does not throw when the file cannot be removed. That
        // matters because the destructor comes through here as well, where an exception would end
        // the program.
        std::error_code ec;
        if (!current_.empty()) std::filesystem::remove(current_, ec);
    }
    std::filesystem::path dir_;
    std::string extension_;
    std::string current_;
    int count_ = 0;
};

// What one format's mutations insert: tokens of its syntax and hostile values, and the
// opening and closing of one level of nesting.
struct Grammar {
    std::vector<std::string> tokens;
    // Repeated separately by Mutator, so one text can hold more openings than closings or the
    // other way round.
    std::string open, close;
};

// Numbers sit just past the usual limits: -9223372036854775809 is one below the smallest 64-bit
// signed value, 18446744073709551616 one above the largest unsigned one, and 1e999 overflows a
// double. The NUL is built with a length, because a plain "\0" literal would convert to an empty
// string.
const Grammar kJson{{"{", "}", "[", "]", "\"", ",", ":", "\\", "1e308", "-1e308", "1e999", "-0.0", "4.9e-324",
                     "123456789012345678901234567890", "-9223372036854775809", "18446744073709551616", "null",
                     "true", "\"\\u0000\"", "\"\\ud800\"", "\"\\uDFFF\\uD800\"", "\"../../../etc/passwd\"",
                     "\"/dev/zero\"", "\"children\":[", "\"include\":\"room.csb\"", "\"include\":\"scenes/cycle_a.csb\"",
                     "\"timeline\":", "\"tracks\":[", "\"keys\":[", "\"frame\":", "\"value\":", "\"type\":\"Sprite\"",
                     "\"type\":\"Particle\"", "\"type\":\"Label\"", "\"plist\":\"", "\"ease\":\"elasticInOut\"",
                     "\xFF", std::string(1, '\0')},
                    "{\"children\":[",
                    "]}"};

// The nesting pair puts each inner dict where the value of key k belongs, so the levels follow the
// form of a property list instead of being stray tags. &#x110000; is one past the last Unicode
// code point.
const Grammar kXml{{"<", ">", "</", "/>", "<dict>", "</dict>", "<key>", "</key>", "<real>", "</real>", "<integer>",
                    "<string>", "</string>", "<array>", "<true/>", "<false/>", "<data>", "1e308", "-1e308", "1e999",
                    "nan", "inf", "-0", "0x10", "99999999999", "&", "&amp;", "&#0;", "&#x110000;", "<![CDATA[",
                    "]]>", "<!--", "-->", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>", "&a;", "\"", "'", "../../x.png",
                    "/etc/passwd", "\xFF", std::string(1, '\0')},
                   "<dict><key>k</key>",
                   "</dict>"};

// "\xE2\x80" is the start of a three-byte UTF-8 character without its last byte, and "</style" a
// closing tag without its bracket, so what follows the insertion gets drawn into them.
const Grammar kHtml{{"<", ">", "</", "<!", "<?", "&", "&#", "&#x", ";", "&amp;", "&nbsp;", "&#99999999999;",
                     "&#xFFFFFFFFFF;", "&#xD800;", "<script>", "</script>", "<style>", "</style", "<pre>", "</pre>",
                     "<head>", "</head>", "<body>", "<!--", "-->", "<li>", "<br/>", "<p title=\"", "\"", "'",
                     "<title>", "\xFF", "\xE2\x80", std::string(1, '\0')},
                    "<div><pre><li>",
                    "</li></pre></div>"};

// The generator's state runs on from call to call. To repeat the text of round n, make a Mutator
// with the same seed and call mutate() for rounds 0 to n in order; one more or one fewer draw
// changes every later round. The grammar is held by reference and must outlive the object, as the
// file-level constants do.
class Mutator {
public:
    Mutator(std::uint32_t seed, const Grammar& grammar) : rng_(seed), grammar_(grammar) {}

    // One to three edits of any kind.
    std::string mutate(std::string text) {
        const int edits = 1 + static_cast<int>(rng_() % 3);
        for (int e = 0; e < edits; ++e) {
            // An earlier edit may have erased a short text completely. A token takes its place, so
            // the edits below have bytes to work on.
            if (text.empty()) text = grammar_.tokens[pick(grammar_.tokens.size())];
            // The position may equal the size: 10 bytes give 0 to 10. Insert then appends, and
            // erase and substr accept that position and find nothing there. Only the two cases
            // that write to text[at] need their own bounds check.
            const std::size_t at = pick(text.size() + 1);
            // The last case, 6, falls to default. Token insertion owns two of the seven numbers,
            // so it comes up about twice as often as each other edit.
            switch (rng_() % 7) {
                case 0:  // flip bits of a byte
                    if (at < text.size()) text[at] = static_cast<char>(text[at] ^ (1 << (rng_() % 8)));
                    break;
                case 1:  // any byte
                    if (at < text.size()) text[at] = static_cast<char>(rng_() & 0xFF);
                    break;
                case 2:
                case 3:
                    text.insert(at, grammar_.tokens[pick(grammar_.tokens.size())]);
                    break;
                case 4:  // drop a slice
                    // Takes 1 to 32 bytes; erase stops at the end of the text when fewer are left.
                    text.erase(at, 1 + pick(32));
                    break;
                case 5: {  // repeat a slice
                    // Copied out first because the insertion changes text. The slice has up to 64
                    // bytes and goes in 1 to 8 more times, so one edit adds at most 512 bytes.
                    const std::string slice = text.substr(at, 1 + pick(64));
                    text.insert(at, repeated(slice, 1 + pick(8)));
                    break;
                }
                default:  // nest deeply, closed or not
                    // 100 to 3099 openings, and in about half the cases 0 to 2999 closings, a
                    // count drawn separately so that the two seldom match. With the 13-byte JSON
                    // opening this adds up to about 40 KB before the closings.
                    text.insert(at, repeated(grammar_.open, 100 + pick(3000)) +
                                        (rng_() % 2 ? repeated(grammar_.close, pick(3000)) : std::string()));
                    break;
            }
        }
        return text;
    }

    // Gives 0 to n - 1. Zero is handled apart because a remainder by zero is undefined; the 0
    // returned then is not a valid index into an empty list.
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : rng_() % n; }

    // Static, so that tests can build large documents without a generator. Reserving the full size
    // first avoids regrowing a string that may reach megabytes.
    static std::string repeated(const std::string& s, std::size_t n) {
        std::string out;
        out.reserve(s.size() * n);
        for (std::size_t i = 0; i < n; ++i) out += s;
        return out;
    }

private:
    std::mt19937 rng_;
    const Grammar& grammar_;
};

// Cut points: every byte of a small text, evenly spread over a larger one.
std::vector<std::size_t> cutPoints(std::size_t size, std::size_t most) {
    std::vector<std::size_t> out;
    // The division rounds down, so "most" is a guide and not a strict limit: 1000 bytes with most
    // 150 give step 6 and 167 points. Position 0, the empty text, comes first for any size above
    // zero, and size itself is left out, so the uncut text is not among the cases.
    const std::size_t step = size <= most ? 1 : size / most;
    for (std::size_t at = 0; at < size; at += step) out.push_back(at);
    return out;
}

// Looks through the log events gathered since the last clearEvents(). Both benches clear them just
// before loading, so a line about an earlier case cannot satisfy the check.
bool loggedAbout(const TestEngine& t, const std::string& file) {
    for (const auto& e : t.eventsOf("log"))
        if (e.str("text").find(file) != std::string::npos) return true;
    return false;
}


// --- scene files ---------------------------------------------------------------------------

// Every kind of node and track, an include, a picture and an emitter.
const char* kRichScene = R"({ "format": "fawncare-scene", "version": 1,
  "root": { "type": "Layer", "name": "stage", "children": [
    { "include": "scenes/character.csb", "name": "deer", "position": [300, 120], "scale": 0.8,
      "children": [ { "name": "hat", "z": -1, "tag": 4 } ] },
    { "type": "Sprite", "name": "pic", "file": "scenes/pics/red.png", "flipX": true, "anchor": [0.5, 0],
      "color": [200, 100, 50], "opacity": 128, "globalZ": 2, "cascadeColor": true },
    { "type": "Label", "name": "title", "text": "Hello", "fontSize": 30, "width": 200, "align": "center" },
    { "type": "ProgressBar", "name": "bar", "file": "scenes/pics/blue.png", "percent": 40 },
    { "type": "Particle", "name": "sparks", "plist": "particles/endless.plist", "position": [10, 10] },
    { "name": "box", "size": [20, 30], "rotation": 45, "visible": false, "children": [ { "name": "inner" } ] }
  ] },
  "timeline": { "fps": 24, "duration": 90,
    "animations": [ { "name": "walk", "start": 0, "end": 40 }, { "name": "rest", "start": 50, "end": 90 } ],
    "tracks": [
      { "node": "box", "property": "position", "keys": [ { "frame": 0, "value": [0, 0], "ease": "cubicInOut" },
                                                      { "frame": 40, "value": [50, 10] } ] },
      { "node": "box", "property": "scale", "keys": [ { "frame": 0, "value": 1, "ease": "bounceInOut" },
                                                   { "frame": 40, "value": [2, 0.5] } ] },
      { "node": "box/inner", "property": "rotation", "keys": [ { "frame": 50, "value": 0, "ease": "elasticInOut" },
                                                            { "frame": 90, "value": 360 } ] },
      { "node": "pic", "property": "opacity", "keys": [ { "frame": 50, "value": 0, "ease": "expoInOut" },
                                                     { "frame": 90, "value": 255 } ] },
      { "node": "pic", "property": "color", "keys": [ { "frame": 0, "value": [255, 0, 0], "ease": "cubicOut" },
                                                   { "frame": 40, "value": [0, 0, 255] } ] },
      { "node": "pic", "property": "picture", "keys": [ { "frame": 0, "value": "scenes/pics/red.png" },
                                                     { "frame": 20, "value": "scenes/pics/blue.png" } ] },
      { "node": "box", "property": "visible", "keys": [ { "frame": 0, "value": true, "ease": "constant" },
                                                     { "frame": 30, "value": false } ] }
    ] } }
)";

// The order matters for repeating a run: the index is added to the mutator's seed and printed in
// the trace, and the test with hostile values draws from one generator across the whole list. A
// text added at the end leaves the cases before it unchanged.
std::vector<std::string> sceneSeeds() {
    return {kRichScene, readFile(std::string(FAWNCARE_TEST_FIXTURES) + "/scenes/timeline.csb"),
            readFile(std::string(FAWNCARE_TEST_FIXTURES) + "/scenes/wrong_types.csb"),
            readFile(std::string(FAWNCARE_TEST_ASSETS) + "/scenes/levelUpMenu.csb")};
}

// A running scene to load files into, with the fixtures as the search path.
struct SceneBench {
    // Declared first because files asks it for the writable directory. Members are destroyed in
    // reverse order, so the last case file is removed while the engine still exists.
    TestEngine t{[] {
        TestEngineOptions o;
        o.assetRoot = FAWNCARE_TEST_FIXTURES;
        return o;
    }()};
    Node* holder = nullptr;
    CaseFiles files{t.writableDir(), ".csb"};
    // Picks the frame and the animation to play. It is separate from the generator that changes
    // the texts, so playing a file does not alter the next mutation.
    std::mt19937 rng{99};

    SceneBench() {
        auto scene = engine::Scene::create();
        // The pointer is taken before the scene is moved into the director, as the local variable
        // cannot be used afterwards.
        holder = scene->addChild(Node::create());
        t.engine().director().runWithScene(std::move(scene));
    }

    // Loads the text as a scene file, plays its timeline a little and draws it.
    void loadAndPlay(const std::string& text) {
        const std::string path = files.write(text);
        // Drops documents kept from earlier cases, so this one does not depend on what was loaded
        // before it.
        t.engine().singleton<engine::SceneDocumentCache>().clear();
        t.clearEvents();
        Node* root = holder->addChild(SceneReader::load(path));
        // Holds for unreadable text too: load() must still give a node and loadTimeline() an
        // action. A failed ASSERT leaves only this function, so callers that want to stop check
        // HasFatalFailure() themselves.
        ASSERT_NE(root, nullptr);
        auto* timeline = static_cast<engine::Timeline*>(root->runAction(SceneReader::loadTimeline(path)));
        ASSERT_NE(timeline, nullptr);
        const auto& animations = timeline->data().animations;
        // Frames 0 to 199. The unchanged rich scene lasts 90 frames, so over half of the choices
        // lie beyond its end.
        timeline->gotoFrameAndPause(static_cast<int>(rng() % 200));
        // The empty check also guards the remainder, which would otherwise divide by zero.
        if (!animations.empty()) timeline->play(animations[rng() % animations.size()].name, rng() % 2 == 0);
        t.frames(2);
        engine::DrawList list;
        list.build(*t.engine().director().getRunningScene());
        testing_support::RecordingContext ctx;
        // The list refers to nodes by pointer, so it has to be drawn before the root is removed
        // below. Removing the root leaves the holder without children for the next case.
        for (const engine::DrawItem& item : list.items()) item.node->draw(ctx, item.transform);
        root->removeFromParent();
    }
};

}  // namespace

TEST(FuzzParsers, MutatedSceneFilesLoadPlayAndDraw) {
    SceneBench bench;
    const auto seeds = sceneSeeds();
    for (std::size_t s = 0; s < seeds.size(); ++s) {
        Mutator mutator(1000 + static_cast<std::uint32_t>(s), kJson);
        for (int round = 0; round < 600; ++round) {
            SCOPED_TRACE("seed " + std::to_string(s) + " round " + std::to_string(round));
            bench.loadAndPlay(mutator.mutate(seeds[s]));
            // Without this the loop would go on after a fatal failure in the helper and report the
            // following rounds as well.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

namespace {

nlohmann::json hostileValue(std::mt19937& rng) {
    using nlohmann::json;
    switch (rng() % 16) {
        case 0: return 1e308;
        case 1: return -1e308;
        case 2: return -1;
        case 3: return 0;
        case 4: return 255.5;
        // Fits neither a signed 64-bit integer nor, exactly, a double.
        case 5: return std::numeric_limits<std::uint64_t>::max();
        case 6: return std::numeric_limits<std::int64_t>::min();
        case 7: return "";
        case 8: return "../../../etc/passwd";
        case 9: return "scenes/room.csb";
        case 10: return true;
        case 11: return nullptr;
        case 12: return json::array({1e308, -1e308, 1});
        // An object with familiar keys and the wrong contents: a number as name, and children that
        // are a number, a string and null.
        case 13: return json::object({{"name", 7}, {"children", json::array({1, "x", nullptr})}});
        case 14: return json::array();
        default: {
            json deep = 1;
            // Each pass wraps the value in one more array, so the 1 ends up 300 levels down.
            // json::array() is spelled out because a braced list with a single json value may be
            // taken as a plain copy.
            for (int i = 0; i < 300; ++i) deep = json::array({deep});
            return deep;
        }
    }
}

}  // namespace

// Values changed inside documents that stay valid JSON, so what reads the fields (nodes,
// includes, node types, tracks, keys) is reached every time.
TEST(FuzzParsers, SceneFilesWithHostileValuesLoadPlayAndDraw) {
    SceneBench bench;
    std::mt19937 rng(5000);
    for (const std::string& seed : sceneSeeds()) {
        // Throws if a seed is not valid JSON, so each text from sceneSeeds() has to parse.
        const nlohmann::json original = nlohmann::json::parse(seed);
        std::vector<std::string> paths;
        // flatten() gives one entry per leaf, keyed by its JSON pointer, such as
        // "/root/children/1/opacity" with 128 in the rich scene. It needs a name of its own
        // because items() only refers to the object and would outlive a temporary in the loop
        // header.
        const nlohmann::json flat = original.flatten();
        for (const auto& item : flat.items()) paths.push_back(item.key());
        for (int round = 0; round < 250; ++round) {
            // Every round starts from the unchanged document, so edits add up within a round but
            // not across rounds.
            nlohmann::json doc = original;
            for (int e = 0, edits = 1 + static_cast<int>(rng() % 4); e < edits; ++e) {
                nlohmann::json::json_pointer at(paths[rng() % paths.size()]);
                // Up to two levels above a leaf, so whole keys, nodes and tracks change too.
                for (int up = static_cast<int>(rng() % 3); up > 0 && !at.empty(); --up) at = at.parent_pointer();
                // The empty pointer stands for the whole document, which is left in place. A
                // missing path must be skipped because indexing by pointer would create it or
                // throw, for example when "/root/children" has just become a number.
                if (at.empty() || !doc.contains(at)) continue;  // gone with an earlier edit
                doc[at] = hostileValue(rng);
            }
            SCOPED_TRACE("round " + std::to_string(round));
            bench.loadAndPlay(doc.dump());
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(FuzzParsers, SceneFileCutShortSaysSoAndLoadsEmpty) {
    SceneBench bench;
    for (const std::string& seed : sceneSeeds()) {
        // Cuts stay before the final brace, so the outermost object is open in each case. A cut
        // after it would lose only trailing space and leave a complete document with nothing to
        // report.
        const std::size_t lastBrace = seed.rfind('}');
        for (std::size_t at : cutPoints(lastBrace, 150)) {
            SCOPED_TRACE("cut at " + std::to_string(at));
            bench.loadAndPlay(seed.substr(0, at));
            EXPECT_TRUE(loggedAbout(bench.t, bench.files.name()));
        }
    }
}

TEST(FuzzParsers, DeeplyNestedSceneFilesAreBounded) {
    SceneBench bench;
    const std::string head = R"({"format":"fawncare-scene","version":1,)";
    // Far beyond the 3099 levels one mutation can add. A reader that used a stack frame per level
    // without a limit would be likely to run out of stack.
    const std::size_t levels = 100000;
    const std::vector<std::string> docs = {
        // Nodes inside nodes, far past the reader's limit.
        head + R"("root":)" + Mutator::repeated(R"({"name":"n","children":[)", levels) +
            Mutator::repeated("]}", levels) + "}",
        // Arrays in a field nobody reads, in a node and in the timeline.
        head + R"("root":{"extra":)" + Mutator::repeated("[", levels) + Mutator::repeated("]", levels) + "}}",
        head + R"("root":{},"timeline":{"tracks":)" + Mutator::repeated("[", levels) +
            Mutator::repeated("]", levels) + "}}",
        head + R"("root":{},"timeline":{"tracks":[{"node":"","property":"position","keys":[{"frame":0,"value":)" +
            Mutator::repeated(R"({"a":)", levels) + "1" + Mutator::repeated("}", levels) + "}]}]}}",
        // Never closed.
        head + R"("root":)" + Mutator::repeated(R"({"children":[)", levels),
        head + R"("root":{},"timeline":)" + Mutator::repeated("[{\"x\":", levels),
    };
    for (std::size_t i = 0; i < docs.size(); ++i) {
        SCOPED_TRACE("document " + std::to_string(i));
        bench.loadAndPlay(docs[i]);
    }
}

// --- particle property lists -----------------------------------------------------------------

namespace {

struct ParticleBench {
    // Before files for the same reason as in SceneBench: the directory comes from the engine.
    TestEngine t{TestEngineOptions{FAWNCARE_TEST_FIXTURES}};
    Node* holder = nullptr;
    CaseFiles files{t.writableDir(), ".plist"};

    ParticleBench() {
        auto scene = engine::Scene::create();
        holder = scene->addChild(Node::create());
        t.engine().director().runWithScene(std::move(scene));
    }

    // Reads the text as a property list, lets the emitter run a little and draws it.
    engine::ParticleSystem* run(const std::string& text) {
        const std::string path = files.write(text);
        t.clearEvents();
        auto* ps = holder->addChild(engine::ParticleSystem::create(path));
        // Passed on as null for the caller to assert, since ASSERT macros cannot be used in a
        // function that returns a value. The checks below are EXPECTs for that reason too.
        if (!ps) return nullptr;
        t.frames(3);
        testing_support::RecordingContext ctx;
        ps->draw(ctx, ps->nodeToWorldTransform());
        EXPECT_EQ(ctx.vertexCount() % 6, 0u);
        // The text may ask for any number of particles; the count must stay within the engine's
        // own cap.
        EXPECT_LE(ps->getParticleCount(), static_cast<std::size_t>(engine::ParticleConfig::kMaxParticlesCap));
        ps->removeFromParent();
        // The emitter has already left its parent here, so callers may only compare the pointer
        // with null, not read through it.
        return ps;
    }
};

std::vector<std::string> plistSeeds() {
    return {readFile(std::string(FAWNCARE_TEST_FIXTURES) + "/particles/burst.plist"),
            readFile(std::string(FAWNCARE_TEST_FIXTURES) + "/particles/endless.plist"),
            readFile(std::string(FAWNCARE_TEST_ASSETS) + "/particles/heartBurst.plist")};
}

}  // namespace

TEST(FuzzParsers, MutatedPropertyListsMakeSafeEmitters) {
    ParticleBench bench;
    const auto seeds = plistSeeds();
    for (std::size_t s = 0; s < seeds.size(); ++s) {
        // An empty seed would not fail by itself: mutate() would replace it with a token and the
        // rounds would test next to nothing.
        ASSERT_FALSE(seeds[s].empty());
        Mutator mutator(2000 + static_cast<std::uint32_t>(s), kXml);
        for (int round = 0; round < 700; ++round) {
            SCOPED_TRACE("seed " + std::to_string(s) + " round " + std::to_string(round));
            ASSERT_NE(bench.run(mutator.mutate(seeds[s])), nullptr);
        }
    }
}

TEST(FuzzParsers, PropertyListCutShortSaysSoAndEmitsNothing) {
    ParticleBench bench;
    for (const std::string& seed : plistSeeds()) {
        // The closing tag is missing from each cut, including the empty text at 0, so each one
        // must be reported in the log.
        for (std::size_t at : cutPoints(seed.rfind("</plist>"), 150)) {
            SCOPED_TRACE("cut at " + std::to_string(at));
            engine::ParticleSystem* ps = bench.run(seed.substr(0, at));
            ASSERT_NE(ps, nullptr);
            EXPECT_TRUE(loggedAbout(bench.t, bench.files.name()));
        }
    }
}

TEST(FuzzParsers, HostileValuesInPropertyListsAreClamped) {
    ParticleBench bench;
    const char* keys[] = {"maxParticles", "emissionRate", "particleLifespan", "duration", "speed", "gravityy",
                          "startParticleSize", "finishParticleSize", "radialAcceleration", "maxRadius",
                          "rotatePerSecond", "positionType", "emitterType", "startColorAlpha"};
    const char* values[] = {"<real>1e308</real>", "<real>-1e308</real>", "<real>1e999</real>", "<real>nan</real>",
                            "<integer>99999999999999999999</integer>", "<real>0</real>", "<real>-1</real>",
                            "<string>inf</string>", "<true/>"};
    // Used only for its seeded pick(); the grammar is required by the constructor and plays no
    // part.
    Mutator pick(3000, kXml);
    for (int round = 0; round < 300; ++round) {
        // Starts with a usable capacity of 200, so the emitter can have particles for the other
        // values to act on. The six pairs are drawn independently: a key may repeat, and
        // maxParticles itself may come again with another value.
        std::string text = "<plist><dict><key>maxParticles</key><integer>200</integer>";
        for (int k = 0; k < 6; ++k) {
            text += "<key>" + std::string(keys[pick.pick(std::size(keys))]) + "</key>";
            text += values[pick.pick(std::size(values))];
        }
        text += "</dict></plist>";
        // The text is short enough to serve as the trace, so a failing case can be repeated
        // without replaying the rounds before it.
        SCOPED_TRACE(text);
        ASSERT_NE(bench.run(text), nullptr);
    }
}

// --- HTML pages ----------------------------------------------------------------------------------

namespace {

// Mixes real markup with brackets that are not tags: inside style and script, in quoted attributes
// and in a comment. The last paragraph has entities that are unknown, bare or without valid
// digits.
const char* kRichPage = R"(<!DOCTYPE html><html><head><title>T &amp; t</title><style>p { x: "<p>" }</style>
<script>if (a < b && c > d) { document.write("</p>"); }</script></head>
<body><h1>Caf&eacute; &euro;5 &#x1F98C; &#129420;</h1><p title="a > b" data-x='c < d'>One &lt;two&gt;
three</p><!-- a <b>comment</b> --><ul><li>milk</li><li> honey &hellip;</li></ul><pre>  keep
   this &nbsp; </pre><div>a<br>b<br/>c</div><table><tr><td>1</td><td>2</td></tr></table>
<p>&unknown; & &#; &#xZZ; 1 < 2</p></body></html>)";

// The promises htmlToText makes about its result, whatever the page.
void expectWellFormedText(const std::string& text) {
    // Written as a negation so that empty text passes; front() and back() must not be called on an
    // empty string.
    EXPECT_FALSE(!text.empty() && (text.front() == '\n' || text.back() == '\n'));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(" \n")));
    EXPECT_FALSE(!text.empty() && text.back() == ' ');
}

}  // namespace

TEST(FuzzParsers, MutatedPagesGiveWellFormedText) {
    const std::vector<std::string> seeds = {readFile(testing_support::FeedServer::samplePath() / "privacy-mobile.html"),
                                            kRichPage};
    for (std::size_t s = 0; s < seeds.size(); ++s) {
        ASSERT_FALSE(seeds[s].empty());
        Mutator mutator(4000 + static_cast<std::uint32_t>(s), kHtml);
        for (int round = 0; round < 2000; ++round) {
            const std::string page = mutator.mutate(seeds[s]);
            SCOPED_TRACE("seed " + std::to_string(s) + " round " + std::to_string(round));
            expectWellFormedText(engine::htmlToText(page));
            // HasFailure() and not HasFatalFailure(), because the helper uses EXPECT, whose
            // failures are not fatal. The first bad page ends the test instead of filling the
            // output.
            if (::testing::Test::HasFailure()) return;
        }
        // Unlike the other two formats, a page cut short needs no log line; its text only has to
        // keep the same form.
        for (std::size_t at : cutPoints(seeds[s].size(), 400)) expectWellFormedText(engine::htmlToText(seeds[s].substr(0, at)));
    }
}

// Pages the size of the largest body the HTTP client accepts, built to make a careless
// scanner go back over the rest of the page at every character: such a scanner takes
// seconds to minutes here (a page of lone '&'s did, before entities were looked for only
// within their longest length), and the suite's time-out is what catches it.
TEST(FuzzParsers, HostilePagesOfTheLargestBodySize) {
    // 1048576 bytes, or 1 MiB.
    const std::size_t size = std::size_t{1} << 20;
    // Whole copies only, so a page may fall a little short: the 10-byte "<p title=\"" fits 104857
    // times and gives 1048570 bytes.
    auto fill = [&](const std::string& unit) { return Mutator::repeated(unit, size / unit.size()); };
    // Most units begin something that is not finished, so each copy invites a search for an end
    // further on. The prefixed pages in the last row open an element or comment that stays open
    // and fill it with other markup or pieces of closing marks.
    const std::vector<std::string> pages = {
        fill("&"),          fill("&#"),          fill("&#x1"),         fill("<"),
        fill("<a"),         fill("</"),          fill("<!-"),          fill("<p title=\""),
        fill("<p>"),        fill("<li>"),        fill("<pre>"),        fill(" \n"),
        "<script>" + fill("</"), "<title>" + fill("</scrip"), "<!--" + fill("--"), "<head>" + fill("<a>"),
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        expectWellFormedText(engine::htmlToText(pages[i]));
    }
}
