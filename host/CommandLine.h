#pragma once
// The program's command line (docs/automation.md). Parsing never exits the process: it
// returns either the options or the exit code to end with (0 after --help, 2 on an error,
// with the message already printed).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/RendererChoice.h"

namespace host {

struct Options {
    bool headless = false;
    std::string scriptPath;   // "" = no script
    std::string tracePath;    // "" = no trace, "-" = standard output
    std::string recordPath;   // "" = no recording (windowed runs only)
    std::filesystem::path writableDir;  // defaults filled in by parseCommandLine
    std::filesystem::path assetsDir;    // default: the installed or source assets/ folder
    bool assetsGiven = false;           // --assets was on the command line
    std::string promoServer;  // default: the build setting
    std::string privacyUrl;   // default: the build setting
    std::filesystem::path screenshotDir = ".";  // where `screenshot FILE` writes
    std::optional<double> maxSeconds;           // game time; none = no limit
    engine::RendererChoice renderer = engine::RendererChoice::Auto;  // windowed runs only
    // --parental-gate on|off: the run's own value, never stored; none: the settings key's.
    std::optional<bool> parentalGate;
    bool verbose = false;  // every log line on the terminal, not only warnings and errors
    std::optional<bool> scanning;        // --scanning on|off: switch scanning for this run
    std::optional<double> scanInterval;  // --scan-interval S (0.5 to 5)
};

struct CommandLineResult {
    Options options;
    std::optional<int> exitCode;  // set: end the program with this code
};

CommandLineResult parseCommandLine(int argc, const char* const* argv);
// Same, from a list of arguments without the program name (tests).
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// $XDG_DATA_HOME/fawncare, else ~/.local/share/fawncare, else a folder under the temp dir.
std::filesystem::path defaultWritableDir();
// The installed assets (<prefix>/share/fawncare/assets beside the program's bin/), else the
// source tree's assets/ folder.
std::filesystem::path defaultAssetsDir();

}  // namespace host
