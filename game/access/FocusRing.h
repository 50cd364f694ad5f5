#pragma once
// The focus ring of the ways of playing without a finger: a big soft ring around the thing
// it shows and an arrow bobbing above it (below it near the top of the screen), drawn above
// everything of the running scene, overlays included; the ring leaves the thing itself free.

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

class FocusRing {
public:
    // Around `thing` (in the running scene `scene`); the ring is made in that scene when it
    // is not there yet (a new scene has come).
    void show(engine::Node* scene, const engine::Node* thing);
    void hide();
    bool shown() const;

    // Design-space box of a node (its bounding box through its parent).
    static engine::Rect screenBox(const engine::Node* node);

private:
    void make(engine::Node* scene);

    engine::Handle<engine::Node> scene_;
    engine::Handle<engine::Sprite> ring_;
    engine::Handle<engine::Sprite> arrow_;
    const engine::Node* last_ = nullptr;  // what it showed last, and where
    engine::Rect lastBox_;
};

}  // namespace game
