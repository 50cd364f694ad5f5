#include "host/App.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/textures/TextureCache.h"
#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"
#include "host/Script.h"
#include "host/Session.h"
#include "host/Windowed.h"

namespace host {

namespace {

namespace fs = std::filesystem;

bool takesScreenshots(const Script* script) {
    if (!script) return false;
    for (const ScriptStep& step : script->steps)
        if (step.kind == ScriptStep::Kind::Screenshot) return true;
    return false;
}

int runHeadless(const Options& o, const Script* script) {
    if (!o.recordPath.empty())
        std::fprintf(stderr, "fawncare: --record records windowed runs; ignored with --headless\n");
    Session session(o, RunMode::Headless);
    if (!session.openTrace()) return HeadlessRunner::kExitCannotStart;
    if (!session.installServices()) return session.finish(HeadlessRunner::kExitBadScript);
    // without it, screenshots are skipped with a note
    if (session.attachOffscreenRenderer() && takesScreenshots(script)) {
        // Its pictures will be drawn: they decode on the other cores from the moment they are
        // opened (a run without screenshots decodes nothing).
        session.engine().textures().setDecodeAhead(true);
    }
    if (!session.launch()) return session.finish(HeadlessRunner::kExitCannotStart);
    return session.finish(session.runner().run(script));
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
    if (!o.headless) return runWindowed(o, script ? &*script : nullptr);
    return runHeadless(o, script ? &*script : nullptr);
}

}  // namespace host
