/*
 * Builds the question box and turns a tap into a plain close or a close followed by onForget.
 * Nothing is deleted here: the corner that opens the dialog sets onForget after create(), and the
 * deleting happens in that callback. init() has to run first, since offers() and tapped() work on
 * the two buttons it stores.
 */
#include "game/grownups/ForgetDialog.h"

#include "engine/nodes/Sprite.h"
#include "game/frame/NodeLookup.h"
#include "game/grownups/CornerWidgets.h"

namespace game {

using namespace engine;

ForgetDialog::ForgetDialog() { setName("ForgetDialog"); }

std::unique_ptr<ForgetDialog> ForgetDialog::create() {
    auto dialog = std::make_unique<ForgetDialog>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

bool ForgetDialog::init() {
    initPanel();
    corner::addPicture(this, "forgetBoard", "grownups/dialog.png", {480.f, 320.f});
    corner::addText(this, "forgetTitle", "Forget everything?", {480.f, 440.f}, 30.f, corner::kInk,
                    corner::Weight::Bold);
    corner::addText(this, "forgetText",
                    "Every setting, every photo, the downloaded pictures and this computer's game "
                    "id are deleted. The game then starts again as on its first day.",
                    {480.f, 352.f}, 20.f, corner::kSoftInk, corner::Weight::Regular, corner::Align::Centre, 500.f);
    no_ = corner::addButton(this, "forgetNo", "grownups/pillSage.png", "Keep", {366.f, 232.f});
    yes_ = corner::addButton(this, "forgetYes", "grownups/pillRoseSmall.png", "Forget", {594.f, 232.f});
    return true;
}

// "Keep" first: what the ring lands on must not delete anything.
Offers ForgetDialog::offers() const {
    // A dialog on its way out offers nothing, so neither button can be chosen again.
    if (isClosing()) return {};
    Offers out;
    if (touchable(no_)) out.push_back(tapOffer(no_, false, true));
    if (touchable(yes_)) out.push_back(tapOffer(yes_, true));
    return out;
}

void ForgetDialog::tapped(Vec2 point) {
    if (hits(no_, point)) {
        corner::pulse(no_);
        close();
    } else if (hits(yes_, point)) {
        corner::pulse(yes_);
        // The callback moves to a local first, so the call after close() reads no member of the
        // dialog.
        auto forget = std::move(onForget);
        close();
        if (forget) forget();
    }
}

}  // namespace game
