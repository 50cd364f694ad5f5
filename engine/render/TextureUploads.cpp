#include "engine/render/TextureUploads.h"

#include <SDL2/SDL.h>

namespace engine {

void TextureUploads::release(void* handle) {
    auto* uploads = static_cast<TextureUploads*>(handle);
    for (const Copy& c : uploads->copies)
        if (c.texture && c.owner) SDL_DestroyTexture(c.texture);
    delete uploads;
}

}  // namespace engine
