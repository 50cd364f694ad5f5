#pragma once
// The grown-ups' corner, behind the gate on the main menu: a calm board with the settings on
// the left (sound, the promotion of our other games, switch scanning, its interval and the
// latch) and on the right the photos (see one, delete it), the privacy policy and "forget
// everything" (asked once more; then the game starts again as on a first run). Every choice
// is written to the settings store at once. Back (Escape) closes the top panel, then the
// corner; while it shows it takes every touch and key.
//
// Its buttons are plain named nodes: "cornerSound", "cornerPromotion", "cornerScanning",
// "cornerIntervalDown", "cornerIntervalUp", "cornerLatch", "cornerPhoto0".."cornerPhoto3",
// "cornerPhotosBack", "cornerPhotosNext", "cornerPrivacy", "cornerForget", "cornerCross".

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/frame/Music.h"
#include "game/grownups/PanelInput.h"
#include "game/toolkit/Offer.h"

namespace engine {
class EventListenerKeyboard;
class Label;
class Sprite;
struct Touch;
enum class KeyCode : int;
}  // namespace engine

namespace game {

class CornerPanel;

class GrownUpsCorner : public engine::Layer, public OfferSource {
public:
    static constexpr float kGlobalZ = 20.f;      // over the menu and its exit dialog
    static constexpr int kKeyPriority = -900;    // after the gate's, before everyone else's
    static constexpr int kPhotosPerPage = 4;

    struct Host {
        Music* music = nullptr;           // the menu's: its sound button follows the choice
        std::function<void()> closed;     // the corner has gone
    };

    explicit GrownUpsCorner(Host host);
    ~GrownUpsCorner() override;
    static std::unique_ptr<GrownUpsCorner> create(Host host);
    bool init();

    bool onTouchBegan(engine::Touch& touch);  // keeps every touch
    void onKeyReleased(engine::KeyCode code);

    // The choices, as their buttons make them.
    void toggleSound();
    void togglePromotion();
    void toggleScanning();
    void changeInterval(int steps);  // +1: longer between two moves
    void toggleLatch();
    void showPhotoPage(int page);
    void openPhoto(int slot);
    void openPrivacy();
    void askToForget();
    void forget();
    void close();

    CornerPanel* openPanel() const { return panel_.get(); }
    int photoPage() const { return page_; }
    const std::vector<std::filesystem::path>& photos() const { return photos_; }

    // Its buttons in reading order (the settings, then the photos, the privacy policy, forget
    // everything, the cross); while a panel is open, the panel's.
    Offers offers() const override;
    bool covering() const override { return !closing_; }

    const char* typeName() const override { return "GrownUpsCorner"; }

    Music music;

private:
    struct Row;
    void buildBoard();
    void buildRows();
    void buildRightCard();
    void refresh();
    void refreshPhotos();
    void openPanelNode(std::unique_ptr<CornerPanel> panel);

    Host host_;
    PanelInput input_;  // last: removed before the rest goes
    engine::Handle<CornerPanel> panel_;
    bool closing_ = false;

    engine::Sprite* soundToggle_ = nullptr;
    engine::Sprite* promotionToggle_ = nullptr;
    engine::Sprite* scanningToggle_ = nullptr;
    engine::Sprite* latchToggle_ = nullptr;
    engine::Node* intervalDown_ = nullptr;
    engine::Node* intervalUp_ = nullptr;
    engine::Label* intervalValue_ = nullptr;
    engine::Node* cross_ = nullptr;
    engine::Node* privacy_ = nullptr;
    engine::Node* forget_ = nullptr;
    engine::Node* photosBack_ = nullptr;
    engine::Node* photosNext_ = nullptr;
    engine::Label* pageLabel_ = nullptr;
    engine::Node* photoGrid_ = nullptr;  // the thumbnails of the page shown
    std::vector<engine::Node*> thumbs_;
    std::vector<std::filesystem::path> photos_;
    int page_ = 0;
};

}  // namespace game
