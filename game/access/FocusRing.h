#pragma once
// The focus ring of the ways of playing without a finger: a big soft ring around the thing
// it shows and an arrow bobbing next to it, pointing at it, drawn above everything of the
// running scene, overlays included. The ring leaves the thing itself free; the arrow stays
// on the screen and keeps off the other things the child may act on (where there is no room
// for it, the ring shows alone).

#include <optional>
#include <vector>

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
    // is not there yet (a new scene has come). The arrow keeps off `keepClear` (design-space
    // boxes) where the screen leaves it room.
    void show(engine::Node* scene, const engine::Node* thing, const std::vector<engine::Rect>& keepClear = {});
    void hide();
    bool shown() const;

    // Design-space box of a node (its bounding box through its parent).
    static engine::Rect screenBox(const engine::Node* node);

    // Where the arrow goes for a thing with design-space box `box`: its tip, the way it points
    // (its rotation in degrees: 0 down, 180 up, 90 left, -90 right) and the box it covers.
    // Above the thing, else beside it, else below, wholly on the screen and off `keepClear`;
    // nowhere (no arrow) when every side is taken.
    struct ArrowPlace {
        engine::Vec2 tip;
        float rotation = 0.f;
        engine::Rect covers;
    };
    static std::optional<ArrowPlace> placeArrow(engine::Rect box, const std::vector<engine::Rect>& keepClear);

private:
    void make(engine::Node* scene);

    engine::Handle<engine::Node> scene_;
    engine::Handle<engine::Sprite> ring_;
    engine::Handle<engine::Sprite> arrow_;
    const engine::Node* last_ = nullptr;  // what it showed last, and where
    engine::Rect lastBox_;
};

}  // namespace game
