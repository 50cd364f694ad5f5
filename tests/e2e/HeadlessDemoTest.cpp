// The real program, headless, driven by the shipped fixture scripts; the trace is checked
// line by line against the automation contract.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/EnvVar.h"

using nlohmann::ordered_json;
using testing_support::ProgramResult;
using testing_support::readFile;
using testing_support::runFawncare;
using testing_support::TempDir;
namespace fs = std::filesystem;

// These runs play the engine demo, not the game.
class HeadlessDemo : public ::testing::Test {
    // A member rather than a local, so the variable is set before the test body starts and stays
    // set for every program that body launches; googletest builds a new fixture for each test.
    testing_support::ScopedEnv demo_{"FAWNCARE_APP", "demo"};
};

namespace {

// Ends with a slash so that a script's name can be appended as it is. The error tests below also
// expect this exact text in front of the file name in the program's messages.
const std::string kScripts = std::string(FAWNCARE_TEST_FIXTURES) + "/scripts/";

// The fields of each kind of event, in order; a leading '?' marks a field that may be absent.
const std::map<std::string, std::vector<std::string>> kFields = {
    {"scene", {"name"}},
    {"scene-ready", {"name"}},
    {"effect", {"file", "loop"}},
    {"effects-stop", {}},
    {"music", {"file", "loop"}},
    {"music-volume", {"volume"}},
    {"set", {"key", "value"}},
    {"anim", {"node", "name", "loop"}},
    {"frame", {"node", "frame"}},
    {"url", {"url", "opened"}},
    {"host", {"method", "?arg"}},
    {"http", {"url"}},
    {"http-done", {"url", "ok", "status"}},
    {"download", {"url", "path"}},
    {"download-done", {"path", "ok"}},
    {"capture", {"path", "ok"}},
    {"touch", {"phase", "x", "y", "?claimed"}},
    {"key", {"code"}},
    {"log", {"text"}},
    {"exit", {"code"}},
};

// Checks one line against the contract; returns "" or what is wrong.
std::string contractProblem(const std::string& line, const ordered_json& j) {
    // Tests the raw text, because parsing loses how a number was written: 2.8 and 2.800 give the
    // same double, but only the second has the three decimals demanded here.
    static const std::regex shape(R"re(^\{"t":\d+\.\d{3},"ev":"[a-z-]+"(,.*)?\}$)re");
    if (!std::regex_match(line, shape)) return "not {\"t\":N.NNN,\"ev\":...}";
    // The shape lets anything follow ev, so a line can match it and still be broken JSON. This
    // must come before the iterators below, which need an object.
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    auto it = j.begin();
    // ordered_json keeps the keys as they stand in the line, so walking it checks their order. The
    // shape has already proved that a second key exists, so the increment cannot run past the end;
    // afterwards `it` stands on ev.
    if (it.key() != "t" || (++it).key() != "ev") return "t and ev are not first";
    const std::string ev = j["ev"];
    auto fields = kFields.find(ev);
    if (fields == kFields.end()) return "unknown ev " + ev;
    ++it;
    // Taken by value, since the '?' is cut off the copy and the table must stay as it is.
    for (std::string name : fields->second) {
        const bool optional = name[0] == '?';
        if (optional) name.erase(0, 1);
        // Only a match moves `it` on. An optional field that is absent leaves it in place for the
        // next name: a "moved" touch is already at the end after y, and "?claimed" passes without
        // complaint.
        if (it != j.end() && it.key() == name) { ++it; continue; }
        if (!optional) return "missing or misplaced field " + name;
    }
    // With every listed name used up, a key still left is one the table does not know, or one that
    // stands out of its order.
    if (it != j.end()) return "unexpected field " + it.key();
    if (ev == "touch") {
        const std::string phase = j["phase"];
        if (phase != "began" && phase != "moved" && phase != "ended" && phase != "cancelled")
            return "bad phase " + phase;
        // The table can only say that claimed may be absent; this ties it to the phase. Both sides
        // must agree, so a began without it and an ended with it are both refused.
        if ((phase == "began") != j.contains("claimed")) return "claimed must be on began only";
        if (!j["x"].is_number() || !j["y"].is_number()) return "x / y not numbers";
    }
    if (ev == "key" && j["code"] != 6 && j["code"] != 7) return "unexpected key code";
    return {};
}

// Sets an environment variable (null: unsets it) for the programs started; restored at the end.
using testing_support::EnvVar;

// A run of one of the fixture scripts.
struct ScriptRun : testing_support::HeadlessRun {
    // The program has finished by the time the constructor returns, so a test can read the exit
    // code and the trace at once.
    explicit ScriptRun(const std::string& script, const std::vector<std::string>& extra = {})
        : HeadlessRun(kScripts + script, extra) {}
};

}  // namespace

TEST_F(HeadlessDemo, EveryTraceLineKeepsTheContract) {
    ScriptRun run("demo.txt");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_FALSE(run.lines.empty());
    double last = 0.0;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        const ordered_json& j = run.trace[i];
        EXPECT_EQ(contractProblem(run.lines[i], j), "") << "line " << i + 1 << ": " << run.lines[i];
        // Such a line has been reported just above; it has no "t" to read, and the remaining lines
        // are still worth checking.
        if (j.is_discarded()) continue;
        const double t = j["t"];
        // Equal times are allowed, since all events of one frame carry the same t.
        EXPECT_GE(t, last) << "line " << i + 1;
        // Three decimals put t up to 0.0005 s off its frame, which is 0.015 of a frame at 30 per
        // second, hence the 0.02. For example, 0.133 gives 3.99, which is 0.01 from frame 4.
        EXPECT_NEAR(t * 30.0, std::round(t * 30.0), 0.02) << "t not on a frame, line " << i + 1;
        last = t;
    }
    EXPECT_EQ(run.lines.back(), R"({"t":2.800,"ev":"exit","code":0})");
}

TEST_F(HeadlessDemo, TheDemoPlaysAsScripted) {
    ScriptRun run("demo.txt");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    // Stops here when the trace is short, because the comparison below takes nine lines from the
    // beginning without looking at the size.
    ASSERT_GE(run.lines.size(), 9u);
    const std::vector<std::string> start{
        R"({"t":0.000,"ev":"scene","name":"DemoLayer"})",
        R"({"t":0.000,"ev":"anim","node":"MainCh1","name":"Breathing","loop":true})",
        R"({"t":0.000,"ev":"scene-ready","name":"DemoLayer"})",
        R"({"t":0.000,"ev":"music","file":"sounds/bg.mp3","loop":true})",
        // wait 0.1 = 3 frames; the tap's down is handled in frame 4, its up in frame 5.
        R"({"t":0.133,"ev":"touch","phase":"began","x":290.0,"y":270.0,"claimed":true})",
        R"({"t":0.133,"ev":"log","text":"tapped fawn"})",
        R"({"t":0.133,"ev":"effect","file":"sounds/selection.mp3","loop":false})",
        R"({"t":0.133,"ev":"set","key":"demoTaps","value":1})",
        R"({"t":0.167,"ev":"touch","phase":"ended","x":290.0,"y":270.0})",
    };
    // Compared as text, so the order of events within one frame is fixed too: the touch comes
    // first, then what it caused.
    EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.begin() + 9), start);

    std::vector<std::string> began;
    for (const auto& j : run.of("touch"))
        if (j["phase"] == "began") began.push_back(j["claimed"] ? "claimed" : "free");
    // fawn, meadow, house, butterfly, beside the title, house by node, fawn by node, next,
    // during the fade, the new scene's fawn
    const std::vector<std::string> expectedBegan{"claimed", "free", "claimed", "claimed", "free",
                                                 "claimed", "claimed", "claimed", "free", "claimed"};
    EXPECT_EQ(began, expectedBegan);

    std::vector<std::string> logs;
    for (const auto& j : run.of("log")) logs.push_back(j["text"]);
    const std::vector<std::string> expectedLogs{"tapped fawn", "tapped house", "tapped butterfly",
                                                "tapped house", "tapped fawn", "key 6",
                                                "key 7",       "tapped next",  "tapped fawn"};
    // The seven taps here are the seven claimed touches above, in the same order; the three free
    // ones log nothing.
    EXPECT_EQ(logs, expectedLogs);
    // A sound for every thing touched and for the button; the count goes on in the new scene.
    EXPECT_EQ(run.of("effect").size(), 7u);
    auto sets = run.of("set");
    ASSERT_EQ(sets.size(), 6u);
    // One less than the sounds: the next button makes a sound but is not counted. The last value
    // is 6 and not 1, which shows that the new scene did not start the count afresh.
    EXPECT_EQ(sets.back()["value"], 6);

    auto keys = run.of("key");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0]["code"], 6);
    EXPECT_EQ(keys[1]["code"], 7);

    // rub 4 at (560, 420): +1, -1, +1, -1 in x; then up where the touch is.
    std::vector<double> rubX;
    std::optional<std::size_t> rubStart;
    const auto touches = run.of("touch");
    for (std::size_t i = 0; i < touches.size(); ++i)
        if (touches[i]["phase"] == "began" && touches[i]["x"] == 560.0) rubStart = i;
    // The index is dereferenced below, so a trace without the rub has to end the test here.
    ASSERT_TRUE(rubStart);
    for (std::size_t i = *rubStart + 1; i < touches.size() && touches[i]["phase"] == "moved"; ++i)
        rubX.push_back(touches[i]["x"]);
    EXPECT_EQ(rubX, (std::vector<double>{561.0, 560.0, 561.0, 560.0}));
    // The began is followed by four moves, so the end is the fifth touch after it.
    EXPECT_EQ(touches[*rubStart + 5]["phase"], "ended");
    EXPECT_EQ(touches[*rubStart + 5]["x"], 560.0);

    // The fade: requested at once, ready 0.5 s after the frame that asked for it.
    auto scenes = run.of("scene");
    auto ready = run.of("scene-ready");
    ASSERT_EQ(scenes.size(), 2u);
    ASSERT_EQ(ready.size(), 2u);
    // Half a second is exactly 15 frames, so both times are rounded to the millisecond alike and
    // the tolerance need only cover the subtraction of doubles. Index 0 is the scene of the
    // launch, index 1 the one faded to.
    EXPECT_NEAR(double(ready[1]["t"]) - double(scenes[1]["t"]), 0.5, 1e-9);
}

TEST_F(HeadlessDemo, SameScriptSameTraceByteForByte) {
    ScriptRun first("demo.txt");
    ScriptRun second("demo.txt");
    ASSERT_EQ(first.result.exitCode, 0);
    ASSERT_EQ(second.result.exitCode, 0);
    const std::string a = readFile(first.tracePath());
    // Two empty traces would be equal as well and prove nothing.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, readFile(second.tracePath()));
}

TEST_F(HeadlessDemo, BadScriptExitsTwoAndRunsNothing) {
    ScriptRun run("bad.txt");
    EXPECT_EQ(run.result.exitCode, 2);
    EXPECT_THAT(run.result.err, ::testing::HasSubstr(kScripts + "bad.txt:4: unknown command 'jump'"))
        << run.result.err;
    EXPECT_THAT(run.result.err, ::testing::Not(::testing::HasSubstr("tapped")));
    // The fault is on the fourth line, yet neither a trace nor a writable folder exists: the
    // script is read whole before anything is started.
    EXPECT_FALSE(std::filesystem::exists(run.tracePath()));
    EXPECT_FALSE(std::filesystem::exists(run.dir / "writable"));
}

TEST_F(HeadlessDemo, MissingNodeExitsTwoAtItsLine) {
    ScriptRun run("missing-node.txt");
    EXPECT_EQ(run.result.exitCode, 2);
    EXPECT_THAT(run.result.err, ::testing::HasSubstr(kScripts + "missing-node.txt:2: no node DemoLayer/purple"))
        << run.result.err;
    // Unlike a bad word, a missing node is found only while playing, so here a trace exists and is
    // closed with its exit event.
    ASSERT_FALSE(run.lines.empty());
    // One began and one ended.
    EXPECT_EQ(run.of("touch").size(), 2u);  // the first tap only
    EXPECT_EQ(run.lines.back(), R"({"t":0.067,"ev":"exit","code":2})");
}

TEST_F(HeadlessDemo, MaxSecondsAndTraceToStandardOutput) {
    TempDir dir("fawncare-e2e");
    ProgramResult r = runFawncare({"--headless", "--max-seconds", "1.5", "--trace", "-", "--writable",
                                   (dir / "w").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The whole of standard output is compared, so nothing but the trace may be printed there.
    // Reaching the time limit counts as a normal end, with code 0.
    EXPECT_EQ(r.out,
              "{\"t\":0.000,\"ev\":\"scene\",\"name\":\"DemoLayer\"}\n"
              "{\"t\":0.000,\"ev\":\"anim\",\"node\":\"MainCh1\",\"name\":\"Breathing\",\"loop\":true}\n"
              "{\"t\":0.000,\"ev\":\"scene-ready\",\"name\":\"DemoLayer\"}\n"
              "{\"t\":0.000,\"ev\":\"music\",\"file\":\"sounds/bg.mp3\",\"loop\":true}\n"
              "{\"t\":1.500,\"ev\":\"exit\",\"code\":0}\n");
}

TEST_F(HeadlessDemo, CannotStartExitsOne) {
    TempDir dir("fawncare-e2e");
    // A folder that does not exist gives 1; one that exists but holds the wrong things gives 2, as
    // the next test shows.
    ProgramResult noAssets = runFawncare({"--headless", "--assets", (dir / "nothing-here").string(),
                                          "--writable", (dir / "w").string()});
    EXPECT_EQ(noAssets.exitCode, 1);
    EXPECT_THAT(noAssets.err, ::testing::HasSubstr("missing assets")) << noAssets.err;

    // However the tests are run (under Xvfb too), this child has no display.
    ProgramResult windowed = [&] {
        // Null unsets each of them. SDL_VIDEODRIVER goes too, as it could choose a driver that
        // needs no display. The lambda limits this to one run: the variables are back before the
        // recordings are tried.
        EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
        return runFawncare({"--writable", (dir / "w").string()});
    }();
    EXPECT_EQ(windowed.exitCode, 1);
    EXPECT_THAT(windowed.err, ::testing::HasSubstr("no display")) << windowed.err;

    // A recording that could not be written at the end would lose the whole session: it is
    // found before anything runs, as a trace is.
    for (const fs::path& record : {dir / "no-such-folder" / "rec.txt", dir.path()}) {
        // Run without --headless, so on a machine with no display the expected message also shows
        // that the recording is tried before the window. The two paths fail differently: one lies
        // in a missing folder, the other is itself a folder.
        ProgramResult r = runFawncare({"--record", record.string(), "--writable", (dir / "r").string()});
        EXPECT_EQ(r.exitCode, 1) << record;
        EXPECT_THAT(r.err, ::testing::HasSubstr("cannot write the recording " + record.string())) << r.err;
        EXPECT_FALSE(fs::exists(dir / "r")) << "nothing ran";
    }
}

// A folder that is not the game's: refused before anything runs, with what is wrong.
TEST_F(HeadlessDemo, AFolderGivenForTheAssetsOrTheScriptIsSaidToBeWrong) {
    TempDir dir("fawncare-e2e");
    ProgramResult assets = runFawncare({"--headless", "--assets", dir.path().string(), "--writable", (dir / "w").string()});
    EXPECT_EQ(assets.exitCode, 2);
    EXPECT_THAT(assets.err, ::testing::HasSubstr(dir.path().string() + " is not the game's assets folder: it holds no "
                                                 "mainMenu.csb"))
        << assets.err;
    ProgramResult script = runFawncare({"--headless", "--script", dir.path().string(), "--writable", (dir / "w").string()});
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_THAT(script.err, ::testing::HasSubstr("cannot read the script (it is a folder, not a file)")) << script.err;
    // Both runs were given this same writable folder, so one check covers them.
    EXPECT_FALSE(fs::exists(dir / "w")) << "nothing ran";
}

TEST_F(HeadlessDemo, BadCommandLineExitsTwo) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--frobnicate"},
                                                std::vector<std::string>{"--headless", "--max-seconds", "x"},
                                                std::vector<std::string>{"--headless", "--script",
                                                                         "/nonexistent/script.txt"}}) {
        ProgramResult r = runFawncare(args);
        // The option at fault is the second argument in each case, which makes it the label.
        EXPECT_EQ(r.exitCode, 2) << args[1];
        EXPECT_FALSE(r.err.empty());
        // Standard output may stay empty or carry the usage hint, but nothing else is accepted.
        EXPECT_TRUE(r.out.empty() || r.out.find("Run with --help") != std::string::npos);
    }
}
