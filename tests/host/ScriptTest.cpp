/*
 * Pins down the script language from text to steps. Most tests go through one helper that parses a
 * text and flattens the result to a single string, either the described steps or the first error,
 * so tables of input and expected output cover the commands and their refusals. The remaining
 * tests look at the parsed steps directly where the string hides something, such as line numbers
 * and exact points, and at the conversion from seconds to frames on which wait and at depend.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Script.h"

using host::describe;
using host::parseScript;

namespace {

// The steps of a script as "; "-joined describe() lines, or "error L: reason".
std::string steps(const std::string& text) {
    // The name "s.txt" never shows in the result, because the error is put together from its line
    // and reason and not from message().
    auto r = parseScript(text, "s.txt");
    if (!r.script) return "error " + std::to_string(r.error->line) + ": " + r.error->reason;
    std::string out;
    for (const auto& s : r.script->steps) out += (out.empty() ? "" : "; ") + describe(s);
    return out;
}

// One row of a table: a whole script, which may have several lines, and the exact string steps()
// must give for it.
struct Case {
    const char* text;
    const char* expected;
};

}  // namespace

TEST(Script, EveryCommandBecomesItsSteps) {
    // Times are in frames at 30 a second, rounded up: 1.01 seconds is 30.3 frames and becomes 31.
    // One command may give several steps: a tap is a began and an ended, and a drag with N moves
    // gives N + 2 steps. Rub moves are relative and alternate between +1 and -1, so an even count
    // ends where it began. An "and" marks only the step it introduces; after a tap it joins the
    // tap's release.
    const Case cases[] = {
        {"wait 1", "wait 30"},
        {"wait 0.1", "wait 3"},   // 3 frames exactly, float noise forgiven
        {"wait 0.05", "wait 2"},  // rounded up
        {"wait 0.001", "wait 1"},
        {"wait 0", "wait 0"},
        {"at 1.01", "at 31"},
        {"at 0", "at 0"},
        {"tap 10 20", "touch began 10 20; touch ended 10 20"},
        {"down 1.5 -2", "touch began 1.5 -2"},
        {"move 3 4", "touch moved 3 4"},
        {"up", "touch ended current"},
        {"up 5 6", "touch ended 5 6"},
        {"cancel", "touch cancelled current"},
        {"cancel 7 8", "touch cancelled 7 8"},
        {"rub 1", "touch moved +1 +0"},
        {"rub 4", "touch moved +1 +0; touch moved -1 +0; touch moved +1 +0; touch moved -1 +0"},
        {"drag 0 0 90 30 3",
         "touch began 0 0; touch moved 30 10; touch moved 60 20; touch moved 90 30; touch ended 90 30"},
        {"drag 100 100 100 100 1", "touch began 100 100; touch moved 100 100; touch ended 100 100"},
        {"tap-node Layer/brush", "touch began node:Layer/brush; touch ended current"},
        {"down-node brush", "touch began node:brush"},
        {"move-node target", "touch moved node:target"},
        {"key back", "key 6 pressed; key 6 released"},
        {"key backspace", "key 7 pressed; key 7 released"},
        {"background", "background"},
        {"foreground", "foreground"},
        {"screenshot shots/menu-1.png", "screenshot shots/menu-1.png"},
        {"quit", "quit"},
        {"key-down back", "key 6 pressed"},
        {"key-up backspace", "key 7 released"},
        {"key-down tab\nkey-up enter\nkey-down space", "key 8 pressed; key 9 released; key 10 pressed"},
        {"key-down 0\nkey-down 9\nkey-down pad-a\nkey-down down", "key 20 pressed; key 29 pressed; key 40 pressed; key 14 pressed"},
        {"click 10 20\nhover 30 40\nmouse-down 1 2\nand mouse-move 3 4\nmouse-up 5 6\nmouse-cancel 7 8",
         "mouse-down 10 20; mouse-up 10 20; hover 30 40; mouse-down 1 2; and mouse-move 3 4; mouse-up 5 6; "
         "mouse-cancel 7 8"},
        {"down 1 2\nand up 1 2", "touch began 1 2; and touch ended 1 2"},
        {"tap 1 2\nand key-down back\nand move-node a/b", "touch began 1 2; touch ended 1 2; and key 6 pressed; "
                                                           "and touch moved node:a/b"},
        {"hold-completions\ndeliver http 2\ndeliver capture 1", "hold-completions; deliver http 2; deliver capture 1"},
        {"answer-gate", "answer-gate"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the script text
    // printed with it tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(steps(c.text), c.expected) << c.text;
}

// Leaves out the optional count. The default gives 12 steps: the began, ten moves and the ended.
TEST(Script, DragDefaultsToTenEvenlySpacedMovesEndingAtTheEnd) {
    auto r = parseScript("drag 0 0 100 50", "s.txt");
    ASSERT_TRUE(r.script);
    const auto& st = r.script->steps;
    ASSERT_EQ(st.size(), 12u);
    EXPECT_EQ(describe(st.front()), "touch began 0 0");
    // Step 0 is the began, so move i sits at index i and lies i tenths of the way along: move 3 is
    // at (30, 15). The tenth move already reaches (100, 50), and the ended repeats that point.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(st[i].phase, engine::TouchPhase::Moved);
        EXPECT_FLOAT_EQ(st[i].point.x, 10.f * i);
        EXPECT_FLOAT_EQ(st[i].point.y, 5.f * i);
    }
    EXPECT_EQ(describe(st.back()), "touch ended 100 50");
}

TEST(Script, CommentsBlankLinesAndLineNumbers) {
    const std::string text =
        "# a playthrough\n"
        "\n"
        "   wait 1   # settle\n"
        "\ttap\t10 20\r\n"
        "#tap 1 1\n"
        "quit";
    auto r = parseScript(text, "s.txt");
    ASSERT_TRUE(r.script) << r.message();
    const auto& st = r.script->steps;
    ASSERT_EQ(st.size(), 4u);
    EXPECT_EQ(describe(st[0]), "wait 30");
    EXPECT_EQ(st[0].line, 3);
    EXPECT_EQ(st[1].line, 4);
    // Both steps of the tap carry the line of the command they came from.
    EXPECT_EQ(st[2].line, 4);
    EXPECT_EQ(describe(st[3]), "quit");
    EXPECT_EQ(st[3].line, 6);
    // A script with no commands is valid and gives no steps; it is not an error.
    EXPECT_EQ(steps(""), "");
    EXPECT_EQ(steps("# nothing\n\n"), "");
}

// Parsing stops at the first bad line, so in the last row "also-bad" is not reported. The
// screenshot loop at the end compares only the start of each message: rfind with position 0 gives
// 0 just when the text begins with that prefix.
TEST(Script, ErrorsNameTheLineAndTheReason) {
    // The messages are compared whole, so adding a key or a command that "and" accepts means
    // changing the lists spelled out here. Numbers must be finite and use the entire word, which
    // refuses "1s", "nan" and "inf". After "and", the inner command's own errors come through, as
    // with "and up x 2". Some rows depend on earlier lines: "and" needs a touch or key event
    // before it, and a deliver needs hold-completions.
    const Case cases[] = {
        {"jump 1", "error 1: unknown command 'jump'"},
        {"Wait 1", "error 1: unknown command 'Wait'"},
        {"wait", "error 1: usage: wait S"},
        {"wait 1 2", "error 1: usage: wait S"},
        {"wait x", "error 1: bad time 'x'"},
        {"wait 1s", "error 1: bad time '1s'"},
        {"wait nan", "error 1: bad time 'nan'"},
        {"wait -1", "error 1: negative time '-1'"},
        {"at 1e9", "error 1: time too large '1e9'"},
        {"tap 1", "error 1: usage: tap X Y"},
        {"tap 1 y", "error 1: bad number 'y'"},
        {"move inf 0", "error 1: bad number 'inf'"},
        {"up 1", "error 1: usage: up [X Y]"},
        {"cancel 1 2 3", "error 1: usage: cancel [X Y]"},
        {"rub", "error 1: usage: rub N"},
        {"rub 0", "error 1: count out of range '0' (1 to 100000)"},
        {"rub 2.5", "error 1: bad count '2.5' (a whole number)"},
        {"drag 0 0 1", "error 1: usage: drag X1 Y1 X2 Y2 [N]"},
        {"drag 0 0 1 1 0", "error 1: count out of range '0' (1 to 100000)"},
        {"tap-node", "error 1: usage: tap-node PATH"},
        {"tap-node a b", "error 1: usage: tap-node PATH"},
        {"down-node a//b", "error 1: bad node path 'a//b'"},
        {"move-node /a", "error 1: bad node path '/a'"},
        {"key escape", "error 1: unknown key 'escape' (back, backspace, tab, enter, space, left, right, up, down, 0 to 9, pad-a, pad-b, pad-start, pad-up, pad-down, pad-left, pad-right)"},
        {"key", "error 1: usage: key KEY"},
        {"quit now", "error 1: quit takes no arguments"},
        {"background 1", "error 1: background takes no arguments"},
        {"screenshot", "error 1: usage: screenshot FILE"},
        {"key-up", "error 1: usage: key-up KEY"},
        {"and down 1 2", "error 1: and must follow a touch or key event"},
        {"wait 1\nand up", "error 2: and must follow a touch or key event"},
        {"down 1 2\nand tap 1 2", "error 2: and takes one event: down, move, up, cancel, down-node, move-node, "
                                  "key-down, key-up, hover, mouse-down, mouse-move, mouse-up or mouse-cancel"},
        {"down 1 2\nand", "error 2: usage: and COMMAND (down, move, up, cancel, down-node, move-node, key-down, key-up, "
                          "hover, mouse-down, mouse-move, mouse-up or mouse-cancel)"},
        {"down 1 2\nand up x 2", "error 2: bad number 'x'"},
        {"deliver http 1", "error 1: deliver needs hold-completions before it"},
        {"hold-completions\ndeliver ftp 1", "error 2: unknown work 'ftp' (http, download or capture)"},
        {"hold-completions\ndeliver http 0", "error 2: bad number '0' (1, 2, 3, ...)"},
        {"hold-completions\ndeliver http", "error 2: usage: deliver http|download|capture N"},
        {"hold-completions now", "error 1: hold-completions takes no arguments"},
        {"answer-gate 42", "error 1: answer-gate takes no arguments"},
        {"answer-gate\nand key-up enter", "error 2: and must follow a touch or key event"},
        {"wait 1\n\n# x\ntap 1 2\nbogus\nalso-bad", "error 5: unknown command 'bogus'"},
    };
    for (const Case& c : cases) EXPECT_EQ(steps(c.text), c.expected) << c.text;

    // A script cannot write outside the screenshot folder.
    for (const char* bad :
         {"/tmp/x.png", "../x.png", "a/../../x.png", "x$HOME.png", "x;rm.png", "a\\b.png", "a//b.png", "./x.png"})
        EXPECT_EQ(steps(std::string("screenshot ") + bad).rfind("error 1: bad screenshot file", 0), 0u) << bad;
}

TEST(Script, MessagesHaveFileLineReason) {
    auto r = parseScript("wait 1\nfly away\n", "scripts/bug.txt");
    EXPECT_FALSE(r.script);
    EXPECT_EQ(r.message(), "scripts/bug.txt:2: unknown command 'fly'");
    // A script that cannot be read has no line to point at, so its message goes straight from the
    // file name to the reason.
    auto missing = host::loadScript("/nonexistent/fawncare/script.txt");
    EXPECT_FALSE(missing.script);
    EXPECT_EQ(missing.message(), "/nonexistent/fawncare/script.txt: cannot read the script (no such file)");
}

TEST(Script, FramesForRoundsUp) {
    // One frame in seconds. Dividing by it can leave a result a hair above a whole number, which
    // must not cost an extra frame.
    const double f = 1.0 / 30.0;
    EXPECT_EQ(host::framesFor(0.0, f), 0u);
    EXPECT_EQ(host::framesFor(1.0 / 30.0, f), 1u);
    // This is 1.02 frames, a real excess and not float noise, so it must go up to 2; the tolerance
    // has to stay below 0.02 of a frame.
    EXPECT_EQ(host::framesFor(0.034, f), 2u);
    EXPECT_EQ(host::framesFor(10.0, f), 300u);
    // The interval is slightly longer than a thirtieth, so ten seconds come to about 299.99999
    // frames and round up to 300.
    EXPECT_EQ(host::framesFor(10.0, 0.033333335), 300u);  // the game's float interval
    EXPECT_EQ(host::framesFor(3.5, f), 105u);
}
