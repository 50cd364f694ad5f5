#pragma once
// The engine's open fonts (SDL2_ttf), by file and point size. A font name is looked up on the
// search paths, then under "fonts/", then among the system's DejaVu fonts. A font that
// cannot be found or opened logs one line per name and gives nullptr. One per engine
// (Engine::singleton); fonts close when the engine goes.

#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "DejaVuSans-Bold.ttf";
    static constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The current engine's library.
    static FontLibrary& instance();

    // "" means the default font. pointSize is clamped to 1..512.
    TTF_Font* font(const std::string& file, int pointSize);
    // Full path of a font file, or "" when none is found.
    std::string resolve(const std::string& file) const;

private:
    bool initialised_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

}  // namespace engine
