/*
 * Shows a looping loading animation while it puts the promotion settings back to their start
 * values, then hands over to the main menu. init does all the preparation and queues one sequence
 * of actions on the layer, which alone drives the rest: it switches the animation and finally
 * calls leave. The scene-touch gate is closed in init and opened in leave, so the two have to stay
 * paired.
 */
#include "game/menus/Splash.h"

#include "game/frame/LayerFactory.h"

#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/storage/SettingsStore.h"
#include "engine/textures/TextureCache.h"
#include "game/reward/SceneTargets.h"

namespace game {

using namespace engine;

namespace {
constexpr int kLoadingZ = 20;
}

Splash::Splash() { setName("Splash"); }

std::unique_ptr<Splash> Splash::create() { return createLayer<Splash>(); }

std::unique_ptr<Scene> Splash::createScene() { return createSceneWith<Splash>(); }

bool Splash::init() {
    Engine::get().textures().removeAllTextures();
    resetPromotionSettings();
    music.disableSceneTouch();

    auto tree = SceneReader::load(kLoadingFile);
    tree->setPosition(0.f, 0.f);
    loadingTree = addChild(std::move(tree), kLoadingZ);
    loadingTimeline = static_cast<Timeline*>(loadingTree->runAction(SceneReader::loadTimeline(kLoadingFile)));

    // The sequence's first step is now; the delays count from the moment of building.
    if (loadingTimeline) loadingTimeline->play("loadingAni", true);
    // Delays in a sequence add up, so the second is the difference: 3.0 s to "Empty", then 0.5 s
    // more to leave at 3.5 s.
    runAction(Sequence::create(DelayTime::create(kEmptyAt), CallFunc::create([this] {
                                   if (loadingTimeline) loadingTimeline->play("Empty", false);
                               }),
                               DelayTime::create(kLeaveAt - kEmptyAt), CallFunc::create([this] { leave(); })));
    return true;
}

void Splash::resetPromotionSettings() {
    SettingsStore& settings = Engine::get().service<SettingsStore>();
    // The value is the four-letter text "NULL", not an empty string, so code reading these keys
    // has to compare against that text.
    for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"})
        settings.setString(key, "NULL");
    settings.setBool("laodingImages", true);
    settings.setBool("downloadAdImageComplete", false);
    settings.setBool("downloadExitImageComplete", false);
    settings.setBool("downloadThumbImageComplete", false);
    settings.setBool("status", false);
}

void Splash::leave() {
    music.enableSceneTouch();
    // Done before the next scene is built, because a menu registers its listeners while it is
    // being built and would lose them if this came afterwards.
    Engine::get().events().removeAllEventListeners();
    if (auto mainMenu = SceneTargets::instance().mainMenu()) music.runScene(mainMenu());
}

}  // namespace game
