#include "game/app/GameApp.h"

#include "game/access/Access.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/RegisterSceneTargets.h"
#include "game/app/SearchPaths.h"
#include "game/menus/Splash.h"
#include "game/promotion/Promotion.h"

namespace game {

using namespace engine;

bool GameApp::applicationDidFinishLaunching() {
    Engine& engine = Engine::get();
    Director& director = engine.director();
    registerSceneTargets();
    // Tap to carry, the keyboard, switches and game controllers, from the first scene on.
    if (!engine.findService<Access>()) Access::install(engine);

    // The engine always has its view (a window, or the offscreen one of a headless run).
    log("GameApp : using the engine's view");
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    // The design area is the engine's own: 960 x 640, stretched to the output (exact fit).
    static_assert(Director::kDesignSize.width == 960.f && Director::kDesignSize.height == 640.f);
    appendSearchPaths(engine.files());

    // Built before the resets: building it writes settings of its own and closes the gate.
    auto splash = Splash::createScene();

    SettingsStore& settings = engine.service<SettingsStore>();
    for (const char* key : {"downloadBigBanner", "downloadmoreapps", "dDone", "exitVisible"})
        settings.setBool(key, false);

    Promotion::instance().callforMoreApps();
    Promotion::instance().callForLinks();

    director.runWithScene(std::move(splash));
    return true;
}

void GameApp::applicationDidEnterBackground() { Engine::get().director().stopAnimation(); }

void GameApp::applicationWillEnterForeground() { Engine::get().director().startAnimation(); }

std::unique_ptr<Application> createGameApp() {
    log("main : creating the GameApp");
    return std::make_unique<GameApp>();
}

}  // namespace game
