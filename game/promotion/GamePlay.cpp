/*
 * Runs an overlay whose pictures open links and whose two pages are two animations of one scene
 * file. init collects the child nodes, puts stored pictures on them and registers handlers that
 * claim touches for as long as open is true. The cross clears open, which also empties offers,
 * then brings the banner ad back and lets the scene-touch gate open after a delay. With promotion
 * off init stops early: open is false, overlayRoot stays null and no listener is registered.
 */
#include "game/promotion/GamePlay.h"
#include "game/frame/NodeLookup.h"

#include "game/frame/LayerFactory.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/storage/SettingsStore.h"
#include "game/promotion/OverlaySupport.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/Root.h"

namespace game {

using namespace engine;

namespace {
constexpr int kBannerAd = 1;
// Time between closing and the opening of the scene-touch gate, the same whether the cross closed
// the overlay or promotion was off.
constexpr double kGateDelay = 0.5;

}  // namespace

GamePlay::GamePlay() { setName("GamePlay"); }

std::unique_ptr<GamePlay> GamePlay::scene(int, int) { return create(); }

std::unique_ptr<GamePlay> GamePlay::create() { return createLayer<GamePlay>(); }

std::unique_ptr<Scene> GamePlay::createScene() { return createSceneWith<GamePlay>(); }

bool GamePlay::init() {
    Promotion::instance().callforMoreApps();
    SettingsStore& settings = promoSettings();
    if (!promotionOn()) {
        // Nothing to show: closed at once, as its cross would close it.
        open = false;
        settings.setBool("MoreAppClick", true);
        runAction(Sequence::create(DelayTime::create(kGateDelay), CallFunc::create([this] { music.enableSceneTouch(); })));
        return true;
    }
    // Stays true while the overlay is open; the cross sets it back to false.
    settings.setBool("hidetestbaanner", true);
    Root::getInstance().hideAds(kBannerAd);

    auto root = SceneReader::load(kFile);
    root->setPosition(480.f, 320.f);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setGlobalZOrder(3);
    overlayRoot = addChild(std::move(root), 0);
    runFileTimeline(overlayRoot, kFile);
    playOnce(overlayRoot, "showScreen");

    closeButton = overlayRoot->getChildByName("crossbtn");
    nextButton = overlayRoot->getChildByName("nextbtn");
    backButton = overlayRoot->getChildByName("backbtn");
    // One index ties a game together: for 3 the node is exitAd_3, the picture path is under
    // ImagePathmoregameName3.jpg and the link under moregamelinkget3. kPictures has to stay in
    // step with Promotion::kMoreAppsPictures, which limits the keys written.
    for (int i = 0; i < kPictures; ++i) pictures[i] = overlayRoot->getChildByName("exitAd_" + std::to_string(i));

    appsReady = settings.getBool("downloadmoreapps", false);
    if (appsReady) {
        for (int i = 0; i < kPictures; ++i) {
            const std::string file = settings.getString("ImagePathmoregameName" + std::to_string(i) + ".jpg", "");
            auto* sprite = dynamic_cast<Sprite*>(pictures[i]);
            // A node that is not a sprite, or has no stored path, keeps the look the scene file
            // gave it.
            if (sprite && !file.empty()) sprite->setTexture(file);
        }
    }

    listenWhileOpen(
        this, [this] { return open; }, [this](const Touch& t) { onTouchBegan(t); },
        [this](const Touch& t) { onTouchMovedOrEnded(t); });
    return true;
}

Offers GamePlay::offers() const {
    if (!open) return {};
    Offers out;
    if (appsReady)
        for (Node* picture : pictures)
            if (touchable(picture)) out.push_back(tapOffer(picture, true));
    // Next and back do not depend on appsReady, as paging needs nothing from the feed.
    for (Node* button : {nextButton, backButton})
        if (touchable(button)) out.push_back(tapOffer(button));
    if (touchable(closeButton)) out.push_back(tapOffer(closeButton, false, true));
    return out;
}

void GamePlay::onTouchBegan(const Touch& touch) {
    lastTouch = overlayRoot->convertToNodeSpace(touch.getLocation());
    if (!open) return;  // closed, it is only a picture left behind
    log("check internet : %d", appsReady ? 1 : 0);
    SettingsStore& settings = promoSettings();

    if (hits(closeButton, lastTouch)) {
        // listenWhileOpen read open before calling this handler, so the closing touch is still
        // kept from the scene below.
        open = false;
        settings.setBool("MoreAppClick", true);
        Root::getInstance().loadAds(kBannerAd);
        Root::getInstance().showAds(kBannerAd);
        settings.setBool("hidetestbaanner", false);
        runAction(Sequence::create(DelayTime::create(kGateDelay), CallFunc::create([this] { music.enableSceneTouch(); })));
        playOnce(overlayRoot, "Empty");
    }
    // Paging is only an animation on the same root; going back replays the one init opened with.
    if (hits(nextButton, lastTouch)) playOnce(overlayRoot, "nextScreen");
    if (hits(backButton, lastTouch)) playOnce(overlayRoot, "showScreen");
    for (int i = 0; i < kPictures; ++i) {
        if (!hits(pictures[i], lastTouch) || !appsReady) continue;
        // Read at the tap, not in init. A game the feed gave no link has an empty one here.
        const std::string link = settings.getString("moregamelinkget" + std::to_string(i), "");
        if (!link.empty()) openFeedLink(link);
    }
}

void GamePlay::onTouchMovedOrEnded(const Touch& touch) {
    lastTouch = overlayRoot->convertToNodeSpace(touch.getLocation());
}

}  // namespace game
