/*
 * Turns a font name and point size into an open SDL2_ttf font, kept until the library is
 * destroyed. A request is answered from the map when the same name and clamped size were asked for
 * before; otherwise the name is resolved to a path and opened. Failures are stored as null entries
 * too, so they are not tried again.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
// A bare file name: no folders, so it cannot point outside the font folders.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}
// Font names come from scene files too: none may climb out of the folders it is looked up in.
bool climbsOut(const std::string& name) {
    // Whole path parts are compared: "a/../b.ttf" is refused, while "a..b.ttf" passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return true;
    return false;
}

}  // namespace

FontLibrary::FontLibrary() {
    // Reference-counted by SDL2_ttf; needs no display.
    initialised_ = TTF_Init() == 0;
    if (!initialised_) logWarning("font: cannot start the font renderer: %s", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL2_ttf is still running, hence before TTF_Quit; null entries
    // are remembered failures.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

FontLibrary& FontLibrary::instance() { return Engine::get().singleton<FontLibrary>(); }

std::string FontLibrary::resolve(const std::string& file) const {
    const std::string name = file.empty() ? kDefaultFont : file;
    if (climbsOut(name)) return "";
    if (Engine* e = Engine::current()) {
        std::string path = e->files().fullPathForFilename(name);
        if (!path.empty()) return path;
        if (isPlainName(name)) {
            path = e->files().fullPathForFilename("fonts/" + name);
            if (!path.empty()) return path;
        }
    }
    // Without a current engine this is the only place looked in. A name with a folder, such as
    // "ui/a.ttf", never gets here.
    if (isPlainName(name)) {
        std::error_code ec;
        const std::string system = std::string(kSystemFontDir) + name;
        if (std::filesystem::is_regular_file(system, ec)) return system;
    }
    return "";
}

TTF_Font* FontLibrary::font(const std::string& file, int pointSize) {
    pointSize = std::clamp(pointSize, 1, 512);
    // The key holds the name as given, so "" and the default font's own name are separate entries.
    const auto key = std::make_pair(file, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (initialised_) {
        const std::string path = resolve(file);
        if (!path.empty()) font = TTF_OpenFont(path.c_str(), pointSize);
        // Reported by name alone: a second size of a bad font is tried but logs nothing.
        if (!font && reported_.insert(file).second)
            logWarning("font: cannot open %s: %s", file.empty() ? kDefaultFont : file.c_str(),
                path.empty() ? "not found" : TTF_GetError());
    }
    fonts_[key] = font;
    return font;
}

}  // namespace engine
