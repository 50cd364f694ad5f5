// What the gate's keypad lets through: the verdict on what was typed, the questions and their
// generator, and the chance that a child pressing keys at random passes one opening.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/base/Random.h"
#include "game/grownups/GateEntry.h"
#include "game/grownups/GateQuestions.h"
#include "tests/support/Dice.h"

using game::GateEntry;
using game::GateQuestion;
using game::GateQuestions;
using game::GateVerdict;

namespace {

// A press of the keypad, written as a character: a digit, '<' delete, '=' the tick, 'x' the cross.
GateVerdict press(GateEntry& entry, char key) {
    if (key >= '0' && key <= '9') return entry.typeDigit(key - '0');
    if (key == '<') return entry.deleteDigit();
    if (key == '=') return entry.submit();
    return entry.close();
}

struct EntryCase {
    const char* presses;
    GateVerdict verdict;
    const char* typed;
};

TEST(GateEntry, OnlyTheRightTwoDigitsAndTheTickPass) {
    const EntryCase cases[] = {
        {"56=", GateVerdict::Passed, "56"},
        {"65=", GateVerdict::Wrong, "65"},
        {"=", GateVerdict::Wrong, ""},           // nothing typed is wrong too
        {"5=", GateVerdict::Wrong, "5"},
        {"567=", GateVerdict::Passed, "56"},     // the third digit is ignored: the boxes are full
        {"578<6=", GateVerdict::Passed, "56"},   // a slip deleted
        {"<<<56=", GateVerdict::Passed, "56"},   // deleting nothing does nothing
        {"056=", GateVerdict::Wrong, "05"},
        {"5x6=", GateVerdict::Closed, "5"},      // once decided, nothing more counts
        {"56=<<4=", GateVerdict::Passed, "56"},
        {"12", GateVerdict::Waiting, "12"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.presses);
        GateEntry entry(56);
        for (const char* k = c.presses; *k; ++k) press(entry, *k);
        EXPECT_EQ(entry.verdict(), c.verdict);
        EXPECT_EQ(entry.typed(), c.typed);
    }
}

TEST(GateQuestions, TwoNumbersFromFourToNineNeverTheSameAnswerTwiceAndTheSameForEveryRun) {
    GateQuestions first, second;
    std::set<std::pair<int, int>> seen;
    int last = 0;
    for (int i = 0; i < 2000; ++i) {
        const GateQuestion q = first.next();
        ASSERT_GE(q.left, 4);
        ASSERT_LE(q.left, 9);
        ASSERT_GE(q.right, 4);
        ASSERT_LE(q.right, 9);
        ASSERT_NE(q.answer(), last) << "question " << i;
        last = q.answer();
        seen.insert({q.left, q.right});
        const GateQuestion again = second.next();
        ASSERT_EQ(again.left, q.left);  // a replay asks the same questions
        ASSERT_EQ(again.right, q.right);
    }
    EXPECT_EQ(seen.size(), 36u) << "every pair comes up";
    EXPECT_EQ((GateQuestion{7, 8}.text()), "7 \xC3\x97 8");
}

TEST(GateQuestions, DrawFromAStreamOfTheirOwn) {
    // The engine's source starts from the same seed; the gate's questions do not follow it.
    engine::Random voices;
    GateQuestions questions;
    int same = 0;
    for (int i = 0; i < 200; ++i) {
        const GateQuestion q = questions.next();
        const int left = 4 + voices.below(6), right = 4 + voices.below(6);
        same += q.left == left && q.right == right;
    }
    EXPECT_LT(same, 30);
}

// A child who cannot multiply presses keys at random, one after the other, until the gate
// passes or closes. Each child meets a fresh question; the keys are those of the keypad (and
// the keyboard's): ten digits, delete, tick and cross.
double passRate(const std::string& keys, int children, std::uint64_t seed) {
    testing_support::Dice dice{seed};
    GateQuestions questions;
    int passed = 0;
    for (int child = 0; child < children; ++child) {
        GateEntry entry(questions.next().answer());
        GateVerdict verdict = GateVerdict::Waiting;
        while (verdict == GateVerdict::Waiting)
            verdict = press(entry, keys[static_cast<std::size_t>(dice.below(static_cast<int>(keys.size())))]);
        passed += verdict == GateVerdict::Passed;
    }
    return static_cast<double>(passed) / children;
}

TEST(GateEntry, AHundredThousandRandomChildrenPassFewerThanOneInAHundredOpenings) {
    constexpr int kChildren = 100000;
    const double everyKey = passRate("0123456789<=x", kChildren, 20240601);
    // The worst case: a child who never finds the cross, only digits and the tick.
    const double noCross = passRate("0123456789=", kChildren, 20240602);
    std::printf("random children passing one opening: %.3f %% (every key), %.3f %% (digits and tick only)\n",
                everyKey * 100.0, noCross * 100.0);
    RecordProperty("passPercentEveryKey", std::to_string(everyKey * 100.0));
    RecordProperty("passPercentDigitsAndTick", std::to_string(noCross * 100.0));
    EXPECT_LT(everyKey, 0.01);
    EXPECT_LT(noCross, 0.01);
    EXPECT_GT(everyKey, 0.0) << "the gate can be passed at all";
}

}  // namespace
