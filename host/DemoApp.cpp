/*
 * Builds the whole scene in the layer's constructor and starts its animation and listeners when
 * the layer enters. A touch passes through began, moved and released, which share held_: began
 * picks an entry of items_ and lifts it, moved drags it, and released lets go and shrinks it a
 * little later. Each tap also runs countTap, which stores the count and moves the bar; a new layer
 * reads that count back, so it carries over to the next scene. Audio and settings are looked up at
 * each use, and when one is missing its part is skipped.
 */
#include "host/DemoApp.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/storage/SettingsStore.h"
#include "engine/textures/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ProgressBar.h"

namespace host {

namespace {

constexpr const char* kMusic = "sounds/bg.mp3";
constexpr const char* kTapSound = "sounds/selection.mp3";
constexpr const char* kFullSound = "sounds/completion.mp3";
constexpr const char* kBurst = "particles/DressUpEnd.plist";
constexpr const char* kFawn = "scenes/MainCh1.csb";
constexpr const char* kTapsKey = "demoTaps";  // the taps of every run so far
constexpr float kLift = 1.2f;
constexpr float kPutDownDelay = 0.1f;
constexpr float kFade = 0.5f;
constexpr int kTapsToFill = 10;
// Both the loaded and the running count stop here, so a stored value outside 0..1000000 is clamped
// and ++taps_ cannot overflow.
constexpr int kMaxTaps = 1000000;
constexpr engine::Color4B kInk{98, 66, 48, 255};

engine::AudioEngine* audio() { return engine::Engine::get().findService<engine::AudioEngine>(); }
engine::SettingsStore* settings() { return engine::Engine::get().findService<engine::SettingsStore>(); }

void playTapSound() {
    if (engine::AudioEngine* a = audio()) a->playEffect(kTapSound);
}

class DemoLayer : public engine::Layer {
public:
    DemoLayer() {
        setName("DemoLayer");
        auto meadow = engine::Sprite::create("menus/mainBg.png");
        meadow->setAnchorPoint({0.f, 0.f});
        addChild(std::move(meadow), -1, "meadow");

        auto title = engine::Label::create("Tap me!", 52.f, engine::FontLibrary::kDefaultBoldFont);
        title->setTextColor(kInk);
        title->setPosition(480.f, 592.f);
        addChild(std::move(title), 1, "title");
        // Has to come before the label and the bar are made, since countText() and barStep() read
        // taps_. Without a store the count starts at 0.
        if (engine::SettingsStore* store = settings()) taps_ = std::clamp(store->getInt(kTapsKey, 0), 0, kMaxTaps);
        auto counter = engine::Label::create(countText(), 28.f);
        counter->setTextColor(kInk);
        counter->setPosition(480.f, 546.f);
        counter_ = addChild(std::move(counter), 1, "counter");

        // Rim, track and bar share one position and shrink by 8 each time (340x34, 332x26,
        // 324x18), which leaves an edge of 4 around each inner one.
        auto rim = engine::Sprite::createWithTexture(engine::Texture::solid(340, 34, 0xD9A77AFF, "demo:rim"));
        rim->setPosition(480.f, 506.f);
        addChild(std::move(rim), 1, "rim");
        auto track = engine::Sprite::createWithTexture(engine::Texture::solid(332, 26, 0xFFF4DCFF, "demo:track"));
        track->setPosition(480.f, 506.f);
        addChild(std::move(track), 1, "track");
        auto bar = engine::ProgressBar::createWithTexture(engine::Texture::solid(324, 18, 0xF28DB2FF, "demo:bar"));
        bar->setPosition(480.f, 506.f);
        // Restores the bar without animation: 23 saved taps give step 3, so 30 percent.
        if (taps_ > 0) bar->setPercentage(100.f * static_cast<float>(barStep()) / kTapsToFill);
        bar_ = addChild(std::move(bar), 2, "bar");

        // The fawn's rig has its origin under its feet and no size of its own: a holder with
        // a size gives it something to touch.
        auto fawn = engine::Node::create();
        // With the anchor at the bottom middle, the touch box at rest spans x 125 to 455 and y 90
        // to 450.
        fawn->setContentSize({330.f, 360.f});
        fawn->setAnchorPoint({0.5f, 0.f});
        fawn->setPosition(290.f, 90.f);
        rig_ = fawn->addChild(engine::SceneReader::load(kFawn), 0);
        rig_->setPosition(170.f, 0.f);
        items_.push_back({addChild(std::move(fawn), 3, "fawn"), 1.f});

        auto house = engine::Sprite::create("selection/house1.png");
        house->setPosition(720.f, 250.f);
        items_.push_back({addChild(std::move(house), 2, "house"), 1.f});

        auto butterfly = engine::Sprite::create("butterfly/1.png");
        butterfly->setScale(1.6f);
        butterfly->setPosition(560.f, 420.f);
        // The 1.6 repeats the setScale above because released() sets the node back to it; a
        // mismatch would change the butterfly's size after its first tap.
        items_.push_back({addChild(std::move(butterfly), 4, "butterfly"), 1.6f});

        auto burst = engine::ParticleSystem::create(kBurst);
        burst->stopSystem();  // bursts only where a tap is
        burst_ = addChild(std::move(burst), 5, "burst");

        auto menu = engine::Menu::create();
        auto next = engine::MenuItemImage::create("ui/btnNext.png", "", [](engine::Node*) {
            engine::log("tapped next");
            playTapSound();
            engine::Engine::get().director().replaceScene(DemoApp::createScene(), kFade);
        });
        next->setPosition(886.f, 74.f);
        menu->addChild(std::move(next), 0, "next");
        auto close = engine::MenuItemImage::create("ui/btnClose.png", "", [](engine::Node*) {
            engine::log("bye");
            engine::Engine::get().director().end();
        });
        close->setPosition(908.f, 588.f);
        menu->addChild(std::move(close), 0, "close");
        addChild(std::move(menu), 10, "menu");
    }

    void onEnter() override {
        engine::Layer::onEnter();
        // Entering again must not add a second breathing action or a second pair of listeners, or
        // one touch would count twice.
        if (listening_) return;
        listening_ = true;
        auto* breathing = static_cast<engine::Timeline*>(rig_->runAction(engine::SceneReader::loadTimeline(kFawn)));
        breathing->play("Breathing", true);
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
    struct Item {
        engine::Node* node;  // a child of this layer
        float scale;         // at rest
    };

    Item* itemAt(engine::Vec2 designPoint) {
        // Touches arrive in design coordinates, while the items' bounding boxes are in the space
        // of their parent, this layer.
        const engine::Vec2 p = convertToNodeSpace(designPoint);
        Item* hit = nullptr;  // the front-most: highest z, then the one added last
        // With the fawn (z 3) dragged over the house (z 2), the house comes later in the list but
        // fails the >= test, so the fawn stays the hit; at equal z the later item wins.
        for (Item& item : items_)
            if (item.node->getBoundingBox().containsPoint(p) &&
                (!hit || item.node->getLocalZOrder() >= hit->node->getLocalZOrder()))
                hit = &item;
        return hit;
    }

    bool began(engine::Touch& t) {
        Item* hit = itemAt(t.getLocation());
        if (!hit) return false;
        engine::log("tapped %s", hit->node->getName().c_str());
        playTapSound();
        burst_->setPosition(convertToNodeSpace(t.getLocation()));
        burst_->resetSystem();
        countTap();
        // Points into items_, which is filled only in the constructor; adding an item later could
        // reallocate the vector and leave this pointer dangling.
        held_ = hit;
        // Computed from the resting scale, not the current one, so quick taps do not compound: the
        // butterfly goes to 1.6 * 1.2 = 1.92 each time.
        held_->node->setScale(hit->scale * kLift);
        return true;
    }

    std::string countText() const { return "Taps: " + std::to_string(taps_); }
    // Tenths of the bar: 1..10 after a tap, so a full bar shows before it starts again.
    int barStep() const { return (taps_ - 1) % kTapsToFill + 1; }

    void countTap() {
        if (taps_ < kMaxTaps) ++taps_;
        counter_->setString(countText());
        if (engine::SettingsStore* store = settings()) store->setInt(kTapsKey, taps_);
        const int step = barStep();
        // A fill still running from the previous tap would go on overwriting the percentage, so it
        // is stopped before a new start value is set.
        bar_->stopAllActions();
        if (step == 1) bar_->setPercentage(0.f);  // full: start again
        if (step == kTapsToFill)
            if (engine::AudioEngine* a = audio()) a->playEffect(kFullSound);
        // Fills from the bar's present value: tap 11 starts at 0 and reaches 10 percent in 0.3 s,
        // while a quick tap 12 goes on from wherever the bar had got.
        bar_->runAction(engine::EaseCubicActionOut::create(
            engine::ProgressTo::create(0.3, 100.f * static_cast<float>(step) / kTapsToFill)));
    }

    void moved(engine::Touch& t) {
        // Adding the movement, instead of jumping to the touch point, keeps the item under the
        // finger where it was gripped.
        if (held_) held_->node->setPosition(held_->node->getPosition() + t.getDelta());
    }

    void released() {
        Item* item = held_;
        // Cleared at once, so dragging stops although the item stays enlarged for another 0.1 s.
        // The timer below works on its own copies of the node and scale, not on held_.
        held_ = nullptr;
        if (!item) return;
        // The item is a child of this layer: the timer goes with it, so the pointer holds.
        engine::Node* node = item->node;
        const float scale = item->scale;
        scheduleOnce([node, scale] { node->setScale(scale); }, kPutDownDelay);
    }

    std::vector<Item> items_;
    Item* held_ = nullptr;
    engine::Node* rig_ = nullptr;
    engine::Label* counter_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    engine::ParticleSystem* burst_ = nullptr;
    int taps_ = 0;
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
    if (engine::AudioEngine* a = audio()) a->playBackgroundMusic(kMusic, true);
    return true;
}

// As the game does: background and foreground stop and start the frames, and the sound.
void DemoApp::applicationDidEnterBackground() {
    engine::Engine::get().director().stopAnimation();
    if (engine::AudioEngine* a = audio()) a->pauseAll();
}

void DemoApp::applicationWillEnterForeground() {
    engine::Engine::get().director().startAnimation();
    if (engine::AudioEngine* a = audio()) a->resumeAll();
}

}  // namespace host
