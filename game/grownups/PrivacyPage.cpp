/*
 * Shows the privacy policy in a web view on a corner panel, with the shipped copy as its offline
 * text. Only the close button reacts to a tap handled here.
 */
#include "game/grownups/PrivacyPage.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/net/HtmlText.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppConfig.h"
#include "engine/ui/WebView.h"
#include "engine/nodes/Sprite.h"
#include "game/frame/NodeLookup.h"
#include "game/grownups/CornerWidgets.h"

namespace game {

using namespace engine;

namespace {
std::string privacyPageUrl() {
    // Without an AppConfig service, the address is the default of a freshly made AppConfig.
    if (auto* config = Engine::get().findService<AppConfig>()) return config->privacyUrl;
    return AppConfig{}.privacyUrl;
}
}  // namespace

PrivacyPage::PrivacyPage() { setName("PrivacyPage"); }

std::unique_ptr<PrivacyPage> PrivacyPage::create() {
    auto page = std::make_unique<PrivacyPage>();
    if (!page->init()) return nullptr;
    return page;
}

bool PrivacyPage::init() {
    initPanel();
    corner::addPicture(this, "privacyBoard", "grownups/privacyBoard.png", {480.f, 322.f});
    corner::addText(this, "privacyTitle", "Privacy policy", {480.f, 576.f}, 28.f, corner::kInk, corner::Weight::Bold);
    close_ = corner::addPicture(this, "privacyClose", "grownups/close.png", {880.f, 576.f}, 2);

    auto view = WebView::create();
    // The offline text is set before loading starts, so it is there whenever the view has to fall
    // back on it. A missing copy is only logged, and the page is still built.
    if (auto html = Engine::get().files().readText(kShippedPolicy)) view->setOfflineText(htmlToText(*html));
    else log("privacy: no shipped copy %s", kShippedPolicy);
    view->loadUrl(privacyPageUrl());
    // Without an HTTP client the view is switched to its offline state at once instead of waiting
    // for a page.
    if (!Engine::get().findService<HttpClient>()) view->setOffline();  // nothing can fetch it
    view->setContentSize({820.f, 470.f});
    view->setPosition(480.f, 300.f);
    view_ = addChild(std::move(view), 1, "privacyView");
    return true;
}

// No offer is made once the panel is closing, so close() isn't offered a second time.
Offers PrivacyPage::offers() const {
    if (isClosing() || !touchable(close_)) return {};
    return {tapOffer(close_, false, true)};
}

void PrivacyPage::tapped(Vec2 point) {
    if (hits(close_, point)) close();
}

}  // namespace game
