#pragma once
// Pictures stretched (and tinted) ahead of drawing, for SDL's software renderer. It blends
// a picture fast only at its own size; a stretched one it blends or tints on a slow path per
// pixel, and one that the output cuts it stretches whole first. A prepared copy holds only
// the part that shows, so the renderer blends it at its own size.
// Copies not asked for during a frame are freed at its end.

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/QuadShapes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PreparedCopies {
public:
    struct Request {
        SDL_Texture* source;  // a streaming texture of the software renderer
        std::uint64_t serial; // the upload's serial: a texture made at a freed one's address differs
        bool opaque;          // no see-through pixel: the copy needs no alpha
        TexelRect src;        // the part of the picture drawn
        int width, height;    // the size it is drawn at, in output pixels
        TexelRect window;     // the part that shows, relative to the drawn rectangle
        Color3B tint;
        constexpr bool operator==(const Request&) const = default;
    };

    explicit PreparedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PreparedCopies();
    PreparedCopies(const PreparedCopies&) = delete;
    PreparedCopies& operator=(const PreparedCopies&) = delete;

    // The window of the picture part stretched by nearest texel (as SDL samples) and multiplied
    // by the tint; nullptr when SDL cannot make one.
    SDL_Texture* get(const Request& request);
    // Frees the copies not asked for since the last call.
    void endFrame();
    std::size_t size() const { return copies_.size(); }

private:
    struct Copy {
        Request request;
        SDL_Texture* texture;
        bool used;
    };
    SDL_Texture* make(const Request& request);

    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
    std::vector<int> columns_;  // scratch: the source column of each copied column
};

}  // namespace engine
