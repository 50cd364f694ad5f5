#pragma once
// The pieces the grown-ups' corner is made of: its words (quiet ink on white), named
// pictures, a picture with its words on it (the corner's buttons), and a press pulse. Hit
// tests are the game's one (game/frame/NodeLookup.h).

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace game::corner {

inline constexpr engine::Color4B kInk{92, 75, 62, 255};
inline constexpr engine::Color4B kSoftInk{150, 132, 118, 255};
inline constexpr engine::Color4B kOnColour{255, 255, 255, 255};

enum class Weight { Regular, Bold };
enum class Align { Centre, Left };

engine::Label* addText(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
                       float size, engine::Color4B ink = kInk, Weight weight = Weight::Regular,
                       Align align = Align::Centre, float wrapWidth = 0.f);
engine::Sprite* addPicture(engine::Node* parent, const std::string& name, const std::string& file, engine::Vec2 at,
                           int z = 0);
// A picture with a word centred on it (the word is the picture's child "label").
engine::Sprite* addButton(engine::Node* parent, const std::string& name, const std::string& file,
                          const std::string& word, engine::Vec2 at, float size = 24.f);
// A full-screen darkening behind a panel.
void addDim(engine::Node* parent, std::uint8_t opacity);

// A short press pulse.
void pulse(engine::Node* node);

}  // namespace game::corner
