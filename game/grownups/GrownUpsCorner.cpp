/*
 * Builds the settings board, then serves touches, the Back key and the offers from the button
 * pointers kept while building. The promotion, scanning, interval and latch choices are written to
 * the store, and refresh() reads them back, so the board shows what was really stored. Photos work
 * in a similar way: showPhotoPage() lists the album anew and refreshPhotos() rebuilds the grid.
 * The photo viewer, the privacy page and the forget question share one panel slot; while it is
 * filled, the offers and the Back key go to that panel. closing_ is set once, by close() or
 * forget(), and stops further input.
 */
#include "game/grownups/GrownUpsCorner.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Label.h"
#include "game/access/SwitchSettings.h"
#include "game/frame/NodeLookup.h"
#include "game/grownups/CornerWidgets.h"
#include "game/grownups/ForgetDialog.h"
#include "game/grownups/ForgetEverything.h"
#include "game/grownups/PhotoAlbum.h"
#include "game/grownups/PhotoViewer.h"
#include "game/grownups/PrivacyPage.h"
#include "game/menus/Splash.h"
#include "game/promotion/OverlaySupport.h"

namespace game {

using namespace engine;
using corner::addButton;
using corner::addPicture;
using corner::addText;
using corner::Align;
using corner::Weight;

namespace {
constexpr const char* kClick = "sounds/selection.mp3";
constexpr const char* kToggleOn = "grownups/toggleOn.png";
constexpr const char* kToggleOff = "grownups/toggleOff.png";
// The settings card: five rows from the top, 94 apart.
constexpr float kRowTop = 479.f;
constexpr float kRowStep = 94.f;
constexpr float kIconX = 70.f;
constexpr float kTextX = 104.f;
constexpr float kControlX = 440.f;
// The photos card.
constexpr Vec2 kThumbSlots[GrownUpsCorner::kPhotosPerPage] = {{640.f, 430.f}, {810.f, 430.f}, {640.f, 305.f},
                                                              {810.f, 305.f}};
// Thumbnails are scaled to this width whatever the size of the photo: one 600 wide gets the scale
// 0.25.
constexpr float kThumbWidth = 150.f;
constexpr float kPagerY = 218.f;

SettingsStore& settings() { return Engine::get().service<SettingsStore>(); }

// Row 0 lies at 479 and row 4 at 479 - 4 * 94 = 103.
float rowY(int row) { return kRowTop - kRowStep * static_cast<float>(row); }

void showToggle(Sprite* toggle, bool on) {
    if (toggle) toggle->setTexture(on ? kToggleOn : kToggleOff);
}
}  // namespace

GrownUpsCorner::GrownUpsCorner(Host host) : host_(std::move(host)) { setName("GrownUpsCorner"); }

GrownUpsCorner::~GrownUpsCorner() = default;

std::unique_ptr<GrownUpsCorner> GrownUpsCorner::create(Host host) {
    auto corner = std::make_unique<GrownUpsCorner>(std::move(host));
    if (!corner->init()) return nullptr;
    return corner;
}

bool GrownUpsCorner::init() {
    setGlobalZOrder(kGlobalZ);
    // The press handler is empty because the corner acts on the release of a key.
    input_.listen(
        *this, kKeyPriority, [this](Touch& t) { return onTouchBegan(t); }, [](KeyCode) {},
        [this](KeyCode code) { onKeyReleased(code); });

    buildBoard();
    buildRows();
    buildRightCard();
    // The building comes first: refreshPhotos() uses the grid, the arrows and the page label
    // without a null check.
    refresh();
    showPhotoPage(0);
    return true;
}

void GrownUpsCorner::buildBoard() {
    addPicture(this, "cornerBoard", "grownups/cornerBoard.png", {480.f, 320.f}, -1);
    addText(this, "cornerTitle", "For grown-ups", {354.f, 596.f}, 30.f, corner::kInk, Weight::Bold, Align::Left);
    cross_ = addPicture(this, "cornerCross", "grownups/close.png", {904.f, 594.f}, 2);
}

void GrownUpsCorner::buildRows() {
    struct RowText {
        const char* icon;
        const char* title;
        const char* detail;
    };
    // The order here is tied to the controls below the loop, which are placed by row number: row 0
    // is the sound toggle, row 3 the two interval buttons, row 4 the latch. Moving a row means
    // changing its rowY() index too, and a new row also needs a higher loop bound.
    const RowText rows[] = {
        {"grownups/rowSound.png", "Sound", "The music of the game"},
        {"grownups/rowGames.png", "Our other games", "The big banner and more games"},
        {"grownups/rowSwitch.png", "Switch scanning", "The ring moves on by itself"},
        {"grownups/rowClock.png", "Scan speed", "Seconds between moves"},
        {"grownups/rowLatch.png", "Latch", "One press starts, the next stops"},
    };
    for (int i = 0; i < 5; ++i) {
        const float y = rowY(i);
        const std::string n = std::to_string(i);
        addPicture(this, "cornerRowIcon" + n, rows[i].icon, {kIconX, y});
        addText(this, "cornerRowTitle" + n, rows[i].title, {kTextX, y + 12.f}, 22.f, corner::kInk, Weight::Bold,
                Align::Left);
        addText(this, "cornerRowDetail" + n, rows[i].detail, {kTextX, y - 14.f}, 15.f, corner::kSoftInk,
                Weight::Regular, Align::Left);
    }
    // The on and off pictures given here are only a start; init() calls refresh() after the
    // building, which sets them from the store.
    soundToggle_ = addPicture(this, "cornerSound", kToggleOn, {kControlX, rowY(0)});
    promotionToggle_ = addPicture(this, "cornerPromotion", kToggleOn, {kControlX, rowY(1)});
    scanningToggle_ = addPicture(this, "cornerScanning", kToggleOff, {kControlX, rowY(2)});
    intervalDown_ = addPicture(this, "cornerIntervalDown", "grownups/stepMinus.png", {342.f, rowY(3)});
    intervalValue_ = addText(this, "cornerIntervalValue", "", {400.f, rowY(3)}, 20.f, corner::kInk, Weight::Bold);
    intervalUp_ = addPicture(this, "cornerIntervalUp", "grownups/stepPlus.png", {458.f, rowY(3)});
    latchToggle_ = addPicture(this, "cornerLatch", kToggleOff, {kControlX, rowY(4)});
}

void GrownUpsCorner::buildRightCard() {
    addText(this, "cornerPhotosTitle", "Photos", {556.f, 510.f}, 22.f, corner::kInk, Weight::Bold, Align::Left);
    // The thumbnails get a node of their own, so that refreshPhotos() can empty it without
    // touching the arrows and the label. It stays at the corner's origin, which lets kThumbSlots
    // and touch points share one set of coordinates.
    photoGrid_ = addChild(Node::create(), 1, "cornerPhotoGrid");
    photosBack_ = addPicture(this, "cornerPhotosBack", "grownups/arrowBack.png", {655.f, kPagerY});
    pageLabel_ = addText(this, "cornerPhotosPage", "", {725.f, kPagerY}, 18.f, corner::kSoftInk);
    photosNext_ = addPicture(this, "cornerPhotosNext", "grownups/arrowNext.png", {795.f, kPagerY});
    privacy_ = addButton(this, "cornerPrivacy", "grownups/pillBlue.png", "Privacy policy", {725.f, 150.f});
    forget_ = addButton(this, "cornerForget", "grownups/pillRose.png", "Forget everything", {725.f, 84.f});
}

// The switches and the interval as the store has them now.
void GrownUpsCorner::refresh() {
    SettingsStore& s = settings();
    const SwitchAccess access = SwitchAccess::read(s);
    // With nothing stored yet, sound counts as on.
    showToggle(soundToggle_, s.getBool("soundState", true));
    showToggle(promotionToggle_, promotionOn());
    showToggle(scanningToggle_, access.scanning);
    showToggle(latchToggle_, access.latch);
    if (intervalValue_) intervalValue_->setString(SwitchAccess::intervalText(access.scanInterval) + " s");
}

void GrownUpsCorner::refreshPhotos() {
    // thumbs_ holds plain pointers to children of the grid, so both are emptied together; an entry
    // left behind would point to a removed node.
    photoGrid_->removeAllChildren();
    thumbs_.clear();
    // Rounds up, with at least one page: 0 photos give 1 page, 4 give 1 and 5 give (5 + 3) / 4 =
    // 2.
    const int pages = std::max(1, (static_cast<int>(photos_.size()) + kPhotosPerPage - 1) / kPhotosPerPage);
    // Callers may pass a page outside the range. When the fifth photo is deleted while page 1
    // shows, one page is left and page_ falls back to 0.
    page_ = std::clamp(page_, 0, pages - 1);
    if (photos_.empty()) {
        addText(photoGrid_, "cornerNoPhotos", "No photos yet", {725.f, 386.f}, 20.f, corner::kInk, Weight::Bold);
        addText(photoGrid_, "cornerNoPhotosDetail",
                "The photos a child keeps with the camera's green button show here.", {725.f, 340.f}, 15.f,
                corner::kSoftInk, Weight::Regular, Align::Centre, 330.f);
    }
    for (int slot = 0; slot < kPhotosPerPage; ++slot) {
        // Slot 2 on page 1 is photo 1 * 4 + 2 = 6. The loop ends at the first slot past the list,
        // so a short last page has fewer thumbnails and an empty album has none.
        const std::size_t index = static_cast<std::size_t>(page_ * kPhotosPerPage + slot);
        if (index >= photos_.size()) break;
        Sprite* thumb = addPicture(photoGrid_, "cornerPhoto" + std::to_string(slot), photos_[index].string(),
                                   kThumbSlots[slot]);
        const Size size = thumb->getContentSize();
        // A picture without a width keeps its scale, as the division would be by zero.
        if (size.width > 0.f) thumb->setScale(kThumbWidth / size.width);
        addPicture(photoGrid_, "cornerPhotoFrame" + std::to_string(slot), "grownups/thumbFrame.png",
                   kThumbSlots[slot], 1);
        thumbs_.push_back(thumb);
    }
    const bool paging = pages > 1;
    // The back arrow is hidden on the first page and the next arrow on the last. With a single
    // page both are hidden and the label is empty.
    photosBack_->setVisible(paging && page_ > 0);
    photosNext_->setVisible(paging && page_ < pages - 1);
    pageLabel_->setString(paging ? std::to_string(page_ + 1) + " / " + std::to_string(pages) : "");
}

Offers GrownUpsCorner::offers() const {
    if (closing_) return {};
    // An open panel replaces the corner's own list entirely, so nothing beneath it can be chosen.
    if (const CornerPanel* panel = panel_.get()) return panel->offers();
    Offers out;
    auto add = [&](Node* node, bool closes = false) {
        if (touchable(node)) out.push_back(tapOffer(node, false, closes));
    };
    // The casts give the braced list a single element type; a mix of Sprite* and Node* would not
    // compile.
    for (Node* node : {static_cast<Node*>(soundToggle_), static_cast<Node*>(promotionToggle_),
                       static_cast<Node*>(scanningToggle_), intervalDown_, intervalUp_, static_cast<Node*>(latchToggle_)})
        add(node);
    for (Node* thumb : thumbs_) add(thumb);
    add(photosBack_);
    add(photosNext_);
    add(privacy_);
    add(forget_);
    add(cross_, true);
    return out;
}

bool GrownUpsCorner::onTouchBegan(Touch& touch) {
    // The touch is still claimed while closing, so that it does not fall through to what lies
    // below.
    if (closing_) return true;
    const Vec2 p = convertToNodeSpace(touch.getLocation());
    // Tests one button and pulses it when hit. The chain below stops at the first hit, so one
    // touch sets off one action at most.
    auto pressed = [&](Node* button) {
        if (!hits(button, p)) return false;
        corner::pulse(button);
        return true;
    };
    if (pressed(cross_)) close();
    else if (pressed(soundToggle_)) toggleSound();
    else if (pressed(promotionToggle_)) togglePromotion();
    else if (pressed(scanningToggle_)) toggleScanning();
    else if (pressed(intervalDown_)) changeInterval(-1);
    else if (pressed(intervalUp_)) changeInterval(+1);
    else if (pressed(latchToggle_)) toggleLatch();
    else if (pressed(photosBack_)) showPhotoPage(page_ - 1);
    else if (pressed(photosNext_)) showPhotoPage(page_ + 1);
    else if (pressed(privacy_)) openPrivacy();
    else if (pressed(forget_)) askToForget();
    else {
        // Thumbnails are tried after all the buttons. The position in thumbs_ is the slot on the
        // page, and openPhoto() turns it into an index in photos_.
        for (std::size_t slot = 0; slot < thumbs_.size(); ++slot) {
            // The thumbnails lie in the grid, which sits at the corner's origin.
            if (hits(thumbs_[slot], p)) {
                openPhoto(static_cast<int>(slot));
                break;
            }
        }
    }
    return true;  // nothing below hears a touch while the corner shows
}

void GrownUpsCorner::onKeyReleased(KeyCode code) {
    if (code != KeyCode::Back || closing_) return;
    // One Back closes one layer: the panel if there is one, otherwise the corner.
    if (CornerPanel* panel = panel_.get()) panel->close();
    else close();
}

void GrownUpsCorner::toggleSound() {
    // The menu's own Music, so that its sound button shows the new state too.
    Music& sound = host_.music ? *host_.music : music;
    sound.toggleSound();
    music.playEffect(kClick);
    refresh();
}

void GrownUpsCorner::togglePromotion() {
    // promotionOn() gives the state now in force and its opposite is stored; refresh() asks
    // promotionOn() again for the picture.
    settings().setBool("promotionOn", !promotionOn());
    music.playEffect(kClick);
    refresh();
}

void GrownUpsCorner::toggleScanning() {
    settings().setBool(SwitchAccess::kScanningKey, !SwitchAccess::read(settings()).scanning);
    music.playEffect(kClick);
    refresh();
}

void GrownUpsCorner::changeInterval(int steps) {
    const double now = SwitchAccess::read(settings()).scanInterval;
    // The step is added to the stored value, not to the text on the board. No limit is applied
    // here; refresh() then shows the value as it reads back from the store.
    SwitchAccess::writeInterval(settings(), now + steps * SwitchAccess::kIntervalStep);
    music.playEffect(kClick);
    refresh();
}

void GrownUpsCorner::toggleLatch() {
    settings().setBool(SwitchAccess::kLatchKey, !SwitchAccess::read(settings()).latch);
    music.playEffect(kClick);
    refresh();
}

void GrownUpsCorner::showPhotoPage(int page) {
    // The album is listed again on each call, so photos_ follows deletions. page is taken
    // unchecked because refreshPhotos() clamps it: -1 becomes 0.
    photos_ = PhotoAlbum::list();
    page_ = page;
    refreshPhotos();
}

void GrownUpsCorner::openPhoto(int slot) {
    const std::size_t index = static_cast<std::size_t>(page_ * kPhotosPerPage + slot);
    // Refuses a negative slot and a slot with no photo behind it, such as slot 3 on a page that
    // holds two.
    if (slot < 0 || index >= photos_.size()) return;
    music.playEffect(kClick);
    auto viewer = PhotoViewer::create(photos_[index]);
    // After a deletion the same page is shown again; the photos behind move up by one, and the
    // clamp deals with a last page that has become empty.
    viewer->onDeleted = [this] { showPhotoPage(page_); };
    openPanelNode(std::move(viewer));
}

void GrownUpsCorner::openPrivacy() {
    music.playEffect(kClick);
    openPanelNode(PrivacyPage::create());
}

void GrownUpsCorner::askToForget() {
    music.playEffect(kClick);
    auto dialog = ForgetDialog::create();
    // The dialog only asks; this callback does the work, after the dialog has started to close.
    dialog->onForget = [this] { forget(); };
    openPanelNode(std::move(dialog));
}

void GrownUpsCorner::openPanelNode(std::unique_ptr<CornerPanel> panel) {
    // Only one panel can be open at a time. A second one is dropped here, and its unique_ptr
    // destroys it.
    if (!panel || panel_.get()) return;
    panel_ = addChild(std::move(panel), 10);
}

void GrownUpsCorner::forget() {
    if (closing_) return;
    // Set before anything is deleted, so that neither a second forget() nor a close() can run once
    // the deleting has begun.
    closing_ = true;
    // The result is not used: the game starts again even if something could not be deleted, and
    // the failure is in the log.
    forgetEverything();
    // As on a first run: the splash, then the main menu with its cookie notice.
    Engine::get().events().removeAllEventListeners();
    music.stopAllEffect();
    music.runScene(Splash::createScene());
}

void GrownUpsCorner::close() {
    // forget() sets the same flag, so after either of the two the other does nothing.
    if (closing_) return;
    closing_ = true;
    music.playEffect(kClick);
    removeFromParent();
    if (auto closed = std::move(host_.closed)) closed();
}

}  // namespace game
