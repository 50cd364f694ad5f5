#pragma once
// Which of SDL's renderers a window draws with. A GPU draws fastest; but where the OpenGL
// behind SDL's accelerated renderer is itself a software rasteriser (Mesa's llvmpipe on a
// machine or virtual display without a GPU), it costs many times what SDL's own software
// renderer does, in a dozen threads and tens of megabytes.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererChoice {
    Auto,      // the accelerated renderer where a real GPU draws it, else software
    Gpu,       // the accelerated renderer whatever draws it (software only where none can be made)
    Software,  // SDL's software renderer, no GPU anywhere
};

// "auto", "gpu", "software"; nothing for any other word.
std::optional<RendererChoice> parseRendererChoice(std::string_view word);
const char* rendererChoiceName(RendererChoice choice);

// Whether an OpenGL renderer's name (GL_RENDERER) is a software rasteriser: llvmpipe,
// softpipe, swrast or Mesa's "Software Rasterizer", in any case.
bool isSoftwareRasteriser(std::string_view glRenderer);

// What the window's accelerated renderer turned out to be, when one could be made.
struct AcceleratedRenderer {
    std::string backend;  // SDL's renderer name: "opengl", "opengles2", "direct3d11", ...
    std::string device;   // GL_RENDERER for an OpenGL one, else ""
};

// Whether the window keeps the accelerated renderer it made (`found`; nothing where none
// could be made); otherwise it draws with SDL's software renderer.
bool keepAccelerated(RendererChoice choice, const std::optional<AcceleratedRenderer>& found);

}  // namespace engine
