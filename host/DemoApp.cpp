#include "host/DemoApp.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture.h"

namespace host {

namespace {

constexpr float kLift = 1.2f;
constexpr float kPutDownDelay = 0.1f;
constexpr float kFade = 0.5f;

struct Square {
    const char* name;
    float x, y, size;
    std::uint32_t rgba;
};

constexpr std::array<Square, 4> kSquares{{
    {"red", 240.f, 360.f, 120.f, 0xE8707AFF},
    {"green", 480.f, 360.f, 120.f, 0x7CC68DFF},
    {"blue", 720.f, 360.f, 120.f, 0x7FA7E0FF},
    {"next", 880.f, 80.f, 80.f, 0xF4D35EFF},
}};

class DemoLayer : public engine::Layer {
public:
    DemoLayer() {
        setName("DemoLayer");
        auto sky = engine::Sprite::createWithTexture(engine::Texture::solid(96, 64, 0xCDE8F6FF, "demo:sky"));
        sky->setAnchorPoint({0.f, 0.f});
        sky->setScale(10.f);
        addChild(std::move(sky), -1, "sky");
        for (const Square& sq : kSquares) {
            const int side = static_cast<int>(sq.size);
            auto sprite = engine::Sprite::createWithTexture(
                engine::Texture::solid(side, side, sq.rgba, std::string("demo:") + sq.name));
            sprite->setPosition(sq.x, sq.y);
            squares_.push_back(addChild(std::move(sprite), 0, sq.name));
        }
    }

    void onEnter() override {
        engine::Layer::onEnter();
        if (listening_) return;
        listening_ = true;
        auto& events = engine::Engine::get().events();
        auto touch = std::make_unique<engine::EventListenerTouchOneByOne>();
        touch->onTouchBegan = [this](engine::Touch& t) { return began(t); };
        touch->onTouchMoved = [this](engine::Touch& t) { moved(t); };
        touch->onTouchEnded = [this](engine::Touch&) { released(); };
        touch->onTouchCancelled = [this](engine::Touch&) { released(); };
        events.addEventListenerWithSceneGraphPriority(std::move(touch), this);
        auto keys = std::make_unique<engine::EventListenerKeyboard>();
        keys->onKeyReleased = [](engine::KeyCode code) { engine::log("key %d", static_cast<int>(code)); };
        events.addEventListenerWithSceneGraphPriority(std::move(keys), this);
    }

private:
    engine::Node* squareAt(engine::Vec2 designPoint) const {
        const engine::Vec2 p = convertToNodeSpace(designPoint);
        for (auto it = squares_.rbegin(); it != squares_.rend(); ++it)  // front-most first
            if ((*it)->getBoundingBox().containsPoint(p)) return *it;
        return nullptr;
    }

    bool began(engine::Touch& t) {
        engine::Node* hit = squareAt(t.getLocation());
        if (!hit) return false;
        engine::log("tapped %s", hit->getName().c_str());
        if (hit->getName() == "next") {
            engine::Engine::get().director().replaceScene(DemoApp::createScene(), kFade);
            return true;
        }
        held_ = hit;
        held_->setScale(kLift);
        return true;
    }

    void moved(engine::Touch& t) {
        if (held_) held_->setPosition(held_->getPosition() + t.getDelta());
    }

    void released() {
        engine::Node* square = held_;
        held_ = nullptr;
        if (!square) return;
        // Owned by this layer: the timer goes with it, so the pointer stays valid.
        scheduleOnce([square] { square->setScale(1.f); }, kPutDownDelay);
    }

    std::vector<engine::Node*> squares_;
    engine::Node* held_ = nullptr;
    bool listening_ = false;
};

}  // namespace

std::unique_ptr<engine::Scene> DemoApp::createScene() {
    auto scene = engine::Scene::create();
    scene->addChild(std::make_unique<DemoLayer>());
    return scene;
}

bool DemoApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Engine::get().director();
    director.setDisplayStats(false);
    director.setAnimationInterval(engine::Director::kDefaultInterval);
    director.runWithScene(createScene());
    return true;
}

// As the game does: background and foreground only stop and start the frames.
void DemoApp::applicationDidEnterBackground() { engine::Engine::get().director().stopAnimation(); }

void DemoApp::applicationWillEnterForeground() { engine::Engine::get().director().startAnimation(); }

}  // namespace host
