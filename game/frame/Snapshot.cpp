/*
 * Carries a photo from the camera button to a kept copy. pressCamera shuts the scene's touch gate,
 * hides the buttons and asks for a capture; onCaptured then either raises the framed picture or
 * gives the buttons back. pressSave and pressCross both take the frame down, save after trying to
 * write a copy. photoShown_ ties these steps together: a successful capture sets it, and the tests
 * for save and cross answer only while it holds.
 */
#include "game/frame/Snapshot.h"
#include "game/frame/NodeLookup.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/capture/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/files/WholeFile.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/textures/TextureCache.h"
#include "game/frame/SceneFrame.h"

namespace game {

using namespace engine;

namespace {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWhole(const std::filesystem::path& path) {
    // Binary mode keeps the picture's bytes as they are on platforms that translate line ends. An
    // empty file gives an empty string rather than nothing, so keepCopy tests for both.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

Snapshot::Snapshot(SceneFrame& scene, SnapshotLayout layout) : scene_(scene), layout_(std::move(layout)) {
    auto camera = Sprite::create("camera.png");
    camera->setPosition(layout_.cameraPosition);
    camera->setScale(layout_.cameraScale);
    camera_ = scene_.addChild(std::move(camera), layout_.cameraZ);

    overlay_ = scene_.addChild(SceneReader::load("snapShot.csb"), 3);
    timeline_ = static_cast<Timeline*>(overlay_->runAction(SceneReader::loadTimeline("snapShot.csb")));
    // A "pic" that is not found, or is not a Sprite, leaves pic_ null, and onCaptured then raises
    // the frame without setting a picture.
    if (Node* frame = overlay_->getChildByName("frame")) {
        pic_ = dynamic_cast<Sprite*>(frame->getChildByName("pic"));
        save_ = frame->getChildByName("save");
        cross_ = frame->getChildByName("cross");
    }
    if (layout_.activityStyle) {
        scene_.music.scaleUpDown(save_, 0.4f, 2.0f, 1.5f);
    } else {
        if (save_) save_->setGlobalZOrder(1);
        if (cross_) cross_->setGlobalZOrder(1);
        if (timeline_) timeline_->gotoFrameAndPause(0);
    }
}

bool Snapshot::hitsCamera(Vec2 point) const { return hits(camera_, point); }
bool Snapshot::hitsSave(Vec2 designPoint) const { return photoShown_ && hitsScreenPoint(save_, designPoint); }
bool Snapshot::hitsCross(Vec2 designPoint) const { return photoShown_ && hitsScreenPoint(cross_, designPoint); }

void Snapshot::hideButtons() {
    if (layout_.activityStyle) {
        if (scene_.homeButton()) scene_.homeButton()->setVisible(false);
        if (scene_.forwardButton()) scene_.forwardButton()->setVisible(false);
        camera_->setVisible(false);
    } else {
        if (scene_.forwardButton()) scene_.forwardButton()->setVisible(false);
        if (scene_.homeButton()) scene_.homeButton()->setVisible(false);
        camera_->setVisible(false);
        if (layout_.hideExtra) layout_.hideExtra();
    }
    scene_.music.hideSoundBtn();
}

// Only visibility changes here: a camera whose scale is still 0 stays unseen.
void Snapshot::showButtons() {
    if (scene_.homeButton()) scene_.homeButton()->setVisible(true);
    camera_->setVisible(true);
    if (scene_.forwardButton()) scene_.forwardButton()->setVisible(true);
    scene_.music.showSoundBtn();
}

void Snapshot::pressCamera() {
    scene_.music.disableSceneTouch();
    scene_.music.playEffect("sounds/camera.mp3");
    scene_.music.playEffect("sounds/completion.mp3");
    if (layout_.activityStyle) {
        if (ParticleSystem* burst = scene_.successBurst()) burst->stopSystem();
    }
    hideButtons();
    if (layout_.activityStyle) scene_.setScale(1.f, 1.f);
    // Each photo has the same file name, so a texture cached from the last one could be shown in
    // place of the new picture.
    Engine::get().textures().removeAllTextures();
    // The scene may leave before the picture is taken: the completion then finds no one.
    Engine::get().service<ScreenCapture>().captureScreen(
        [scene = Handle<SceneFrame>(&scene_)](bool ok, const std::string& path) {
            if (SceneFrame* frame = scene.get()) frame->onScreenShot(ok, path);
        },
        kPictureFile);
}

void Snapshot::onCaptured(bool succeeded) {
    if (succeeded) {
        photoShown_ = true;
        if (timeline_) timeline_->play("snap", false);
        // Touches stay off for 3.5 s from the start of "snap", against 0.2 s after a failure. The
        // callback keeps a bare `this`, which rests on the scene both owning this object and
        // running the action.
        scene_.runAction(Sequence::create(DelayTime::create(3.5),
                                          CallFunc::create([this] { scene_.music.enableSceneTouch(); })));
        // Read afresh from the file: the cache was emptied before the capture.
        const std::string file = Engine::get().files().getWritablePath() + kPictureFile;
        auto photo = Sprite::create(file);
        // The new sprite serves only to load the file; its texture is handed to the frame's own
        // node. If loading gave none, pic_ keeps what it had.
        if (pic_ && photo->getTexture()) pic_->setTexture(photo->getTexture());
    } else {
        // Nothing to show (a full disk, say): the child hears that nothing was kept and gets
        // back the buttons the capture hid, or it would be left without home and camera.
        scene_.music.playEffect(kNothingKeptSound);
        showButtons();
        scene_.runAction(Sequence::create(DelayTime::create(0.2),
                                          CallFunc::create([this] { scene_.music.enableSceneTouch(); })));
    }
}

// The copy is tried before anything else changes, and its result picks the sound. The frame closes
// and the buttons come back in each case, so a failed save does not leave the child under the
// photo.
void Snapshot::pressSave() {
    const CopyResult copy = keepCopy();
    photoShown_ = false;
    showButtons();
    if (copy != CopyResult::Kept) {
        // The frame closes as with the cross, with a soft sound instead of the save sound.
        if (timeline_) timeline_->play("snapOut", false);
        scene_.music.playEffect(kNothingKeptSound);
    } else if (layout_.activityStyle) {
        scene_.music.playEffect("sounds/save.mp3");
        if (timeline_) timeline_->play("snapOut", false);
    } else {
        if (timeline_) timeline_->play("snapOut", false);
        scene_.music.playEffect("sounds/save.mp3");
    }
    reportCopy(copy);
}

void Snapshot::pressCross() {
    if (cross_) {
        // Both sequences run together over 0.4 s: the cross goes to scale 1 and then rests at 1.2,
        // while it greys and returns to white.
        cross_->runAction(Sequence::create(ScaleTo::create(0.2, 1.f), ScaleTo::create(0.2, 1.2f)));
        cross_->runAction(Sequence::create(TintTo::create(0.2, {190, 190, 190}), TintTo::create(0.2, {255, 255, 255})));
    }
    photoShown_ = false;
    showButtons();
    if (timeline_) timeline_->play("snapOut", false);
}

// The photo file is overwritten by the next capture; "save" keeps a copy that nothing
// overwrites, named after the local date and time. The name stays out of the trace (it is
// the wall clock's, which a replay does not repeat): the terminal shows it with --verbose.
Snapshot::CopyResult Snapshot::keepCopy() {
    namespace fs = std::filesystem;
    // lastSaved_ is left alone, so after a failed save it still names the last copy that was
    // written.
    copyFault_.clear();
    const fs::path writable = Engine::get().files().getWritablePath();
    const std::optional<std::string> bytes = readWhole(writable / kPictureFile);
    if (!bytes || bytes->empty()) {
        copyFault_ = "no photo to save yet";
        return CopyResult::NoPhoto;
    }
    const fs::path folder = writable / kPhotoFolder;
    std::error_code ec;
    // The error_code form does not throw on a file system error, and ec is not read: a folder that
    // could not be made shows up as a failed write below.
    fs::create_directories(folder, ec);
    const std::time_t now = static_cast<std::time_t>(Engine::get().wallClockSeconds());
    std::tm parts{};
    localtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    FileFault fault;
    // The first try carries no number, just the stamp. A second save within the same second finds
    // that name taken and gets "-2", and so on up to "-99"; after 99 taken names the loop ends
    // with the last fault.
    for (int n = 1; n < 100; ++n) {
        const std::string name =
            "photo-" + std::string(stamp) + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png";
        const fs::path target = folder / name;
        fault = writeFileWhole(target.string(), *bytes, Durability::Synced, Replace::Never);
        if (!fault) {
            lastSaved_ = target.string();
            return CopyResult::Kept;
        }
        if (fault.step != "exists") break;  // another name helps only when this one is taken
    }
    copyFault_ = "the copy could not be written in " + folder.string() + " (" + fault.reason() + ")";
    return CopyResult::NotWritten;
}

// A missing photo is a plain log line, a failed write a warning. The fault text goes in as an
// argument, so a percent sign in a path is not read as a format.
void Snapshot::reportCopy(CopyResult copy) {
    switch (copy) {
        case CopyResult::Kept:
            log("photo: saved a copy");
            logUntraced(LogLevel::Debug, "photo: saved a copy as %s", lastSaved_.c_str());
            break;
        case CopyResult::NoPhoto: log("photo: nothing was kept: %s", copyFault_.c_str()); break;
        case CopyResult::NotWritten: logWarning("photo: nothing was kept: %s", copyFault_.c_str()); break;
    }
}

}  // namespace game
