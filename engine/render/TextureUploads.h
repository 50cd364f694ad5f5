#pragma once
// A picture's copies on the renderers that drew it. Held in Texture's renderer handle; a
// renderer that has gone away has freed its copies itself, so only live ones are freed here.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Handle.h"
#include "engine/render/ShowingParts.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderer;
class Texture;

// What a renderer keeps of a picture it has uploaded.
struct Upload {
    SDL_Texture* texture = nullptr;  // nullptr: none could be made (not tried again)
    bool opaque = false;             // no see-through pixel
    bool uniform = false;            // every pixel is `colour`
    Color4B colour;
    std::uint64_t serial = 0;        // unique to this upload
    std::shared_ptr<const ShowingParts> parts;  // big pictures with wide see-through parts only
};

struct TextureUploads {
    struct Copy {
        Handle<SdlRenderer> owner;  // null once the renderer has gone
        Upload upload;
    };
    std::vector<Copy> copies;

    // The copy `owner` made, or nullptr (copies of renderers gone are dropped on the way).
    const Upload* find(const SdlRenderer* owner);

    static void release(void* handle);
};

// Uploads the picture's pixels to `renderer` in the layout SDL's software blitter has fast
// paths for: ARGB, or RGB without alpha for a picture without see-through pixels. A
// streaming texture can be read back through SDL_LockTexture on the software renderer, and is
// written in place; a static one is filled from `scratch`, reused between calls. Logs a line
// and gives no texture when SDL refuses.
enum class UploadAccess { Static, Streaming };
Upload uploadTexture(SDL_Renderer* renderer, const Texture& texture, UploadAccess access,
                     std::vector<std::uint32_t>& scratch);

}  // namespace engine
