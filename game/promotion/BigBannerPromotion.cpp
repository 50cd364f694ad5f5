/*
 * Builds a banner layer from a scene file and turns touches on it into two actions: closing it, or
 * opening the promoted game's link. init asks Promotion for the feed, then works from what the
 * settings store already holds, since an answer comes only in a later frame. With promotion off it
 * ends closed, with no scene loaded and no touch listener. closed drives offers and covering, and
 * is set before the scene-touch gate opens.
 */
#include "game/promotion/BigBannerPromotion.h"
#include "game/frame/NodeLookup.h"

#include "game/frame/LayerFactory.h"

#include "engine/actions/Actions.h"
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
// The same ad number is hidden by init and loaded and shown again by the cross.
constexpr int kBannerAd = 1;
// Taken off the y the scene file gives the cross: one placed at 500 ends up at 410.
constexpr float kCrossDrop = 90.f;
constexpr double kGateDelay = 0.5;
}  // namespace

BigBannerPromotion::BigBannerPromotion() { setName("BigBannerPromotion"); }

std::unique_ptr<BigBannerPromotion> BigBannerPromotion::scene(int, int) { return create(); }

std::unique_ptr<BigBannerPromotion> BigBannerPromotion::create() { return createLayer<BigBannerPromotion>(); }

std::unique_ptr<Scene> BigBannerPromotion::createScene() { return createSceneWith<BigBannerPromotion>(); }

bool BigBannerPromotion::init() {
    Root::getInstance().hideAds(kBannerAd);
    Promotion::instance().callForLinks();
    SettingsStore& settings = promoSettings();
    if (!promotionOn()) {
        // Nothing to promote: the banner counts as closed at once, and the scene-touch gate
        // opens as its cross would open it.
        closed = true;
        settings.setBool("BigBannerCross", true);
        runAction(Sequence::create(DelayTime::create(kGateDelay), CallFunc::create([this] { music.enableSceneTouch(); })));
        return true;
    }
    // Cleared before the banner is built, so a true left by an earlier banner cannot pass for this
    // one being closed.
    settings.setBool("BigBannerCross", false);

    auto root = SceneReader::load(kFile);
    root->setPosition(480.f, 320.f);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setGlobalZOrder(3);
    bannerRoot = addChild(std::move(root), 0);
    runFileTimeline(bannerRoot, kFile);
    // playOnce finds the timeline by its tag, so it has to follow runFileTimeline.
    playOnce(bannerRoot, "ShowAdd");

    cross = bannerRoot->getChildByName("cross");
    if (cross) cross->setPosition(cross->getPositionX(), cross->getPositionY() - kCrossDrop);
    picture = bannerRoot->getChildByName("white");

    // Read once: a picture that finishes downloading while the banner is up changes nothing until
    // another banner is made.
    bannerReady = settings.getBool("downloadBigBanner", false);
    if (bannerReady) {
        // Promotion stores the path of the landscape picture under number 1; the portrait one,
        // under 0, is not used here.
        const std::string file = settings.getString("ImagePathgameName1.png", "");
        auto* sprite = dynamic_cast<Sprite*>(picture);
        if (sprite && !file.empty()) sprite->setTexture(file);
    }

    listenToFirstTouch(
        this, [this](const Touch& t) { onTouchBegan(t); }, [this](const Touch& t) { onTouchMovedOrEnded(t); });
    return true;
}

Offers BigBannerPromotion::offers() const {
    if (closed) return {};
    Offers out;
    if (touchable(cross)) out.push_back(tapOffer(cross, false, true));
    if (bannerReady && touchable(picture)) out.push_back(tapOffer(picture, true));
    return out;
}

void BigBannerPromotion::onTouchBegan(const Touch& touch) {
    // The children's bounding boxes are in their parent's space, so the touch is brought into that
    // space before it is compared.
    lastTouch = bannerRoot->convertToNodeSpace(touch.getLocation());
    music.playEffect("sounds/selection.mp3");
    SettingsStore& settings = promoSettings();

    if (cross && cross->isVisible() && cross->getBoundingBox().containsPoint(lastTouch)) {
        closed = true;
        settings.setBool("BigBannerCross", true);
        runAction(Sequence::create(DelayTime::create(kGateDelay), CallFunc::create([this] { music.enableSceneTouch(); })));
        playOnce(bannerRoot, "Empty");
        Root::getInstance().loadAds(kBannerAd);
        Root::getInstance().showAds(kBannerAd);
    }
    if (picture && picture->isVisible() && picture->getBoundingBox().containsPoint(lastTouch) &&
        !settings.getBool("exitVisible", false) && bannerReady) {
        const std::string link = settings.getString("BiggBannerlinkget0", "");
        if (!link.empty()) openFeedLink(link);
    }
}

void BigBannerPromotion::onTouchMovedOrEnded(const Touch& touch) {
    lastTouch = bannerRoot->convertToNodeSpace(touch.getLocation());
}

}  // namespace game
