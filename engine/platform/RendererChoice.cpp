/*
 * Turns the renderer setting to and from its word and decides, from the setting and the device
 * name found, whether an accelerated renderer is kept.
 */
#include "engine/platform/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace engine {

// The match is exact and case-sensitive: "GPU" gives nothing.
std::optional<RendererChoice> parseRendererChoice(std::string_view word) {
    if (word == "auto") return RendererChoice::Auto;
    if (word == "gpu") return RendererChoice::Gpu;
    if (word == "software") return RendererChoice::Software;
    return std::nullopt;
}

const char* rendererChoiceName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Gpu: return "gpu";
        case RendererChoice::Software: return "software";
        case RendererChoice::Auto: break;
    }
    return "auto";
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Searched as substrings, since drivers add details around the name; the entries must be lower
    // case to match the lowered copy.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool keepAccelerated(RendererChoice choice, const std::optional<AcceleratedRenderer>& found) {
    if (choice == RendererChoice::Software || !found) return false;
    if (choice == RendererChoice::Gpu) return true;
    // Only Auto gets here, so the device name matters to it alone.
    return !isSoftwareRasteriser(found->device);
}

}  // namespace engine
