// Screen capture: the next drawn frame saved as a PNG in the writable folder, its completion
// delivered on the frame after, traced, and failing cleanly.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "engine/base/Trace.h"
#include "engine/capture/ScreenCapture.h"
#include "engine/core/DeliveryGate.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"
#include "tests/support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The counter tells a completion that never came (0) or came twice (2) from one that came once,
// which ok alone cannot show.
struct Result {
    int calls = 0;
    bool ok = false;
    std::string path;
};

// The completion keeps a reference to r, so the Result must stay in place for as long as the
// service may still call it.
ScreenCapture::Completion recordInto(Result& r) {
    return [&r](bool ok, const std::string& path) {
        ++r.calls;
        r.ok = ok;
        r.path = path;
    };
}

// Size and top-left pixel (0xRRGGBBAA) of a PNG, or {0, 0, 0} when it does not load.
std::array<std::uint32_t, 3> pngInfo(const fs::path& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return {0, 0, 0};
    // RGBA32 puts the bytes in the order red, green, blue, alpha on either endianness, so the
    // shifts below give 0xRRGGBBAA whatever format the file loads in. Opaque red is ff 00 00 ff in
    // memory and becomes 0xff0000ff.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    const auto* p = static_cast<const std::uint8_t*>(img->pixels);
    std::array<std::uint32_t, 3> info{static_cast<std::uint32_t>(img->w), static_cast<std::uint32_t>(img->h),
                                      (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                          (std::uint32_t{p[2]} << 8) | p[3]};
    // p points into this surface, so it is freed only once the pixel has been copied into info.
    SDL_FreeSurface(img);
    return info;
}

// Counts the direct entries of the folder, folders included, so a temporary file left beside a
// photo would show up in the tests.
std::size_t fileCount(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

// One colour covers the whole 960 x 640 picture (the sprite is centred on 480, 320), so the
// top-left pixel alone tells which scene a PNG shows.
std::unique_ptr<Scene> filledScene(std::uint32_t rgba) {
    auto scene = Scene::create();
    auto s = Sprite::createWithTexture(Texture::solid(960, 640, rgba, ""));
    s->setPosition(480, 320);
    scene->addChild(std::move(s));
    return scene;
}

// Engine, offscreen renderer that draws on request (as headless runs do), capture service.
struct CaptureRig {
    // The engine takes ownership of the service; the raw pointer is taken before the move, and the
    // tests use it while the engine lives.
    explicit CaptureRig(Engine& e) : engine(e) {
        renderer = SdlRenderer::createOffscreen(e.director());
        e.director().setRenderer(renderer.get());
        auto service = std::make_unique<ScreenCapture>(e);
        capture = service.get();
        e.setService(std::move(service));
        e.director().runWithScene(filledScene(0xff0000ff));
    }
    // The rig owns the renderer and goes before the engine does. The director must let go of its
    // pointer here, ahead of the members' destruction, or it would keep one to a dead renderer.
    ~CaptureRig() { engine.director().setRenderer(nullptr); }
    Engine& engine;
    std::unique_ptr<SdlRenderer> renderer;
    ScreenCapture* capture = nullptr;
};

// Follows one capture through its stages: the request only registers it, the first frame draws and
// writes it, and the second one delivers the completion and the trace event. isCapturing stays
// true until that delivery.
TEST(Capture, SavesTheNextFrameAndAnswersOnTheFrameAfter) {
    testing_support::TestEngine te;
    CaptureRig rig(te.engine());
    const fs::path expected = te.writableDir() / "GalleryImageName.png";

    Result r;
    rig.capture->captureScreen(recordInto(r), "GalleryImageName.png");
    EXPECT_EQ(r.calls, 0);  // never from inside the call
    EXPECT_TRUE(rig.capture->isCapturing());

    te.frames(1);  // drawn and written
    EXPECT_EQ(r.calls, 0);
    EXPECT_TRUE(rig.capture->isCapturing());
    EXPECT_TRUE(te.eventsOf("capture").empty());
    const double drawnAt = te.now();

    te.frames(1);  // delivered at the start of this frame
    EXPECT_EQ(r.calls, 1);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(fs::path(r.path), expected);
    EXPECT_FALSE(rig.capture->isCapturing());
    auto traced = te.eventsOf("capture");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].str("path"), expected.string());
    EXPECT_TRUE(traced[0].flag("ok"));
    // The event carries the time of the delivering frame, not of the frame in the picture.
    EXPECT_GT(traced[0].t, drawnAt);
    EXPECT_EQ(pngInfo(expected), (std::array<std::uint32_t, 3>{960, 640, 0xff0000ff}));
    EXPECT_EQ(fileCount(te.writableDir()), 1u);

    // Further frames must not deliver the same completion again.
    te.frames(3);
    EXPECT_EQ(r.calls, 1);
}

// With WhenWritten the frame of the completion depends on the worker's speed, so this test fixes
// no frame number and only asks that the answer comes once and with a whole file.
TEST(Capture, AWindowGetsItWhenTheFileIsWritten) {
    testing_support::TestEngine te;
    CaptureRig rig(te.engine());
    rig.capture->setDelivery(ScreenCapture::Delivery::WhenWritten);
    const fs::path expected = te.writableDir() / "GalleryImageName.png";
    Result r;
    rig.capture->captureScreen(recordInto(r), "GalleryImageName.png");
    te.frames(1);
    // No frame waits for the worker: the completion comes with the first frame after it.
    for (int i = 0; i < 2000 && r.calls == 0; ++i) {
        // The pause gives the worker time, as the frames themselves do not wait. 2000 rounds of at
        // least 1 ms allow it two seconds or more before the checks below fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        te.frames(1);
    }
    EXPECT_EQ(r.calls, 1);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(pngInfo(expected), (std::array<std::uint32_t, 3>{960, 640, 0xff0000ff}));
    EXPECT_FALSE(rig.capture->isCapturing());
}

TEST(Capture, EachCaptureOverwritesTheFileWithTheNewestFrame) {
    testing_support::TestEngine te;
    CaptureRig rig(te.engine());
    Result second;
    rig.capture->captureScreen(
        [&](bool ok, const std::string&) {
            // A failed ASSERT only leaves this lambda, not the test; second.calls then stays 0 and
            // is caught below.
            ASSERT_TRUE(ok);
            // A completion may ask for the next capture; the scene has changed by then.
            te.engine().director().replaceScene(filledScene(0x00ff00ff), 0.f);
            rig.capture->captureScreen(recordInto(second), "photo.png");
        },
        "photo.png");
    // Two frames complete the first capture and the second one starts within its completion, so
    // five leave room for both.
    te.frames(5);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.ok);
    // Element 2 is the pixel: green from the second scene, where the first capture had written
    // red.
    EXPECT_EQ(pngInfo(te.writableDir() / "photo.png")[2], 0x00ff00ffu);
    EXPECT_EQ(te.eventsOf("capture").size(), 2u);
}

TEST(Capture, UnwritableFolderFailsWithoutAFile) {
    // Tests run as root, so a folder below a regular file stands for "not writable".
    const fs::path base = fs::temp_directory_path() / ("fawncare-capture-" + std::to_string(::getpid()));
    fs::create_directories(base);
    // The temporary stream closes at the end of this statement, so the file is there before the
    // engine is given a path below it.
    std::ofstream(base / "plain") << "not a folder";
    {
        // The engine is built by hand to choose its writable folder, and its scope ends before the
        // folder is counted and removed.
        Engine e({FAWNCARE_TEST_ASSETS, base / "plain" / "writable", true});
        e.trace().setRecording(true);
        CaptureRig rig(e);
        Result r;
        rig.capture->captureScreen(recordInto(r), "GalleryImageName.png");
        e.director().mainLoop();
        e.director().mainLoop();
        EXPECT_EQ(r.calls, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(rig.capture->isCapturing());
        bool traced = false;
        // The fallback of true makes an event without an ok field count as wrong, so the failure
        // has to be written out in the trace.
        for (const auto& ev : e.trace().events())
            if (ev.ev == "capture") traced = !ev.flag("ok", true) && ev.str("path") == r.path;
        EXPECT_TRUE(traced);
    }
    // The one entry is "plain" itself.
    EXPECT_EQ(fileCount(base), 1u);
    fs::remove_all(base);
}

// A failed write must leave the earlier photo whole and no partial file beside it, so size, pixel
// and file count are all compared.
TEST(Capture, FullDiskKeepsTheOlderPhoto) {
    testing_support::TestEngine te;
    CaptureRig rig(te.engine());
    const fs::path photo = te.writableDir() / "GalleryImageName.png";
    Result first;
    rig.capture->captureScreen(recordInto(first), "GalleryImageName.png");
    te.frames(2);
    ASSERT_TRUE(first.ok);
    const auto before = fs::file_size(photo);

    // The file-size limit makes the write fail part-way, as a full disk would.
    te.engine().director().replaceScene(filledScene(0x0000ffff), 0.f);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. 64 bytes hold
    // a PNG's signature and header chunk (8 + 25 = 33) but not the pixels of a 960 x 640 image.
    // The limit is for the whole process and so reaches the worker too.
    tiny.rlim_cur = 64;
    // Going over the limit raises SIGXFSZ, which by default ends the process; ignored, it turns
    // into an ordinary write error.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Result second;
    rig.capture->captureScreen(recordInto(second), "GalleryImageName.png");
    te.frames(2);  // the file is written on a worker by the time the completion comes
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The handler comes back after the limit is lifted, so no write can meet the low limit with
    // the deadly default in place.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(fs::file_size(photo), before);
    EXPECT_EQ(pngInfo(photo)[2], 0xff0000ffu);  // still the first photo
    EXPECT_EQ(fileCount(te.writableDir()), 1u);
}

// With nothing to draw the frame the capture cannot succeed, yet the failure too is answered on a
// frame and not from inside the call.
TEST(Capture, WithoutARendererFailsOnTheNextFrame) {
    testing_support::TestEngine te;
    auto service = std::make_unique<ScreenCapture>(te.engine());
    ScreenCapture* capture = service.get();
    te.engine().setService(std::move(service));
    Result r;
    capture->captureScreen(recordInto(r), "GalleryImageName.png");
    EXPECT_EQ(r.calls, 0);
    EXPECT_TRUE(capture->isCapturing());
    te.frames(1);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(capture->isCapturing());
    EXPECT_EQ(fileCount(te.writableDir()), 0u);
}

// Behind a delivery gate a finished capture waits until the gate admits it (a replay puts
// it in the frame a recorded window had it in); the captures are counted from 1.
TEST(Capture, AGateHoldsTheCompletionBack) {
    testing_support::TestEngine te;
    auto service = std::make_unique<ScreenCapture>(te.engine());
    ScreenCapture* capture = service.get();
    te.engine().setService(std::move(service));
    struct Gate : DeliveryGate {
        bool open = false;
        std::uint64_t asked = 0;
        // Notes the ordinal of the latest question, so the test can see that the service did ask
        // while the gate was shut.
        bool admit(std::string_view kind, std::uint64_t ordinal) override {
            EXPECT_EQ(kind, "capture");
            asked = ordinal;
            return open;
        }
    } gate;
    capture->setDeliveryGate(&gate);
    Result r;
    capture->captureScreen(recordInto(r), "GalleryImageName.png");
    // There is no renderer here either, so it is a failed capture's completion that waits: the
    // gate holds back failures as well.
    te.frames(3);
    EXPECT_EQ(r.calls, 0);
    EXPECT_TRUE(capture->isCapturing());
    EXPECT_EQ(gate.asked, 1u);
    gate.open = true;
    te.frames(1);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(capture->isCapturing());
    ASSERT_EQ(te.eventsOf("capture").size(), 1u);
    // Three frames with the gate shut and one with it open, at 30 frames a second, put the event
    // at 4/30 s.
    EXPECT_NEAR(te.eventsOf("capture")[0].t, 4.0 / 30.0, 1e-9);
    // The gate is a local that goes before the engine and its service, so the service must not
    // keep the pointer.
    capture->setDeliveryGate(nullptr);
}

TEST(Capture, RefusesNamesThatLeaveTheWritableFolder) {
    testing_support::TestEngine te;
    CaptureRig rig(te.engine());
    // A step up, a step up hidden behind a folder (a/../../escape.png comes to ../escape.png), an
    // absolute path, no name at all, and a folder without a file name.
    const char* names[] = {"../escape.png", "a/../../escape.png", "/tmp/escape.png", "", "sub/"};
    // Sized in full beforehand: the completions hold references to the elements, which a growing
    // vector would move.
    std::vector<Result> results(std::size(names));
    // All five are asked for before a frame runs, so each request must get its own answer.
    for (std::size_t i = 0; i < std::size(names); ++i) rig.capture->captureScreen(recordInto(results[i]), names[i]);
    te.frames(2);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(results[i].calls, 1) << names[i];
        EXPECT_FALSE(results[i].ok) << names[i];
    }
    // The first two names would both end up at this path.
    EXPECT_FALSE(fs::exists(te.writableDir().parent_path() / "escape.png"));
    EXPECT_EQ(fileCount(te.writableDir()), 0u);
}

}  // namespace
