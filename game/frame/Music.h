#pragma once
// The per-scene sound and touch-gate object every scene layer and overlay embeds: the only
// way to the audio service, the on-screen sound button, the scene-touch gate kept in the
// settings store, the scene change, and the node effects (why one object: docs/game.md).

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Scene;
}  // namespace engine

namespace game {

class Music {
public:
    // Mirrors "soundState" (default true) and sets the music volume to match.
    Music();
    virtual ~Music() = default;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    void playbackGroundMusic(const std::string& file);  // looping, only while sound is on
    void setbackGroundMusicVolume(float volume);
    unsigned playEffect(const std::string& file, bool loop = false);  // always plays
    void stopAllEffect();
    // One of `count` numbered voice files, prefix + n + ".mp3" with n drawn from the engine's
    // random source modulo the count (the game's voice reactions and item sounds).
    unsigned playRandomEffect(const std::string& prefix, int count);

    // The sound button at `position` in the target layer's space, in a one-item menu at z 1.
    void addSoundButton(engine::Vec2 position, engine::Node* target);
    void addSoundButton(float x, float y, engine::Node* target) { addSoundButton({x, y}, target); }
    void menuSoundCallback(engine::Node* sender);
    void toggleSound();
    void showSoundBtn();
    void hideSoundBtn();

    // The scene-touch gate ("touchState").
    void enableSceneTouch();
    void disableSceneTouch();
    bool isSceneTouchEnable() const;

    // Every scene change of the game: a 0.5 s fade through black.
    void runScene(std::unique_ptr<engine::Scene> scene);
    void runWithInterScene(std::unique_ptr<engine::Scene> scene);

    // Node effects. Each starts one endless or counted action on the node at once; stopping
    // the node's actions is the only way to end it.
    // Frames "%s%d.png": forward uses indices 1..n-1, reverse n-1..0; repeat is unsigned
    // (callers pass -1 for "for ever").
    void playAnimation(engine::Node* node, int frameCount, const std::string& prefix, float delayPerFrame,
                       unsigned repeat, bool reverse);
    void scaleUpDown(engine::Node* node, float stepTime, float firstScale, float secondScale);
    void shakeNode(engine::Node* node, float dx, float dy, float halfPeriod);

    bool soundOn = true;
    engine::MenuItemImage* soundButton = nullptr;  // owned by the layer's tree
    engine::Menu* soundMenu = nullptr;              // owned by the layer's tree
};

}  // namespace game
