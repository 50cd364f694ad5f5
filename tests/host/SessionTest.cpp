// A headless session of the program as main() builds it: the services, the offscreen
// renderer drawing only when asked, captures the game asks for, and the orderly end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ctime>
#include <fstream>
#include <optional>

#include "engine/base/Log.h"
#include "engine/capture/ScreenCapture.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/textures/TextureCache.h"
#include "host/CommandLine.h"
#include "host/Session.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Everything a session writes goes below the test's temporary folder, so runs don't see each
// other's settings or screenshots. Only the assets are shared.
host::Options headlessOptions(const TempDir& dir) {
    host::Options o;
    o.headless = true;
    o.assetsDir = FAWNCARE_TEST_ASSETS;
    o.writableDir = dir / "writable";
    o.tracePath = (dir / "trace.jsonl").string();
    o.screenshotDir = dir / "shots";
    return o;
}

}  // namespace

TEST(Session, HeadlessDrawsOnlyWhenAskedAndCapturesWork) {
    TempDir dir("fawncare-session");
    {
        // The inner block ends the session before the trace is read, so the whole file can be
        // checked.
        host::Session session(headlessOptions(dir), host::RunMode::Headless);
        // Without an echo, log lines don't clutter the test output.
        session.engine().setLogEcho(nullptr);
        // The steps follow the program's start: the trace first, so that it covers what comes
        // after, then the services and the renderer, and the game last, since it may use all of
        // them while launching.
        ASSERT_TRUE(session.openTrace());
        ASSERT_TRUE(session.installServices());
        ASSERT_TRUE(session.attachOffscreenRenderer());
        ASSERT_TRUE(session.launch());
        engine::Engine& e = session.engine();
        ASSERT_EQ(e.director().getRenderer(), session.renderer());

        session.runner().frame();
        session.runner().frame();
        EXPECT_EQ(session.renderer()->framesDrawn(), 0u);  // nobody asked
        EXPECT_GT(e.textures().size(), 0u);
        // Textures are known by now but no pixels are decoded, which keeps a run that never draws
        // cheap.
        EXPECT_EQ(e.textures().decodedCount(), 0u) << "sizes come from the headers";

        // Three states are told apart: empty while the callback hasn't run, false for a failed
        // capture and true for a saved one.
        std::optional<bool> captured;
        // The relative path ends up below the writable folder, as the check for the file shows.
        e.service<engine::ScreenCapture>().captureScreen([&](bool ok, const std::string&) { captured = ok; },
                                                         "photos/shot.png");
        session.runner().frame();  // drawn and saved
        EXPECT_EQ(session.renderer()->framesDrawn(), 1u);
        // The picture is drawn in this frame, but the game hears of it only in the next one.
        EXPECT_FALSE(captured);
        // What was drawn is held once, by the renderer: decoded, uploaded, given back.
        EXPECT_EQ(e.textures().decodedCount(), 0u);
        EXPECT_GT(e.textures().uploadedCount(), 0u);
        session.runner().frame();  // delivered
        ASSERT_TRUE(captured);
        EXPECT_TRUE(*captured);
        EXPECT_TRUE(fs::exists(dir / "writable" / "photos" / "shot.png"));

        e.service<engine::SettingsStore>().setBool("seen", true);
        // The exit code goes in, comes back when the session ends well, and is written to the
        // trace.
        EXPECT_EQ(session.finish(0), 0);
    }
    const auto lines = testing_support::readLines(dir / "trace.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines[lines.size() - 3], ::testing::HasSubstr(R"("ev":"capture")")) << lines[lines.size() - 3];
    // Four frames have run, two without drawing, one that drew and one that delivered, and 4 / 30
    // is 0.133. The exit event has to be the very last line.
    EXPECT_EQ(lines.back(), R"({"t":0.133,"ev":"exit","code":0})");
}

TEST(Session, AnUnwritableTraceCannotStart) {
    TempDir dir("fawncare-session");
    host::Options o = headlessOptions(dir);
    // The folder is missing and isn't created for the trace, so the file can't be opened.
    o.tracePath = (dir / "no-such-folder" / "trace.jsonl").string();
    host::Session session(o, host::RunMode::Headless);
    session.engine().setLogEcho(nullptr);
    // The log echo is off, so the message caught here is written to stderr directly. A user sees
    // why the program didn't start even without a trace.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(session.openTrace());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), ::testing::HasSubstr("cannot write the trace"));
}

// A window gives the engine the real calendar clock (its photos are named by it); headless
// runs keep the fixed one, so that they repeat. The terminal shows warnings only unless
// --verbose. What a killed run was writing is cleared when the services are installed.
TEST(Session, TheWindowsClockTheTerminalsLevelAndTheLeftoversOfAKilledRun) {
    TempDir dir("fawncare-session");
    host::Options o = headlessOptions(dir);
    {
        host::Session windowed(o, host::RunMode::Windowed);
        EXPECT_NEAR(static_cast<double>(windowed.engine().wallClockSeconds()), static_cast<double>(std::time(nullptr)), 5.0);
        EXPECT_EQ(windowed.engine().logEchoLevel(), engine::LogLevel::Warning);
    }
    fs::create_directories(o.writableDir / "photos");
    std::ofstream(o.writableDir / "photos" / "photo-20270102-101010.png.tmp-Ab12Cd") << "half a photo";
    std::ofstream(o.writableDir / "photos" / "photo-20270102-101010.png") << "a photo";
    o.verbose = true;
    host::Session headless(o, host::RunMode::Headless);
    headless.engine().setLogEcho(nullptr);
    EXPECT_EQ(headless.engine().wallClockSeconds(), 1767225600);  // 2026-01-01, game time 0
    EXPECT_EQ(headless.engine().logEchoLevel(), engine::LogLevel::Debug);
    ASSERT_TRUE(headless.installServices());
    EXPECT_FALSE(fs::exists(o.writableDir / "photos" / "photo-20270102-101010.png.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(o.writableDir / "photos" / "photo-20270102-101010.png"));
    headless.finish(0);
}
