/*
 * Gives one scene its access to the audio service, two flags kept in the settings store and a few
 * ready-made node actions. The sound flag is copied into soundOn at construction, and toggleSound
 * changes both the copy and the store, so the next scene's object starts in the same state. The
 * touch gate is not copied: it is read from the store at each query, so separate Music objects
 * share one gate. Muting works through the music volume, and effects do not consult soundOn.
 */
#include "game/frame/Music.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace game {

using namespace engine;

namespace {
constexpr float kSceneFade = 0.5f;
SettingsStore& settings() { return Engine::get().service<SettingsStore>(); }
AudioEngine& audio() { return Engine::get().service<AudioEngine>(); }
}  // namespace

Music::Music() : soundOn(settings().getBool("soundState", true)) {
    audio().setBackgroundMusicVolume(soundOn ? 1.f : 0.f);
}

void Music::playbackGroundMusic(const std::string& file) {
    if (soundOn) audio().playBackgroundMusic(file, true);
}

void Music::setbackGroundMusicVolume(float volume) { audio().setBackgroundMusicVolume(volume); }

unsigned Music::playEffect(const std::string& file, bool loop) {
    return audio().playEffect(file, loop, 1.f, 0.f, 1.f);
}

unsigned Music::playRandomEffect(const std::string& prefix, int count) {
    // The draw runs from 0 to count - 1, so files are numbered from zero: prefix "a" with count 3
    // gives a0.mp3, a1.mp3 or a2.mp3.
    int n = engine::Engine::get().random().below(count);
    return playEffect(prefix + std::to_string(n) + ".mp3");
}

void Music::stopAllEffect() { audio().stopAllEffects(); }

void Music::addSoundButton(Vec2 position, Node* target) {
    const std::string image = soundOn ? "soundOn.png" : "soundOff.png";
    // The callback keeps a raw this, so the button must not be clickable once this Music object is
    // gone.
    auto item = MenuItemImage::create(image, image, [this](Node* sender) { menuSoundCallback(sender); });
    item->setPosition(position);
    // Taken before the move into the menu, after which item is empty.
    soundButton = item.get();
    auto menu = Menu::createWithItem(std::move(item));
    menu->setPosition(0, 0);
    soundMenu = target->addChild(std::move(menu), 1);
}

void Music::menuSoundCallback(Node* sender) {
    if (soundButton && sender == soundButton) toggleSound();
}

void Music::toggleSound() {
    const bool gateOpen = isSceneTouchEnable();
    if (soundButton) {
        soundButton->runAction(Sequence::create(EaseCubicActionInOut::create(ScaleTo::create(0.2, 0.8f)),
                                                EaseCubicActionInOut::create(ScaleTo::create(0.2, 1.0f))));
    }
    // The bounce above runs even while the gate is closed; the flag, volume and image change only
    // when it is open.
    if (!gateOpen) return;
    std::string image;
    if (soundOn) {
        settings().setBool("soundState", false);
        soundOn = false;
        setbackGroundMusicVolume(0.f);
        image = "soundOff.png";
    } else {
        settings().setBool("soundState", true);
        soundOn = true;
        setbackGroundMusicVolume(1.f);
        // A track requested while sound was off was not started, so raising the volume alone could
        // leave silence. soundOn has to be true before this call, or playbackGroundMusic does
        // nothing.
        playbackGroundMusic("bg.mp3");
        image = "soundOn.png";
    }
    if (soundButton) soundButton->setImage(Sprite::create(image));
}

void Music::showSoundBtn() {
    if (!soundMenu) return;
    soundMenu->setVisible(true);
    soundMenu->setEnabled(true);
}

void Music::hideSoundBtn() {
    if (!soundMenu) return;
    soundMenu->setVisible(false);
    soundMenu->setEnabled(false);
}

void Music::enableSceneTouch() { settings().setBool("touchState", true); }
// The closed gate outlives this object because it sits in the store: the next scene finds it
// closed until something calls enableSceneTouch. A store without the key counts as open.
void Music::disableSceneTouch() { settings().setBool("touchState", false); }
bool Music::isSceneTouchEnable() const { return settings().getBool("touchState", true); }

void Music::runScene(std::unique_ptr<Scene> scene) {
    Engine::get().director().replaceScene(std::move(scene), kSceneFade);
}

void Music::runWithInterScene(std::unique_ptr<Scene> scene) { runScene(std::move(scene)); }

void Music::playAnimation(Node* node, int frameCount, const std::string& prefix, float delayPerFrame,
                          unsigned repeat, bool reverse) {
    if (!node) return;
    Animation animation = Animation::create({}, delayPerFrame, 1);
    char name[512];
    auto add = [&](int i) {
        std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), i);
        animation.addSpriteFrameWithFile(name);
    };
    // With frameCount 5, forward adds frames 1, 2, 3, 4 and reverse adds 4, 3, 2, 1, 0, so frame 0
    // appears only in reverse.
    if (reverse) {
        for (int i = frameCount - 1; i >= 0; --i) add(i);
    } else {
        for (int i = 1; i < frameCount; ++i) add(i);
    }
    node->runAction(Repeat::create(Animate::create(std::move(animation)), repeat));
}

void Music::scaleUpDown(Node* node, float stepTime, float firstScale, float secondScale) {
    if (!node) return;
    // One cycle takes four steps: with stepTime 0.4 it lasts 1.6 s. The bounce easing wraps the
    // whole cycle, pauses included, rather than the two scalings separately.
    auto cycle = Sequence::create(DelayTime::create(stepTime), ScaleTo::create(stepTime, firstScale),
                                  DelayTime::create(stepTime), ScaleTo::create(stepTime, secondScale));
    node->runAction(RepeatForever::create(EaseBounceInOut::create(std::move(cycle))));
}

void Music::shakeNode(Node* node, float dx, float dy, float halfPeriod) {
    if (!node) return;
    // The two moves cancel out, so the node is back at its start after twice halfPeriod. Stopping
    // its actions in between leaves it displaced.
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(halfPeriod, {dx, dy}), MoveBy::create(halfPeriod, {-dx, -dy}))));
}

}  // namespace game
