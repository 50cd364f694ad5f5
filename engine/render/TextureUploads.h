#pragma once
// A picture's copies on the renderers that drew it. Held in Texture's renderer handle; a
// renderer that has gone away has freed its copies itself, so only live ones are freed here.

#include <memory>
#include <vector>

struct SDL_Texture;

namespace engine {

struct TextureUploads {
    struct Copy {
        std::weak_ptr<int> owner;  // the renderer's life token
        const void* ownerId;
        SDL_Texture* texture;      // nullptr: the upload failed (not tried again)
        bool opaque;               // the picture has no see-through pixel
    };
    std::vector<Copy> copies;

    static void release(void* handle);
};

}  // namespace engine
