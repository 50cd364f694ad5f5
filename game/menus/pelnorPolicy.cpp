/*
 * Shows the privacy page, or a shipped copy of it, in a panel with a cross that closes it. The
 * caller creates the panel, adds it to its layer and then calls showpolicyBg(), which builds the
 * sprites and the web view. A touch on the cross runs close(), which hides the panel and sets
 * "privacyload" to true; that settings key is how the opener learns that the panel is done. The
 * same key, if already true when the panel is built, leaves the web view out.
 */
#include "game/menus/pelnorPolicy.h"
#include "game/frame/NodeLookup.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/files/FileUtils.h"
#include "engine/net/HtmlText.h"
#include "engine/net/HttpClient.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AppConfig.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/WebView.h"

namespace game {

using namespace engine;

namespace {
constexpr const char* kShippedPolicy = "privecypolicy/privacy-mobile.html";
constexpr const char* kShippedTitle = "Privacy policy";

SettingsStore& settings() { return Engine::get().service<SettingsStore>(); }

// Falls back to the default AppConfig value when no service is registered. The result can be
// empty, which showpolicyBg() treats as having no page to load.
std::string privacyPageUrl() {
    if (auto* config = Engine::get().findService<AppConfig>()) return config->privacyUrl;
    return AppConfig{}.privacyUrl;
}

// The policy shipped with the game, as plain text: what a parent reads when the page cannot
// be fetched. "" when the copy is missing (the view then says it is offline).
std::string shippedPolicy() {
    auto html = Engine::get().files().readText(kShippedPolicy);
    if (!html) {
        logWarning("privacy: no shipped copy %s", kShippedPolicy);
        return {};
    }
    return htmlToText(*html);
}
}  // namespace

pelnorPolicy::pelnorPolicy() = default;
pelnorPolicy::~pelnorPolicy() = default;

// Returns the panel without its sprites; those come with showpolicyBg(). Ownership passes to the
// caller.
std::unique_ptr<pelnorPolicy> pelnorPolicy::createpelnorPolicy(Menu* menu, Layer* hostLayer) {
    auto panel = std::make_unique<pelnorPolicy>();
    if (!panel->init(menu, hostLayer)) return nullptr;
    return panel;
}

bool pelnorPolicy::init(Menu* menu, Layer* hostLayer) {
    setName("pelnorPolicy");
    hostLayer_ = hostLayer;
    if (menu) {
        menu->setEnabled(false);
        menu->setVisible(false);
    }
    auto listener = std::make_unique<EventListenerTouchOneByOne>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](Touch& touch) { return onTouchBegan(touch); };
    // Bound to this node in the scene graph, so the listener's use of this is tied to the panel's
    // own life.
    Engine::get().events().addEventListenerWithSceneGraphPriority(std::move(listener), this);
    return true;
}

void pelnorPolicy::showpolicyBg() {
    auto back = Sprite::create("privecypolicy/backPenal.png");
    back->setPosition(480.f, 320.f);
    backPanel_ = addChild(std::move(back), 4, "backPenal");

    auto white = Sprite::create("privecypolicy/white.png");
    white->setPosition(480.f, 320.f);
    // White and the web view share z 0, so the order of adding decides: white goes first and lies
    // behind the page. The back panel at 4 and the cross at 8 are drawn over both.
    white_ = addChild(std::move(white), 0, "white");

    if (!settings().getBool("privacyload", false)) {
        // The view fetches the page itself and shows the shipped copy when it cannot. A game
        // with no page to fetch (no server set up) shows the copy under a plain title.
        auto view = WebView::create();
        const std::string url = privacyPageUrl();
        if (url.empty()) {
            view->showText(kShippedTitle, shippedPolicy());
        } else {
            // The copy is handed over before loading starts, so the view already has it if the
            // fetch fails or setOffline() is called below.
            view->setOfflineText(shippedPolicy());
            view->loadUrl(url);
            if (!Engine::get().findService<HttpClient>()) view->setOffline();  // nothing can fetch it
        }
        view->setPosition(475.26f, 304.47f);
        view->setContentSize({800.f, 400.f});
        view->setScalesPageToFit(true);
        webView_ = addChild(std::move(view), 0, "webView");
    }

    auto cross = Sprite::create("privecypolicy/cross.png");
    cross->setPosition(926.2f, 45.63f);
    cross->setScale(0.72f);
    cross_ = addChild(std::move(cross), 8, "cross");
}

// The cross stands for the whole panel: close() hides it, and from then on the panel neither
// covers the menu nor offers anything.
bool pelnorPolicy::covering() const { return touchable(cross_); }

Offers pelnorPolicy::offers() const {
    if (!covering()) return {};
    return {tapOffer(cross_, false, true)};
}

bool pelnorPolicy::onTouchBegan(Touch& touch) {
    const Vec2 p = convertToNodeSpace(touch.getLocation());
    if (!hits(cross_, p)) return false;
    close();
    // The touch that closes the panel is not claimed either, so the main menu hears it as well. It
    // does not react, because menuBusy stays true until its next poll finds the key.
    return false;
}

// The sprites are only hidden, while the web view is taken out of the tree. Its pointer is cleared
// along with that, so getWebView() returns nullptr instead of a removed node.
void pelnorPolicy::close() {
    settings().setBool("privacyload", true);
    backPanel_->setVisible(false);
    if (webView_) {
        webView_->removeFromParent();
        webView_ = nullptr;
    }
    cross_->setVisible(false);
    white_->setVisible(false);
}

}  // namespace game
