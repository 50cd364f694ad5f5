// The camera, the photo overlay and its buttons, with real screen captures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/FileSizeLimit.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "engine/files/WholeFile.h"

#include "engine/nodes/Sprite.h"
#include "engine/scenefile/Timeline.h"
#include "engine/textures/Texture.h"
#include "tests/game/FrameFixture.h"
#include "tests/support/ProgramRun.h"

using frame_fixture::Rig;
using testing_support::readFile;
namespace fs = std::filesystem;

namespace {
const engine::Vec2 kCamera{40, 260};

engine::Vec2 centreOf(Rig& rig, const char* path) { return rig.te.centreOf(path); }

// The effects started since the events were last cleared.
std::vector<std::string> effectFiles(Rig& rig) {
    std::vector<std::string> files;
    for (const auto& e : rig.te.eventsOf("effect")) files.push_back(e.str("file"));
    return files;
}

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

using testing_support::FileSizeLimit;
// The fixture's camera is made at scale 0, as in the wake-up and eating scenes; the tests
// that take photos show it, as the dress-up scene does.
void showCamera(Rig& rig) { rig.scene->snapshot()->camera()->setScale(1.f); }
}  // namespace

TEST(Snapshot, CameraAtScaleZeroIsNotSeenAndTakesNoPhotoAShownOneCapturesThePhoto) {
    Rig rig(true);
    auto* camera = rig.scene->snapshot()->camera();
    EXPECT_EQ(camera->getBoundingBox(), (engine::Rect{40, 260, 0, 0}));
    rig.te.clearEvents();
    rig.te.tap(kCamera);  // its single point: nothing a child can see, so nothing happens
    rig.te.frames(3);
    EXPECT_TRUE(rig.te.eventsOf("capture").empty());
    EXPECT_TRUE(rig.settings().getBool("touchState", false));
    EXPECT_TRUE(rig.scene->homeButton()->isVisible());

    showCamera(rig);
    rig.te.clearEvents();
    EXPECT_FALSE(rig.te.tap(kCamera));  // ends as not handled
    EXPECT_FALSE(rig.settings().getBool("touchState", true));
    EXPECT_FALSE(rig.scene->homeButton()->isVisible());
    rig.te.frames(3);  // drawn, written, delivered
    auto captures = rig.te.eventsOf("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_TRUE(captures[0].flag("ok"));
    EXPECT_TRUE(fs::exists(rig.te.writableDir() / "GalleryImageName.png"));
    auto anims = rig.te.eventsOf("anim");
    ASSERT_FALSE(anims.empty());
    EXPECT_EQ(anims.back().str("name"), "snap");
    auto* pic = dynamic_cast<engine::Sprite*>(rig.te.find("snapShot/frame/pic"));
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(pic->getTexture(), nullptr);
    EXPECT_EQ(pic->getTexture()->width(), 960);  // the photo, stretched into the frame

    // Delivered in the frame of the touch's end; the wait starts with the next frame.
    rig.te.advance(3.4 - 3.0 / 30.0);
    EXPECT_FALSE(rig.settings().getBool("touchState", true));  // 3.5 s closed after success
    rig.te.advance(0.1);
    EXPECT_TRUE(rig.settings().getBool("touchState", false));
}

TEST(Snapshot, AFailedCaptureSaysNothingWasKeptAndGivesTheButtonsBack) {
    Rig rig(true);
    showCamera(rig);
    // The writable folder becomes a file: nothing can be written there.
    fs::remove_all(rig.te.writableDir());
    { std::ofstream(rig.te.writableDir()) << "not a folder"; }
    rig.te.clearEvents();
    rig.te.tap(kCamera);
    rig.te.frames(3);
    auto captures = rig.te.eventsOf("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_FALSE(captures[0].flag("ok", true));
    EXPECT_THAT(effectFiles(rig), ::testing::Contains("sounds/nothing-kept.mp3"));
    EXPECT_TRUE(rig.scene->homeButton()->isVisible());
    EXPECT_TRUE(rig.scene->forwardButton()->isVisible());
    EXPECT_TRUE(rig.scene->snapshot()->camera()->isVisible());
    for (const auto& anim : rig.te.eventsOf("anim")) EXPECT_NE(anim.str("name"), "snap");
    rig.te.advance(0.2);
    EXPECT_TRUE(rig.settings().getBool("touchState", false));
    fs::remove(rig.te.writableDir());
    fs::create_directories(rig.te.writableDir());
}

// A full disk, stood in for by the file-size limit: the photo taken before stays whole, the
// new capture and the new copy are not kept (and leave nothing half-written), and the child
// hears the soft sound instead of the save sound while the frame closes as with the cross.
TEST(Snapshot, OnAFullDiskNothingIsKeptAndEveryEarlierPhotoStaysWhole) {
    Rig rig(true);
    showCamera(rig);
    rig.te.tap(kCamera);
    rig.te.advance(3.7);
    rig.te.tap(centreOf(rig, "snapShot/frame/save"));
    rig.te.advance(1.0);
    const std::vector<fs::path> before = filesIn(rig.te.writableDir() / "photos");
    ASSERT_EQ(before.size(), 1u);
    const std::string firstCopy = readFile(before[0]);
    ASSERT_TRUE(firstCopy == readFile(rig.te.writableDir() / "GalleryImageName.png"));

    // The copy of this photo finds the disk full.
    rig.te.tap(kCamera);
    rig.te.advance(3.7);
    const std::string gallery = readFile(rig.te.writableDir() / "GalleryImageName.png");
    rig.te.clearEvents();
    {
        FileSizeLimit full(64 * 1024);
        EXPECT_FALSE(rig.te.tap(centreOf(rig, "snapShot/frame/save")));
    }
    EXPECT_THAT(effectFiles(rig), ::testing::Contains("sounds/nothing-kept.mp3"));
    EXPECT_THAT(effectFiles(rig), ::testing::Not(::testing::Contains("sounds/save.mp3")));
    auto anims = rig.te.eventsOf("anim");
    ASSERT_FALSE(anims.empty());
    EXPECT_EQ(anims.back().str("name"), "snapOut");
    EXPECT_TRUE(rig.scene->homeButton()->isVisible());
    rig.te.advance(1.0);

    // So does the next capture.
    rig.te.clearEvents();
    {
        FileSizeLimit full(64 * 1024);
        rig.te.tap(kCamera);
        rig.te.frames(3);
    }
    auto captures = rig.te.eventsOf("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_FALSE(captures[0].flag("ok", true));
    EXPECT_TRUE(rig.scene->homeButton()->isVisible());

    EXPECT_EQ(filesIn(rig.te.writableDir() / "photos"), before);
    EXPECT_TRUE(readFile(before[0]) == firstCopy);
    EXPECT_TRUE(readFile(rig.te.writableDir() / "GalleryImageName.png") == gallery);
    for (const auto& e : fs::recursive_directory_iterator(rig.te.writableDir()))
        EXPECT_FALSE(engine::isLeftoverTemporary(e.path().filename().string())) << e.path();
}

TEST(Snapshot, SaveKeepsADatedCopyThatIsNeverOverwritten) {
    Rig rig(true);
    showCamera(rig);
    for (int round = 0; round < 2; ++round) {
        rig.te.tap(kCamera);
        rig.te.advance(3.7);
        rig.te.clearEvents();
        EXPECT_FALSE(rig.te.tap(centreOf(rig, "snapShot/frame/save")));
        auto effects = rig.te.eventsOf("effect");
        ASSERT_FALSE(effects.empty());
        EXPECT_EQ(effects[0].str("file"), "sounds/save.mp3");
        EXPECT_TRUE(rig.scene->homeButton()->isVisible());
        rig.te.advance(1.0);
    }
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(rig.te.writableDir() / "photos")) {
        (void)entry;
        ++copies;
    }
    EXPECT_EQ(copies, 2);
    EXPECT_TRUE(fs::exists(rig.te.writableDir() / "GalleryImageName.png"));
    // The copy's name comes from the calendar clock, which a replay does not repeat: the
    // trace says a copy was kept, not which.
    const std::string name = fs::path(rig.scene->snapshot()->lastSavedCopy()).filename().string();
    ASSERT_FALSE(name.empty());
    for (const auto& e : rig.te.eventsOf("log")) EXPECT_EQ(e.str("text").find(name), std::string::npos) << e.str("text");
}

TEST(Snapshot, CrossAnimatesAndIsLeftAtScaleOnePointTwo) {
    Rig rig(true);
    showCamera(rig);
    rig.te.tap(kCamera);
    rig.te.advance(3.7);
    rig.te.clearEvents();
    engine::Node* cross = rig.te.find("snapShot/frame/cross");
    ASSERT_NE(cross, nullptr);
    EXPECT_FALSE(rig.te.tap(centreOf(rig, "snapShot/frame/cross")));
    for (const auto& e : rig.te.eventsOf("effect"))  // only the banner's click, no sound of its own
        EXPECT_EQ(e.str("file"), "sounds/selection.mp3");
    rig.te.advance(0.5);
    EXPECT_FLOAT_EQ(cross->getScale(), 1.2f);
    EXPECT_EQ(cross->getColor(), (engine::Color3B{255, 255, 255}));
    auto anims = rig.te.eventsOf("anim");
    ASSERT_FALSE(anims.empty());
    EXPECT_EQ(anims.back().str("name"), "snapOut");
}

// The capture completes frames after the camera tap; a scene that has left by then is not
// called back (under the sanitizers this catches a completion into a freed scene).
TEST(Snapshot, SceneThatLeavesBeforeTheCaptureCompletesIsNotCalledBack) {
    Rig rig(true);
    rig.te.clearEvents();
    rig.scene->snapshot()->pressCamera();  // the scene leaves within the same frame
    auto next = engine::Scene::create();
    next->setName("Next");
    rig.te.engine().director().replaceScene(std::move(next), 0.f);
    rig.scene = nullptr;
    rig.te.frames(5);
    EXPECT_EQ(rig.te.engine().director().getRunningScene()->getName(), "Next");
    EXPECT_EQ(rig.te.eventsOf("capture").size(), 1u);
    for (const auto& anim : rig.te.eventsOf("anim")) EXPECT_NE(anim.str("name"), "snap");
}
