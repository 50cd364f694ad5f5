// The manual page (data/fawncare.6) is written from --help: every option the program takes
// is described there, and the page names none it does not take.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "host/CommandLine.h"
#include "tests/support/ProgramRun.h"

namespace {

// The long options ("--trace") named in `text`; in troff a dash is written "\-".
std::set<std::string> longOptions(std::string text) {
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
    std::set<std::string> names;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

}  // namespace

TEST(ManPage, DescribesEveryOptionOfTheHelpAndNoOther) {
    testing::internal::CaptureStdout();
    const auto result = host::parseCommandLine({"--help"});
    const std::string help = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result.exitCode, 0);
    const std::string page = testing_support::readFile(
        std::filesystem::path(FAWNCARE_TEST_ASSETS).parent_path() / "data" / "fawncare.6");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(longOptions(page), longOptions(help)) << help;
}
