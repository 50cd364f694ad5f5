#pragma once
// Lays out and draws text into a picture: white glyphs with straight alpha, so a node tints
// it with its colour when drawing. One design unit is one pixel of the picture.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Texture;

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    std::string fontFile;                       // "" = the default DejaVu font
    float fontSize = 24.f;                      // design units (points at one unit per pixel)
    float width = 0.f;                          // > 0: wrap at this width; 0: one line per paragraph
    TextAlignment alignment = TextAlignment::Left;
};

struct RenderedText {
    std::shared_ptr<Texture> texture;  // null for empty text or a missing font
    Size size;                         // the text's size (0 x 0 when nothing was drawn)
    std::vector<std::string> lines;    // after wrapping
    bool fontFound = false;
};

class TextRenderer {
public:
    // Pictures stay below this height; longer text is cut (with a log line).
    static constexpr int kMaxHeight = 8192;
    static constexpr int kMaxWidth = 8192;

    static RenderedText render(const std::string& text, const TextStyle& style);
};

}  // namespace engine
