/*
 * Covers a scene with a loading picture, fills a progress bar on it and takes it away again, while
 * an advertisement is requested at once and shown later. Two independent timelines do this: the
 * one on the bar ends by removing the picture, and the one on the host layer shows the
 * advertisement, so it does not depend on the bar still existing. Progress is published to the
 * rest of the game through the "isOnLoading" and "BigBannerload" settings.
 */
#include "game/promotion/loadAd.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressBar.h"
#include "game/promotion/Root.h"

namespace game {

using namespace engine;

namespace {
constexpr int kLoadingZ = 33;
constexpr int kStripZ = 3;
constexpr int kBarZ = 5;
constexpr int kInterstitial = 2;
constexpr double kBarDelay = 1.0;
constexpr double kRemoveDelay = 0.2;
SettingsStore& settings() { return Engine::get().service<SettingsStore>(); }
}  // namespace

loadAd::loadAd() = default;

loadAd::~loadAd() = default;

void loadAd::loadInterAd(Node* layer, Menu* menu) {
    hostLayer = layer;
    hostMenu = menu;
    // With no layer the two pointers are stored and nothing else happens: the menu stays enabled
    // and no advertisement is requested.
    if (!layer) return;

    auto picture = Sprite::create("promotion/Adloading/bg.png");
    picture->setName("loadAd");
    picture->setAnchorPoint({0.f, 0.f});
    picture->setPosition(0.f, 0.f);
    Sprite* shown = layer->addChild(std::move(picture), kLoadingZ);
    loadingPicture = shown;

    settings().setBool("BigBannerload", false);
    if (menu) menu->setEnabled(false);
    Root::getInstance().loadAds(kInterstitial);

    const Size visible = Engine::get().director().getVisibleSize();
    // Half the height less 34 percent of it leaves 16 percent from the bottom: for a height of
    // 640, 320 - 217.6 = 102.4.
    const Vec2 barPosition{visible.width * 0.5f, visible.height * 0.5f - visible.height * 34.f / 100.f};
    settings().setBool("isOnLoading", true);

    auto stripNode = Sprite::create("promotion/Adloading/strip.png");
    stripNode->setName("strip");
    stripNode->setPosition(barPosition);
    strip = shown->addChild(std::move(stripNode), kStripZ);

    auto bar = ProgressBar::create("promotion/Adloading/bar.png");
    bar->setName("bar");
    bar->setPosition(barPosition);
    bar->setPercentage(0.f);
    ProgressBar* barNode = shown->addChild(std::move(bar), kBarZ);
    progressBar = barNode;

    const int useCase = settings().getInt("useCase", 2);
    settings().setInt("load", 1);
    const int load = settings().getInt("load", 5);
    const int show = settings().getInt("show", 1);

    // Any other use case leaves the screen up until the scene is left.
    if (useCase != 1 && useCase != 2) return;

    barNode->runAction(Sequence::create(
        DelayTime::create(kBarDelay), ProgressTo::create(std::max(load, 0), 100.f),
        CallFunc::create([] { settings().setBool("isOnLoading", false); }),
        DelayTime::create(kRemoveDelay), CallFunc::create([self = Handle<loadAd>(this), shown, menu = Handle<Menu>(menu)] {
            // The action runs on the bar, a child of the picture, so the picture still exists
            // here. The menu and this object may not, hence their handles. After the removal the
            // pointer is used for comparison alone.
            shown->removeFromParent();
            if (menu) menu->setEnabled(true);
            settings().setBool("BigBannerload", true);
            if (loadAd* owner = self.get()) owner->screenRemoved(shown);
        })));
    // The clamp keeps the delay from going negative: "show" 1 gives 2 s, and -1 or less gives 0 s.
    layer->runAction(Sequence::create(DelayTime::create(std::max(show, -1) + 1.0),
                                      CallFunc::create([] { Root::getInstance().showAds(kInterstitial); })));
}

void loadAd::screenRemoved(Sprite* picture) {
    if (loadingPicture != picture) return;  // a later loading screen is up
    loadingPicture = nullptr;
    strip = nullptr;
    progressBar = nullptr;
}

}  // namespace game
