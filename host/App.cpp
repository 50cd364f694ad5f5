#include "host/App.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/textures/TextureCache.h"
#include "host/CommandLine.h"
#include "host/FirstFrameNote.h"
#include "host/GameFiles.h"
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
    HeadlessRunner& runner = session.runner();
    if (const char* firstFrame = firstFrameFile(); firstFrame && runner.screenshots.save) {
        // Headless, the first frame drawn is the first screenshot's.
        runner.screenshots.save = [save = runner.screenshots.save, firstFrame](const std::string& path,
                                                                               const std::string& note) mutable {
            const bool drawn = save(path, note);
            if (firstFrame) noteFirstFrame(firstFrame);
            firstFrame = nullptr;
            return drawn;
        };
    }
    return session.finish(runner.run(script));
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
    if (const std::string why = missingGameFiles(o.assetsDir); !why.empty()) {
        std::fprintf(stderr, "fawncare: %s is not the game's assets folder: %s\n", o.assetsDir.string().c_str(),
                     why.c_str());
        return o.assetsGiven ? HeadlessRunner::kExitBadScript : HeadlessRunner::kExitCannotStart;
    }
    // A recording is written at the end of the run: a path that cannot take it would lose
    // the whole session.
    if (!o.headless && !o.recordPath.empty()) {
        if (const std::string why = cannotWriteLater(o.recordPath); !why.empty()) {
            std::fprintf(stderr, "fawncare: cannot write the recording %s (%s)\n", o.recordPath.c_str(), why.c_str());
            return HeadlessRunner::kExitCannotStart;
        }
    }
    if (!o.headless) return runWindowed(o, script ? &*script : nullptr);
    return runHeadless(o, script ? &*script : nullptr);
}

}  // namespace host
