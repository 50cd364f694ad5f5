#include "host/App.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>

#include "engine/base/Trace.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "host/AppFactory.h"
#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"
#include "host/Screenshot.h"
#include "host/Script.h"
#include "host/Services.h"
#include "host/Windowed.h"

namespace host {

namespace {

namespace fs = std::filesystem;

int runHeadless(const Options& o, const Script* script) {
    std::ofstream file;
    std::ostream* sink = nullptr;
    if (o.tracePath == "-") {
        sink = &std::cout;
    } else if (!o.tracePath.empty()) {
        file.open(o.tracePath, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::fprintf(stderr, "fawncare: cannot write the trace %s\n", o.tracePath.c_str());
            return HeadlessRunner::kExitCannotStart;
        }
        sink = &file;
    }
    if (!o.recordPath.empty())
        std::fprintf(stderr, "fawncare: --record records windowed runs; ignored with --headless\n");

    engine::Engine engine(engine::EngineConfig{o.assetsDir, o.writableDir, true});
    engine.trace().setSink(sink);

    ServiceSettings services = buildServiceSettings();
    services.headless = true;
    services.promoServer = o.promoServer;
    services.privacyUrl = o.privacyUrl;
    installServices(engine, services);

    HeadlessSettings settings;
    settings.maxSeconds = o.maxSeconds;
    settings.screenshotDir = o.screenshotDir;

    int code = HeadlessRunner::kExitOk;
    {
        std::unique_ptr<engine::Application> app =
            createApplication(AppContext{engine, o.promoServer, o.privacyUrl});
        HeadlessRunner runner(engine, *app, settings);
        runner.screenshotHook = makeScreenshotHook(engine);
        if (runner.launch()) {
            code = runner.run(script);
        } else {
            std::fprintf(stderr, "fawncare: the application could not start\n");
            code = HeadlessRunner::kExitCannotStart;
        }
        runner.writeExit(code);
        // The scenes go before the application object they may refer to.
        engine.director().purge();
    }
    return code;
}

}  // namespace

int runMain(int argc, char** argv) {
    CommandLineResult cl = parseCommandLine(argc, argv);
    if (cl.exitCode) return *cl.exitCode;
    const Options& o = cl.options;

    // Everything that can be checked is checked before anything runs.
    std::optional<Script> script;
    if (!o.scriptPath.empty()) {
        ScriptParseResult parsed = loadScript(o.scriptPath, engine::Director::kDefaultInterval);
        if (!parsed.script) {
            std::fprintf(stderr, "%s\n", parsed.message().c_str());
            return HeadlessRunner::kExitBadScript;
        }
        script = std::move(parsed.script);
    }
    std::error_code ec;
    if (!fs::is_directory(o.assetsDir, ec)) {
        std::fprintf(stderr, "fawncare: missing assets: %s is not a folder (see --assets)\n",
                     o.assetsDir.string().c_str());
        return HeadlessRunner::kExitCannotStart;
    }
    if (!o.headless) return runWindowed(o);
    return runHeadless(o, script ? &*script : nullptr);
}

}  // namespace host
