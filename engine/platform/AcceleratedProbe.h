#pragma once
// Finds out what SDL's accelerated renderer draws with on this display, in a child process:
// where it turns out to be a software rasteriser, its libraries (LLVM among them: tens of
// megabytes) and its idle threads never load into the game's own process.

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/RendererChoice.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Call before this process starts SDL's video subsystem (the child must not share its
// display connection). `setUp` runs in the child once its video is up, before the renderer
// is made (the OpenGL attributes); false there means no display. Nothing, and the reason in `why`, where no accelerated
// renderer can be made, or the child fails or takes longer than `timeoutMs`.
std::optional<AcceleratedRenderer> probeAcceleratedApart(const std::function<bool()>& setUp, std::string& why,
                                                         int timeoutMs = 10000);

// The same in this process: the renderer made is left in `made` (nullptr where none).
std::optional<AcceleratedRenderer> makeAccelerated(SDL_Window* window, SDL_Renderer*& made,
                                                   std::string& why);

}  // namespace engine
