/*
 * Stages the game's SceneFrame over a plain picture so its overlays can be tried. The layout goes
 * to the base class first; the constructor then builds the frame, a content tree and the controls
 * on that tree, and onEnter adds the ad, the banner and the exit menu.
 */
#include "host/FrameDemo.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Scene.h"
#include "game/app/SearchPaths.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Snapshot.h"

namespace host {

namespace {

game::FrameLayout frameDemoLayout() {
    game::FrameLayout l;
    l.homePosition = {620, 40};
    // Home leads to a fresh copy of this same scene. The lambda puts off building it until the
    // target is asked for; building it here would make each layer create another without end.
    l.homeTarget = [] { return createFrameDemoScene(); };
    l.soundPosition = {700, 40};
    l.moreAppsNode = "apppromotionbtn";
    l.controlOrder = {game::FrameControl::Home, game::FrameControl::MoreApps, game::FrameControl::Camera,
                      game::FrameControl::SnapshotControls};
    l.emitters = {{"particles/DressUpEnd.plist", {480, 30}, 5}};
    l.trailFile = "particles/tinyExp.plist";
    return l;
}

class FrameDemoLayer : public game::SceneFrame {
public:
    FrameDemoLayer() : SceneFrame(frameDemoLayout()) {
        setName("FrameDemo");
        buildFrame();
        auto tree = engine::Node::create();
        tree->setName("frameDemoTree");
        tree->setContentSize({960, 640});
        auto meadow = engine::Sprite::create("menus/mainBg.png");
        meadow->setAnchorPoint({0, 0});
        tree->addChild(std::move(meadow), -1);
        auto more = engine::Sprite::create("ui/btnMoreGames.png");
        // Equals moreAppsNode in the layout, and the node joins the tree before
        // createFrameControls receives it.
        more->setName("apppromotionbtn");
        more->setPosition(880, 130);
        tree->addChild(std::move(more));
        createFrameControls(tree.get());
        createSnapshot({{780, 40}, 1, 1.f, false, {}});
        addChild(std::move(tree), 0);
    }

    void onEnter() override {
        SceneFrame::onEnter();
        // A second entry would load the ad again and add another banner and exit menu.
        if (entered_) return;
        entered_ = true;
        music.loadInterAd(this, nullptr);
        addBigBanner();
        loadBigBanner();
        addExitMenu();
    }

private:
    bool entered_ = false;
};

}  // namespace

std::unique_ptr<engine::Scene> createFrameDemoScene() {
    auto scene = engine::Scene::create();
    scene->addChild(std::make_unique<FrameDemoLayer>());
    return scene;
}

bool FrameDemoApp::applicationDidFinishLaunching() {
    engine::Engine& e = engine::Engine::get();
    // Comes before the scene is created, because the layer's constructor already opens its images
    // by relative name.
    game::appendSearchPaths(e.files());
    e.director().runWithScene(createFrameDemoScene());
    return true;
}

void FrameDemoApp::applicationDidEnterBackground() { engine::Engine::get().director().stopAnimation(); }
void FrameDemoApp::applicationWillEnterForeground() { engine::Engine::get().director().startAnimation(); }

}  // namespace host
