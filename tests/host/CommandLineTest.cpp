/*
 * Runs host::parseCommandLine in-process and checks both halves of its result: the options, and an
 * exitCode that stays empty when the program may go on. Accepted values are read back from the
 * options, defaults are checked against a controlled environment, refused arguments must give 2
 * and a message on stderr, and help must give 0 and print on stdout. Where exitCode is
 * dereferenced, an ASSERT comes first, since reading an empty optional is undefined.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/Services.h"
#include "tests/support/EnvVar.h"

using host::parseCommandLine;

namespace {

// Restores an environment variable when the test ends.
using testing_support::EnvVar;

}  // namespace

TEST(CommandLine, EveryOptionOfTheContract) {
    auto r = parseCommandLine({"--headless", "--script", "s.txt", "--trace", "-", "--record", "r.txt",
                               "--writable", "/tmp/w", "--assets", "/tmp/a", "--promo-server",
                               "http://127.0.0.1:9000", "--privacy-url", "https://example.org/p",
                               "--screenshots", "shots", "--max-seconds", "12.5", "--renderer", "software"});
    ASSERT_FALSE(r.exitCode);
    const host::Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.tracePath, "-");
    EXPECT_EQ(o.recordPath, "r.txt");
    EXPECT_EQ(o.writableDir, "/tmp/w");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.promoServer, "http://127.0.0.1:9000");
    EXPECT_EQ(o.privacyUrl, "https://example.org/p");
    EXPECT_EQ(o.screenshotDir, "shots");
    ASSERT_TRUE(o.maxSeconds);
    EXPECT_DOUBLE_EQ(*o.maxSeconds, 12.5);
    EXPECT_EQ(o.renderer, engine::RendererChoice::Software);
    // One command line carries one renderer, so the other accepted spellings are parsed
    // separately.
    EXPECT_EQ(parseCommandLine({"--renderer", "gpu"}).options.renderer, engine::RendererChoice::Gpu);
    EXPECT_EQ(parseCommandLine({"--parental-gate", "off"}).options.parentalGate, false);
    EXPECT_EQ(parseCommandLine({"--parental-gate", "on"}).options.parentalGate, true);
    // 0.5 is taken here, while 0.4 and 5.5 are refused in the table of bad command lines.
    const host::Options scan = parseCommandLine({"--scanning", "on", "--scan-interval", "0.5"}).options;
    EXPECT_EQ(scan.scanning, true);
    EXPECT_EQ(scan.scanInterval, 0.5);
    EXPECT_EQ(parseCommandLine({"--scanning", "off", "--scan-interval", "5"}).options.scanning, false);
}

TEST(CommandLine, Defaults) {
    EnvVar xdg("XDG_DATA_HOME"), home("HOME");
    xdg.set("/data/xdg");
    auto r = parseCommandLine(std::vector<std::string>{});
    ASSERT_FALSE(r.exitCode);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.maxSeconds);
    // The program's own folder is appended to the XDG value: "/data/xdg" becomes
    // "/data/xdg/fawncare".
    EXPECT_EQ(r.options.writableDir, "/data/xdg/fawncare");
    EXPECT_EQ(r.options.screenshotDir, ".");
    EXPECT_EQ(r.options.renderer, engine::RendererChoice::Auto);
    // Unset must stay distinct from false, which is what "--parental-gate off" yields; with a
    // plain bool the two would look alike.
    EXPECT_EQ(r.options.parentalGate, std::nullopt) << "the settings key decides";
    EXPECT_EQ(r.options.scanning, std::nullopt) << "the settings keys decide";
    EXPECT_EQ(r.options.scanInterval, std::nullopt);
    EXPECT_EQ(r.options.promoServer, host::makeAppConfig()->promoServer);
    EXPECT_FALSE(r.options.assetsDir.empty());

    // Without an XDG value the folder is built from HOME, with ".local/share" in between.
    xdg.set(nullptr);
    home.set("/home/kid");
    EXPECT_EQ(parseCommandLine(std::vector<std::string>{}).options.writableDir, "/home/kid/.local/share/fawncare");
}

TEST(CommandLine, BadCommandLinesExitWithTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"stray"},
        {"--script"},
        {"--script", ""},
        {"--trace", ""},
        {"--max-seconds", "soon"},
        {"--max-seconds", "-1"},
        {"--max-seconds", "nan"},
        {"--max-seconds", "inf"},
        {"--max-seconds", "1e300"},
        {"--promo-server", "ftp://127.0.0.1"},
        {"--promo-server", "http://"},
        {"--privacy-url", "https://x.org/a b"},
        {"--privacy-url", "javascript:alert(1)"},
        {"--privacy-url", "http:/example.com"},
        {"--privacy-url", "https:example.com/privacy.html"},
        {"--promo-server", "http:/127.0.0.1:8765"},
        {"--max-seconds"},
        {"--renderer", "opengl"},
        {"--renderer", "GPU"},
        {"--renderer"},
        {"--parental-gate", "no"},
        {"--parental-gate", "OFF"},
        {"--parental-gate"},
        {"--scanning", "yes"},
        {"--scan-interval", "0.4"},
        {"--scan-interval", "5.5"},
        {"--scan-interval", "nan"},
        {"--scan-interval", "fast"},
        {"--scan-interval"},
    };
    for (const auto& args : bad) {
        // GoogleTest allows one capture per stream at a time, so both are ended below before any
        // ASSERT can leave the loop.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        auto r = parseCommandLine(args);
        std::string err = testing::internal::GetCapturedStderr();
        // The text is dropped; the call is needed to end the capture before the next row starts
        // one.
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(r.exitCode) << args[0];
        EXPECT_EQ(*r.exitCode, 2) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

TEST(CommandLine, HelpExitsWithZero) {
    testing::internal::CaptureStdout();
    auto r = parseCommandLine({"--help"});
    std::string help = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(r.exitCode);
    EXPECT_EQ(*r.exitCode, 0);
    // One option name stands as a sample that the option list was printed, leaving the wording
    // free to change.
    EXPECT_THAT(help, ::testing::HasSubstr("--max-seconds"));
}
