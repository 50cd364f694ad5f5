#pragma once
// The photo feature of the wake-up, eating and dress-up scenes: a camera button captures the
// screen into "GalleryImageName.png", which then shows in a framed overlay ("snapShot.csb")
// with a "save" and a "cross" button; either takes the overlay away and gives the scene its
// buttons back. "save" also keeps a dated copy under photos/ so no photo is lost. Where
// nothing could be kept (a full disk: the capture or the copy failed) the child hears a soft
// sound of its own instead of the save sound, and gets its buttons back.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"

namespace engine {
class Node;
class Sprite;
class Timeline;
}  // namespace engine

namespace game {

class SceneFrame;

struct SnapshotLayout {
    engine::Vec2 cameraPosition;
    int cameraZ = 3;
    float cameraScale = 0.f;
    // Wake-up and eating: "save" pulses for ever, the camera stops the success burst and
    // resets the layer's scale, the overlay timeline is not started.
    bool activityStyle = true;
    // Dress-up hides more for the capture (the item grid).
    std::function<void()> hideExtra;
};

class Snapshot {
public:
    static constexpr const char* kPictureFile = "GalleryImageName.png";
    static constexpr const char* kPhotoFolder = "photos";  // in the writable folder
    static constexpr const char* kNothingKeptSound = "sounds/nothing-kept.mp3";

    Snapshot(SceneFrame& scene, SnapshotLayout layout);

    // Hit tests: `point` in the layer's space for the camera, `designPoint` for the overlay's
    // buttons (they are tested in their parent's space). The camera answers only when it is
    // seen (not at scale 0, not hidden); "save" and "cross" only while the photo is up.
    bool hitsCamera(engine::Vec2 point) const;
    bool hitsSave(engine::Vec2 designPoint) const;
    bool hitsCross(engine::Vec2 designPoint) const;

    void pressCamera();
    // Wake-up and eating end the touch at the camera; dress-up goes on to test "save" and
    // "cross" with the same touch.
    bool cameraEndsRouting() const { return layout_.activityStyle; }
    void pressSave();
    void pressCross();
    void onCaptured(bool succeeded);
    // From a successful capture until "save" or "cross": the photo covers the scene, which
    // then gets no touch but these two buttons'.
    bool photoShown() const { return photoShown_; }

    engine::Sprite* camera() const { return camera_; }
    engine::Node* overlay() const { return overlay_; }
    engine::Timeline* timeline() const { return timeline_; }

    // Where the last "save" kept its copy ("" before any).
    const std::string& lastSavedCopy() const { return lastSaved_; }

private:
    void hideButtons();
    void showButtons();
    enum class CopyResult { Kept, NoPhoto, NotWritten };  // not kept: why in copyFault_
    CopyResult keepCopy();
    void reportCopy(CopyResult copy);

    SceneFrame& scene_;
    SnapshotLayout layout_;
    engine::Sprite* camera_ = nullptr;
    engine::Node* overlay_ = nullptr;
    engine::Handle<engine::Timeline> timeline_;  // stopped with the overlay's actions
    engine::Sprite* pic_ = nullptr;
    engine::Node* save_ = nullptr;
    engine::Node* cross_ = nullptr;
    std::string lastSaved_;
    std::string copyFault_;
    bool photoShown_ = false;
};

}  // namespace game
