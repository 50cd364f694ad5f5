#pragma once
// The quit-confirmation dialog that the back key (codes 6 and 7) opens and closes. While it
// is shown the scene-touch gate is closed and "exitVisible" is true; no closes it. Yes ends
// the app: the settings are flushed and the director is ended, and the host, which stops
// when the director has ended, exits with status 0. Game code never calls exit() itself, so
// whoever runs the engine (the program, a test) stays in charge of the process.
// Scenes add it at z 30 with global z 10. While shown it covers the scene: it takes every
// touch, so nothing under it is tapped or dragged, and it tells its scene when it opens, so
// a thing being carried can go back where it came from.

#include <functional>
#include "game/toolkit/Offer.h"
#include <memory>

#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/frame/Music.h"

namespace engine {
class EventListenerKeyboard;
class Menu;
struct Touch;
enum class KeyCode : int;
}  // namespace engine

namespace game {

class exitMenu : public engine::Layer, public OfferSource {
public:
    exitMenu();
    ~exitMenu() override;

    // `menu` (may be null) is disabled while the dialog is shown and must outlive it.
    static std::unique_ptr<exitMenu> createExitMenu(engine::Menu* menu, engine::Node* layer);
    bool init(engine::Menu* menu, engine::Node* layer);

    bool isDialogShown() const { return dialogShown; }

    // While shown: "no" (which closes it) first, then "yes" (which ends the game).
    Offers offers() const override;
    bool covering() const override { return dialogShown; }

    void onKeyReleased(engine::KeyCode code);
    bool onTouchBegan(engine::Touch& touch);  // keeps the touch while the dialog is shown

    // Called each time the dialog opens (the scene lets go of what a finger was carrying).
    std::function<void()> onShown;

    Music music;
    engine::Node* hostLayer = nullptr;
    engine::Menu* hostMenu = nullptr;
    engine::Node* backdrop = nullptr;
    engine::Node* dialogRoot = nullptr;
    engine::Node* textNode = nullptr;
    engine::Node* yesButton = nullptr;
    engine::Node* noButton = nullptr;

private:
    void show();
    void hide(bool exitVisibleAtOnce);
    void later(double seconds, int tag, std::function<void()> fn);
    void cancelLater(int tag);

    bool dialogShown = false;
    // The keyboard listener has a fixed priority, so it is not removed with this node; its
    // handler reaches the dialog through a handle, and the destructor removes the listener.
    engine::Handle<engine::EventListenerKeyboard> keyListener_;
};

}  // namespace game
