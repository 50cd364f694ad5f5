/*
 * Turns the arguments into Options, or into an exit code when the run should end there. Options
 * are first bound to fields or to local variables, with checks that run during the parse. After
 * it, values that must be told apart from "not given" are copied only if present, empty ones are
 * refused, and folders left out get their defaults. Once exitCode is set, the options may be only
 * partly filled.
 */
#include "host/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include <CLI/CLI.hpp>

#include "engine/net/WebUrl.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Seconds of game time: a plain finite number, 0 to a million (beyond any real run).
std::string checkSeconds(const std::string& text) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The number must reach the end of the text: "12s" stops at the s and is refused. Words such
    // as "inf" and "nan" do parse, so isfinite is needed as well.
    if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < 0.0 || v > 1e6)
        return "must be a number of seconds from 0 to 1000000";
    // To CLI11 an empty string means the value passed; other text is the error it shows.
    return {};
}

// The scanning ring's interval: a plain number of seconds from 0.5 to 5.
std::string checkScanInterval(const std::string& text) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (ec != std::errc() || ptr != end || !(v >= 0.5 && v <= 5.0)) return "must be a number of seconds from 0.5 to 5";
    return {};
}

}  // namespace

fs::path defaultWritableDir() {
    // A relative XDG_DATA_HOME is passed over, so the folder does not depend on where the program
    // was started. With /data the result is /data/fawncare.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "fawncare";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "fawncare";
    return fs::temp_directory_path() / "fawncare";
}

fs::path defaultAssetsDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two levels up from the program: /usr/bin/fawncare gives /usr/share/fawncare/assets. If
        // that is no folder, the path set at build time is used.
        fs::path installed = exe.parent_path().parent_path() / "share" / "fawncare" / "assets";
        if (fs::is_directory(installed, ec)) return installed;
    }
    return fs::path(FAWNCARE_SOURCE_ASSETS);
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    Options& o = result.options;
    std::string writable, assets, screenshots, renderer = "auto";
    double maxSeconds = 0.0;
    // Set before the parse, which overwrites them only when the option is given.
    o.promoServer = FAWNCARE_DEFAULT_PROMO_SERVER;
    o.privacyUrl = FAWNCARE_DEFAULT_PRIVACY_URL;

    CLI::App app{"Fawn Care: a care game about a fawn and the girl who looks after it.",
                 "fawncare"};
    // The same check every fetched address passes later, so an accepted one is never refused.
    const CLI::Validator httpUrl([](const std::string& url) { return engine::checkWebUrl(url); }, "");
    app.add_flag("--headless", o.headless, "No window and no audio device; virtual clock");
    app.add_option("--script", o.scriptPath, "Feed input from this script")->type_name("FILE");
    app.add_option("--trace", o.tracePath, "Write the trace to FILE (- for standard output)")
        ->type_name("FILE");
    app.add_option("--record", o.recordPath, "Write the touches and keys of a windowed run as a script")
        ->type_name("FILE");
    app.add_option("--writable", writable, "The writable folder")->type_name("DIR");
    app.add_option("--assets", assets, "The resource root")->type_name("DIR");
    app.add_option("--promo-server", o.promoServer, "Base address of the promotion feeds")
        ->type_name("URL")->check(httpUrl);
    app.add_option("--privacy-url", o.privacyUrl, "Address of the privacy page")
        ->type_name("URL")->check(httpUrl);
    app.add_option("--screenshots", screenshots, "Folder for the script's screenshots (default: .)")
        ->type_name("DIR");
    const CLI::Validator rendererWord(
        [](const std::string& word) {
            return engine::parseRendererChoice(word) ? std::string() : "must be auto, gpu or software";
        },
        "");
    app.add_option("--renderer", renderer, "The window's renderer: auto (a GPU where a real one draws), gpu or software")
        ->type_name("auto|gpu|software")->check(rendererWord);
    // On or off, shown in the help as the option's own type name only.
    const CLI::Validator onOff(
        [](const std::string& word) { return word == "on" || word == "off" ? std::string() : "must be on or off"; },
        "");
    std::string gate;
    // The option is kept because its count, read after the parse, tells whether it was given.
    CLI::Option* gateOption =
        app.add_option("--parental-gate", gate, "The grown-ups' gate before links and the grown-ups' corner: on "
                                                "(the default) or off, for scripts and QA; not stored")
            ->type_name("on|off")->check(onOff);
    app.add_flag("--verbose", o.verbose, "Show every log line on the terminal, not only warnings and errors");
    CLI::Option* max = app.add_option("--max-seconds", maxSeconds, "Stop after S seconds of game time")
                           ->type_name("S")->check(CLI::Validator(checkSeconds, ""));
    std::string scanning;
    double scanInterval = 0.0;
    app.add_option("--scanning", scanning, "Switch scanning for this run: the focus ring steps by itself")
        ->type_name("on|off")->check(onOff);
    CLI::Option* interval =
        app.add_option("--scan-interval", scanInterval, "Seconds between two steps of the scanning ring, 0.5 to 5")
            ->type_name("S")->check(CLI::Validator(checkScanInterval, ""));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the help or the error here and returns 0 for help. Its various error codes
        // all become 2, the code for a bad command line.
        const int rc = app.exit(e);
        result.exitCode = rc == 0 ? 0 : 2;
        return result;
    }
    // Further down an empty string stands for "not given", so an option given with an empty value
    // is refused first instead of quietly falling back to a default.
    auto nonEmpty = [&](const std::string& value, const char* name) {
        if (!value.empty()) return true;
        std::fprintf(stderr, "fawncare: %s needs a non-empty value\n", name);
        result.exitCode = 2;
        return false;
    };
    // The count, not the value, decides: an explicit 0 is passed on, while a missing option leaves
    // the field as Options sets it.
    if (max->count() > 0) o.maxSeconds = maxSeconds;
    if (gateOption->count() > 0) o.parentalGate = gate == "on";
    // onOff refuses an empty word, so a non-empty one means the option was given.
    if (!scanning.empty()) o.scanning = scanning == "on";
    if (interval->count() > 0) o.scanInterval = scanInterval;
    if (app.count("--script") && !nonEmpty(o.scriptPath, "--script")) return result;
    if (app.count("--trace") && !nonEmpty(o.tracePath, "--trace")) return result;
    if (app.count("--record") && !nonEmpty(o.recordPath, "--record")) return result;
    if (app.count("--writable") && !nonEmpty(writable, "--writable")) return result;
    if (app.count("--assets") && !nonEmpty(assets, "--assets")) return result;
    if (app.count("--screenshots") && !nonEmpty(screenshots, "--screenshots")) return result;
    o.writableDir = writable.empty() ? defaultWritableDir() : fs::path(writable);
    o.assetsDir = assets.empty() ? defaultAssetsDir() : fs::path(assets);
    // Decides the exit code in runMain when the folder lacks game files: 2 for a folder the user
    // named, 1 for the default one.
    o.assetsGiven = !assets.empty();
    if (!screenshots.empty()) o.screenshotDir = screenshots;
    // A word given by the user has already passed rendererWord, so it parses here.
    o.renderer = engine::parseRendererChoice(renderer).value_or(engine::RendererChoice::Auto);
    return result;
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    // The parser takes the first entry as the program's name, so one is put before the arguments.
    // The pointers refer into args, which outlives the call.
    std::vector<const char*> argv{"fawncare"};
    for (const auto& a : args) argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace host
