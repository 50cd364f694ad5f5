// The faults a child met playing by screen coordinates, each played again through the real
// program: a shipped playthrough up to a moment, then what the child did there (taps at
// points, keys, drags at wrong moments), and what must or must not follow in the trace.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/PlaythroughTrace.h"
#include "tests/support/TempDir.h"

using namespace playthrough_trace;

namespace {

using Json = nlohmann::ordered_json;

struct Played {
    const HeadlessRun& run;
    double from;  // the time of the child's first touch or key

    // The events of kind `ev` from the child's first touch or key on.
    std::vector<Json> after(const std::string& ev) const {
        std::vector<Json> out;
        for (const Json& e : run.of(ev))
            if (e.value("t", -1.0) >= from - 1e-6) out.push_back(e);
        return out;
    }
    std::vector<std::string> animsAfter(const std::string& node) const {
        std::vector<std::string> out;
        for (const Json& e : after("anim"))
            if (e.value("node", "") == node) out.push_back(e.value("name", ""));
        return out;
    }
    int effectsAfter(const std::string& prefix) const {
        int n = 0;
        for (const Json& e : after("effect")) n += e.value("file", "").rfind(prefix, 0) == 0;
        return n;
    }
};

struct ChildCase {
    const char* name;
    const char* playthrough;  // in scripts/
    int lines;                // its first lines, played as they are
    const char* then;         // what the child does next
    std::function<void(const Played&)> check;
};

bool startsWith(const std::string& s, const char* word) { return s.rfind(word, 0) == 0; }

// Touch beginnings and key releases the script's lines make.
void countInput(const std::string& line, int& touches, int& keys) {
    if (startsWith(line, "tap") || startsWith(line, "down") || startsWith(line, "drag")) ++touches;
    if (startsWith(line, "key ") || startsWith(line, "key-up ")) ++keys;
}

void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class ChildPlay : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildPlay, PlaysAsAChildMeansIt) {
    const ChildCase& c = GetParam();
    testing_support::TempDir dir("fawncare-child");
    const std::filesystem::path script = dir / "child.txt";
    int touches = 0, keys = 0;
    {
        std::ifstream in(scriptPath(c.playthrough));
        std::ofstream out(script);
        std::string line;
        for (int n = 0; n < c.lines && std::getline(in, line); ++n) {
            countInput(line, touches, keys);
            out << line << '\n';
        }
        out << c.then << '\n';
    }
    FeedServer server;
    ASSERT_TRUE(server.started());
    HeadlessRun run(script.string(), serverArgs(server));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    double from = -1;
    int seenTouches = 0, seenKeys = 0;
    for (const Json& e : run.trace) {
        const std::string ev = e.value("ev", "");
        const bool began = ev == "touch" && e.value("phase", "") == "began";
        if (began) ++seenTouches;
        if (ev == "key") ++seenKeys;
        if ((began && seenTouches > touches) || (ev == "key" && seenKeys > keys)) {
            from = e.value("t", -1.0);
            break;
        }
    }
    ASSERT_GE(from, 0.0) << "the child's part made no touch or key";
    c.check(Played{run, from});
}

const ChildCase kCases[] = {
    {"TreatmentTheSixthToolComesIntoTheTrayAndATapThereBringsThePalette", "playthrough-treatment.txt", 127,
     "tap 705 572\nwait 0.7\ntap 705 639\nwait 30",
     [](const Played& p) {
         const auto tools = p.animsAfter("TreatBg");
         EXPECT_NE(std::find(tools.begin(), tools.end(), "RemoveGrid"), tools.end());
         const auto main = p.animsAfter("Treatment");
         EXPECT_NE(std::find(main.begin(), main.end(), "ColourgridCome"), main.end());
     }},
    {"TreatmentLevelUpHomeAndForwardAtScaleZeroDoNothing", "playthrough-treatment.txt", 148,
     "tap 40 500\nwait 1\ntap 40 340\nwait 1",
     [](const Played& p) { EXPECT_TRUE(p.after("scene").empty()); }},
    {"EatingTheUnseenCameraTakesNoPhoto", "playthrough-eating.txt", 63, "tap 40 260\nwait 1",
     [](const Played& p) {
         EXPECT_TRUE(p.after("capture").empty());
         EXPECT_EQ(p.effectsAfter("sounds/camera.mp3"), 0);
     }},
    {"EatingLevelUpTheUnseenHomeStays", "playthrough-eating.txt", 116, "tap 40 420\nwait 1",
     [](const Played& p) { EXPECT_TRUE(p.after("scene").empty()); }},
    {"DressUpUnderThePhotoHomeAndCameraDoNothing", "playthrough-dressup.txt", 85,
     "tap 620 40\nwait 1\ntap 780 40\nwait 1",
     [](const Played& p) {
         EXPECT_TRUE(p.after("scene").empty());
         EXPECT_TRUE(p.after("capture").empty());
     }},
    // The more-apps overlay opened about 2 s after a cheer, when the step's next offer frees
    // the scene under it: its cross closes it and nothing under it opens it again.
    {"TreatmentTheMoreAppsCrossClosesTheOverlayForGood", "playthrough-treatment.txt", 28,
     "wait 1.5\ntap 890 584\nwait 4\ntap 892 578\nwait 3",
     [](const Played& p) {
         const auto shown = p.animsAfter("moreappPromotionland");
         EXPECT_EQ(shown, (std::vector<std::string>{"showScreen", "Empty"}));
     }},
    {"TreatmentNoPieceIsDraggedUnderTheMoreAppsOverlay", "playthrough-treatment.txt", 28,
     "wait 3.5\ntap 890 584\nwait 1\ndrag 452 128 420 285 5\nwait 3",  // piece 1 onto its place
     [](const Played& p) {
         for (const std::string& a : p.animsAfter("HouseBg")) EXPECT_NE(a, "itemDrop1");
     }},
    // Back within the 0.2 s a let-go food slides home: nothing is fed under the dialog, and
    // after "no" the food is offered as before.
    {"EatingNothingIsFedUnderTheExitDialog", "playthrough-eating.txt", 67,
     "down-node food1\nmove-node dummyGirl\nup\nkey back\nwait 1\ndown-node food1\nmove-node dummyFace\nup\n"
     "wait 1\ntap-node exitMenu/exitMenu/text/no\nwait 2\ndown-node food1\nmove-node dummyFace\nup\nwait 1",
     [](const Played& p) {
         const double exitIn = [&] {
             for (const Json& e : p.after("anim"))
                 if (e.value("name", "") == "exitIn") return e.value("t", -1.0);
             return -1.0;
         }();
         ASSERT_GT(exitIn, 0.0);
         double exitOut = -1;
         for (const Json& e : p.after("anim"))
             if (e.value("name", "") == "exitOut") exitOut = e.value("t", -1.0);
         ASSERT_GT(exitOut, exitIn);
         for (const Json& e : p.after("set")) {
             if (e.value("key", "") == "touchState" && e.value("t", -1.0) < exitOut) {
                 EXPECT_FALSE(e.value("value", true)) << "the gate opened under the dialog at " << e.value("t", -1.0);
             }
         }
         double fed = -1;
         for (const Json& e : p.after("anim"))
             if (e.value("name", "") == "foodMove1") fed = e.value("t", -1.0);
         EXPECT_GT(fed, exitOut) << "fed only after the dialog closed";
     }},
    // A thing carried when back is pressed goes back to its grid, which stays open: after
    // "no" the same page still offers it (down-node refuses a hidden picture).
    {"DressUpACarriedThingGoesBackToItsOpenGridUnderTheExitDialog", "playthrough-dressup.txt", 41,
     "down-node item1_4\nkey back\nmove-node applyitem1\nup\nwait 2\nkey back\nwait 2\n"
     "down-node item1_4\nmove-node applyitem1\nup\nwait 2",
     [](const Played& p) {
         const auto sets = p.after("effect");
         EXPECT_EQ(p.effectsAfter("sounds/DressUpitemApply/"), 1) << "worn once, after the dialog";
         double exitOut = -1, apply = -1;
         for (const Json& e : p.after("anim"))
             if (e.value("name", "") == "exitOut") exitOut = e.value("t", -1.0);
         for (const Json& e : sets)
             if (e.value("file", "").rfind("sounds/DressUpitemApply/", 0) == 0) apply = e.value("t", -1.0);
         EXPECT_GT(apply, exitOut);
     }},
    // Leaving by forward stops what the scene had started: 2.9 s after a piece is dropped
    // its successor's hint would come 0.4 s later; 4.7 s after the painting the level-up menu.
    {"TreatmentForwardAfterADropLeavesNoHintBehind", "playthrough-treatment.txt", 28, "wait 2.9\ntap 40 340\nwait 2",
     [](const Played& p) { EXPECT_TRUE(p.animsAfter("HouseBg").empty()); }},
    // The painting is finished during the last rub, 0.33 s before the finger is lifted.
    {"TreatmentForwardAfterThePaintingBuildsNoLevelUpMenu", "playthrough-treatment.txt", 143,
     "wait 4.37\ntap 40 340\nwait 4",
     [](const Played& p) {
         EXPECT_TRUE(p.animsAfter("levelUpMenu").empty());
         EXPECT_EQ(p.effectsAfter("sounds/congratulation.mp3"), 0);
         ASSERT_FALSE(p.after("scene").empty());
         EXPECT_EQ(p.after("scene")[0].value("name", ""), "GamePlaySceneEating");
     }},
};

INSTANTIATE_TEST_SUITE_P(, ChildPlay, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
