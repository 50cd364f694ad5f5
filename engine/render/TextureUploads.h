#pragma once
// A picture's copies on the renderers that drew it. Held in Texture's renderer handle; a
// renderer that has gone away has freed its copies itself, so only live ones are freed here.

#include <vector>

#include "engine/base/Handle.h"

struct SDL_Texture;

namespace engine {

class SdlRenderer;

struct TextureUploads {
    struct Copy {
        Handle<SdlRenderer> owner;  // null once the renderer has gone
        SDL_Texture* texture;      // nullptr: the upload failed (not tried again)
    };
    std::vector<Copy> copies;

    static void release(void* handle);
};

}  // namespace engine
