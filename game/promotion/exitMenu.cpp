/*
 * Asks the player to confirm quitting and carries out the answer. Back and Backspace switch
 * between show and hide, while a touch on a button either hides the dialog or ends the director.
 * Both paths turn on dialogShown, which show and hide set first and which the key handler, the
 * touch handler and offers read. The scene-touch gate, the backdrop, the host menu and the
 * "exitVisible" setting follow it, the gate and the setting partly through tagged delayed actions
 * on this node.
 */
#include "game/promotion/exitMenu.h"
#include "game/frame/NodeLookup.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "game/promotion/OverlaySupport.h"

namespace game {

using namespace engine;

namespace {
constexpr int kKeyPriority = 3;
constexpr double kGateDelay = 1.5;
constexpr double kExitVisibleDelay = 0.1;
// Delayed steps of a hide; a new show cancels them so they cannot undo it.
constexpr int kGateTag = 0x5e01;
constexpr int kExitVisibleTag = 0x5e02;
constexpr const char* kDialogFile = "exitMenu.csb";
}  // namespace

exitMenu::exitMenu() { setName("exitMenu"); }

exitMenu::~exitMenu() {
    // The listener may already be gone, and there may be no current engine at teardown, so both
    // are tested before the removal.
    if (EventListenerKeyboard* keys = keyListener_.get())
        if (Engine* engine = Engine::current()) engine->events().removeEventListener(keys);
}

std::unique_ptr<exitMenu> exitMenu::createExitMenu(Menu* menu, Node* layer) {
    auto dialog = std::make_unique<exitMenu>();
    if (!dialog->init(menu, layer)) return nullptr;
    return dialog;
}

bool exitMenu::init(Menu* menu, Node* layer) {
    hostLayer = layer;
    hostMenu = menu;
    EventDispatcher& events = Engine::get().events();

    auto touch = std::make_unique<EventListenerTouchOneByOne>();
    touch->swallowTouches = true;
    touch->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    events.addEventListenerWithSceneGraphPriority(std::move(touch), this);

    music.enableSceneTouch();

    auto keys = std::make_unique<EventListenerKeyboard>();
    keys->onKeyReleased = [self = Handle<exitMenu>(this)](KeyCode code) {
        if (exitMenu* dialog = self.get()) dialog->onKeyReleased(code);
    };
    keyListener_ = events.addEventListenerWithFixedPriority(std::move(keys), kKeyPriority);

    auto black = SceneReader::load("Armatures/black.csb");
    black->setPosition(480.f, 320.f);
    black->setAnchorPoint({0.5f, 0.5f});
    black->setGlobalZOrder(2);
    black->setVisible(false);
    backdrop = addChild(std::move(black), 0);

    auto root = SceneReader::load(kDialogFile);
    root->setPosition(480.f, 320.f);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setGlobalZOrder(2);
    dialogRoot = addChild(std::move(root), 0);
    runFileTimeline(dialogRoot, kDialogFile);

    textNode = dialogRoot->getChildByName("text");
    // Without a "text" node both buttons stay null: no touch can answer the dialog then, though
    // the back key still closes it.
    if (textNode) {
        yesButton = textNode->getChildByName("yes");
        noButton = textNode->getChildByName("no");
    }
    return true;
}

Offers exitMenu::offers() const {
    if (!dialogShown) return {};
    Offers out;
    if (touchable(noButton)) out.push_back(tapOffer(noButton, false, true));
    if (touchable(yesButton)) out.push_back(tapOffer(yesButton, true));
    return out;
}

void exitMenu::onKeyReleased(KeyCode code) {
    if (code != KeyCode::Back && code != KeyCode::Backspace) return;
    if (!dialogShown) show();
    else hide(true);
}

bool exitMenu::onTouchBegan(Touch& touch) {
    // Read before the buttons are tested: hide clears dialogShown, yet the touch that closed the
    // dialog must still be claimed.
    const bool covering = dialogShown;
    if (!textNode) return covering;
    const Vec2 point = textNode->convertToNodeSpace(touch.getLocation());
    if (hits(noButton, point)) hide(false);
    if (hits(yesButton, point)) {
        // Yes does not pass through hide, so the setting is cleared here, ahead of the flush;
        // otherwise it would be stored as true.
        promoSettings().setBool("exitVisible", false);
        // The host exits with status 0 once the director has ended; nothing may be lost.
        if (!promoSettings().flush()) log("exitMenu: settings could not all be stored");
        Engine::get().director().end();
    }
    return covering;
}

void exitMenu::show() {
    dialogShown = true;
    // Say no is tapped at 0 s and back is pressed at 1 s: without this the old step would open the
    // gate at 1.5 s, under the open dialog.
    cancelLater(kGateTag);
    cancelLater(kExitVisibleTag);
    music.disableSceneTouch();
    playOnce(dialogRoot, "exitIn");
    if (backdrop) backdrop->setVisible(true);
    promoSettings().setBool("exitVisible", true);
    if (hostMenu) hostMenu->setEnabled(false);
    if (onShown) onShown();
}

void exitMenu::hide(bool exitVisibleAtOnce) {
    dialogShown = false;
    later(kGateDelay, kGateTag, [this] { music.enableSceneTouch(); });
    playOnce(dialogRoot, "exitOut");
    if (backdrop) backdrop->setVisible(false);
    // After the back key the setting is cleared at once; after no it stays true for another 0.1 s.
    // The delayed step is started in both cases.
    if (exitVisibleAtOnce) promoSettings().setBool("exitVisible", false);
    later(kExitVisibleDelay, kExitVisibleTag, [] { promoSettings().setBool("exitVisible", false); });
    if (hostMenu) hostMenu->setEnabled(true);
}

// The tag goes on the whole sequence before it runs, because cancelLater finds pending steps by
// it.
void exitMenu::later(double seconds, int tag, std::function<void()> fn) {
    auto steps = Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn)));
    steps->setTag(tag);
    runAction(std::move(steps));
}

// Loops because hide does not cancel earlier steps, so more than one action can carry the same
// tag.
void exitMenu::cancelLater(int tag) {
    while (getActionByTag(tag)) stopActionByTag(tag);
}

}  // namespace game
