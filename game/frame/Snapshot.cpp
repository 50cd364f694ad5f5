#include "game/frame/Snapshot.h"
#include "game/frame/NodeLookup.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/capture/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/textures/TextureCache.h"
#include "game/frame/SceneFrame.h"

namespace game {

using namespace engine;

Snapshot::Snapshot(SceneFrame& scene, SnapshotLayout layout) : scene_(scene), layout_(std::move(layout)) {
    auto camera = Sprite::create("camera.png");
    camera->setPosition(layout_.cameraPosition);
    camera->setScale(layout_.cameraScale);
    camera_ = scene_.addChild(std::move(camera), layout_.cameraZ);

    overlay_ = scene_.addChild(SceneReader::load("snapShot.csb"), 3);
    timeline_ = static_cast<Timeline*>(overlay_->runAction(SceneReader::loadTimeline("snapShot.csb")));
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
        scene_.runAction(Sequence::create(DelayTime::create(3.5),
                                          CallFunc::create([this] { scene_.music.enableSceneTouch(); })));
        // Read afresh from the file: the cache was emptied before the capture.
        const std::string file = Engine::get().files().getWritablePath() + kPictureFile;
        auto photo = Sprite::create(file);
        if (pic_ && photo->getTexture()) pic_->setTexture(photo->getTexture());
    } else {
        scene_.runAction(Sequence::create(DelayTime::create(0.2),
                                          CallFunc::create([this] { scene_.music.enableSceneTouch(); })));
    }
}

void Snapshot::pressSave() {
    photoShown_ = false;
    showButtons();
    if (layout_.activityStyle) {
        scene_.music.playEffect("sounds/save.mp3");
        if (timeline_) timeline_->play("snapOut", false);
    } else {
        if (timeline_) timeline_->play("snapOut", false);
        scene_.music.playEffect("sounds/save.mp3");
    }
    keepCopy();
}

void Snapshot::pressCross() {
    if (cross_) {
        cross_->runAction(Sequence::create(ScaleTo::create(0.2, 1.f), ScaleTo::create(0.2, 1.2f)));
        cross_->runAction(Sequence::create(TintTo::create(0.2, {190, 190, 190}), TintTo::create(0.2, {255, 255, 255})));
    }
    photoShown_ = false;
    showButtons();
    if (timeline_) timeline_->play("snapOut", false);
}

// The photo file is overwritten by the next capture; "save" keeps a copy that nothing
// overwrites, named after the date and time.
void Snapshot::keepCopy() {
    namespace fs = std::filesystem;
    const fs::path writable = Engine::get().files().getWritablePath();
    const fs::path source = writable / kPictureFile;
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        log("photo: nothing to save yet");
        return;
    }
    const fs::path folder = writable / "photos";
    fs::create_directories(folder, ec);
    const std::time_t now = static_cast<std::time_t>(Engine::get().wallClockSeconds());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    fs::path target = folder / ("photo-" + std::string(stamp) + ".png");
    for (int n = 2; fs::exists(target, ec); ++n)
        target = folder / ("photo-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    // copy_file with skip_existing never replaces a file that appeared meanwhile.
    if (!fs::copy_file(source, target, fs::copy_options::skip_existing, ec) || ec) {
        log("photo: could not keep a copy in %s: %s", folder.c_str(), ec ? ec.message().c_str() : "exists");
        return;
    }
    lastSaved_ = target.string();
    log("photo: saved a copy as %s", lastSaved_.c_str());
}

}  // namespace game
