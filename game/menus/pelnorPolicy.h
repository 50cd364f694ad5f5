#pragma once
// The privacy and cookies panel over the main menu (names: docs/game.md): a framed web view with the maker's
// privacy page and a close cross. Closing it writes "privacyload" true, which the main menu
// polls to know it may react again. The panel never claims a touch, so the menu below hears
// every touch too (and ignores it while it waits).

#include <memory>
#include "game/toolkit/Offer.h"

#include "engine/nodes/Scene.h"
#include "game/frame/Music.h"

namespace engine {
class Menu;
class Sprite;
class WebView;
struct Touch;
}  // namespace engine

namespace game {

class pelnorPolicy : public engine::Layer, public OfferSource {
public:
    pelnorPolicy();
    ~pelnorPolicy() override;

    // An empty panel listening for the cross; `menu` (optional) is disabled and hidden. The
    // caller adds it to its layer (the main menu: z-order 3) and calls showpolicyBg.
    static std::unique_ptr<pelnorPolicy> createpelnorPolicy(engine::Menu* menu, engine::Layer* hostLayer);
    bool init(engine::Menu* menu, engine::Layer* hostLayer);

    // Back panel, white backdrop, the web view with the privacy page (AppConfig::privacyUrl)
    // unless "privacyload" is already true, and the cross. Where the page cannot be fetched
    // the view shows the copy shipped in "privecypolicy/privacy-mobile.html"; where there is
    // no page address (no server set up), it shows that copy under the title "Privacy policy".
    void showpolicyBg();

    engine::WebView* getWebView() const { return webView_; }
    engine::Sprite* getCross() const { return cross_; }
    engine::Layer* getHostLayer() const { return hostLayer_; }

    const char* typeName() const override { return "pelnorPolicy"; }

    // While its cross is shown it covers the menu: the cross closes it.
    Offers offers() const override;
    bool covering() const override;

private:
    bool onTouchBegan(engine::Touch& touch);
    void close();

    Music music_;
    engine::Layer* hostLayer_ = nullptr;  // not owned
    engine::Sprite* backPanel_ = nullptr;
    engine::Sprite* white_ = nullptr;
    engine::Sprite* cross_ = nullptr;
    engine::WebView* webView_ = nullptr;  // child while shown; removed when the panel closes
};

}  // namespace game
