/*
 * Shows one photo fitted into a frame, with two buttons. A tap on Delete removes the file through
 * PhotoAlbum and tells the owner through onDeleted; both buttons end in close().
 */
#include "game/grownups/PhotoViewer.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "game/frame/NodeLookup.h"
#include "game/grownups/CornerWidgets.h"
#include "game/grownups/PhotoAlbum.h"

namespace game {

using namespace engine;

namespace {
constexpr Vec2 kPhotoAt{480.f, 356.f};
constexpr Size kPhotoBox{576.f, 384.f};  // inside the frame's white edge
}  // namespace

PhotoViewer::PhotoViewer(std::filesystem::path photo) : photo_(std::move(photo)) { setName("PhotoViewer"); }

std::unique_ptr<PhotoViewer> PhotoViewer::create(std::filesystem::path photo) {
    auto viewer = std::make_unique<PhotoViewer>(std::move(photo));
    if (!viewer->init()) return nullptr;
    return viewer;
}

bool PhotoViewer::init() {
    initPanel();
    picture_ = corner::addPicture(this, "photo", photo_.string(), kPhotoAt);
    // The smaller ratio keeps the whole photo inside the box in its own proportions: 1920 x 1080
    // gives 0.3 and about 0.36, so it is shown at 0.3 as 576 x 324. Small photos are enlarged in
    // the same way. A picture without a size is left unscaled, which avoids dividing by zero.
    const Size size = picture_->getContentSize();
    if (size.width > 0.f && size.height > 0.f)
        picture_->setScale(std::min(kPhotoBox.width / size.width, kPhotoBox.height / size.height));
    corner::addPicture(this, "photoFrame", "grownups/photoFrame.png", kPhotoAt, 1);
    delete_ = corner::addButton(this, "photoDelete", "grownups/pillRoseSmall.png", "Delete", {372.f, 92.f});
    back_ = corner::addButton(this, "photoClose", "grownups/pillSage.png", "Back", {588.f, 92.f});
    return true;
}

Offers PhotoViewer::offers() const {
    if (isClosing()) return {};
    Offers out;
    // Back comes before Delete, so the first offer is the one that changes nothing.
    if (touchable(back_)) out.push_back(tapOffer(back_, false, true));
    if (touchable(delete_)) out.push_back(tapOffer(delete_));
    return out;
}

void PhotoViewer::tapped(Vec2 point) {
    if (hits(back_, point)) {
        corner::pulse(back_);
        close();
    } else if (hits(delete_, point)) {
        corner::pulse(delete_);
        // onDeleted runs only if the file was really removed, and before close(); the viewer
        // closes after a failure too.
        if (PhotoAlbum::remove(photo_) && onDeleted) onDeleted();
        close();
    }
}

}  // namespace game
