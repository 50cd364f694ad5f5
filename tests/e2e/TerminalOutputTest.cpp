// What the program says on the terminal: warnings and errors a player can act on, not the
// game's chatter, unless --verbose; the trace keeps every line either way. The run opens
// the main menu with a settings file that cannot be opened (a warning) and a promotion
// server that does not answer (debug lines only).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::ProgramResult;
using testing_support::readTrace;
using testing_support::runFawncare;
using testing_support::TempDir;

namespace {

const std::string kWarning = "settings: cannot keep settings in ";
const std::vector<std::string> kChatter = {"main : creating the GameApp", "Promotion 1 : requesting",
                                           "MainMenu touch began : touchState", "http: http://127.0.0.1:9/"};

std::string traceLogs(const fs::path& trace) {
    std::string text;
    for (const auto& e : readTrace(trace))
        if (e.is_object() && e.value("ev", "") == "log") text += e.value("text", "") + "\n";
    return text;
}

}  // namespace

TEST(TerminalOutput, WarningsAlwaysChatterOnlyWithVerboseEverythingInTheTrace) {
    TempDir scripts{"fawncare-terminal"};
    const fs::path script = scripts / "menu.txt";
    std::ofstream(script) << "at 4.7\ntap 891.96 74.31\nwait 1.0\n";
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        TempDir run{"fawncare-terminal-run"};
        fs::create_directories(run / "writable" / "settings.db");  // a folder where the file should be
        std::vector<std::string> args{"--headless", "--script", script.string(), "--trace", (run / "trace.jsonl").string(),
                                      "--writable", (run / "writable").string(), "--promo-server", "http://127.0.0.1:9"};
        if (verbose) args.push_back("--verbose");
        const ProgramResult result = runFawncare(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.err, ::testing::HasSubstr(kWarning));
        const std::string logs = traceLogs(run / "trace.jsonl");
        EXPECT_THAT(logs, ::testing::HasSubstr(kWarning));
        for (const std::string& line : kChatter) {
            EXPECT_THAT(logs, ::testing::HasSubstr(line));
            if (verbose) EXPECT_THAT(result.err, ::testing::HasSubstr(line));
            else EXPECT_THAT(result.err, ::testing::Not(::testing::HasSubstr(line)));
        }
    }
}
