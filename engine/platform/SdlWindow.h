#pragma once
// The desktop window: 960 x 640, resizable, the design area stretched over it exactly.
// The host keeps the loop: it calls pollEvents(), runs the director's frame, then present().
// F11 toggles full screen.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/InputMapper.h"
#include "engine/platform/RendererChoice.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Director;
class InputSink;
class SdlRenderer;

// Asked of the GPU context when the window's renderer is an OpenGL one (ignored otherwise).
struct ContextAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamples = 0;  // 0: no multisampling
};

struct WindowOptions {
    std::string title = "Fawn Care";
    int width = 960;   // window points
    int height = 640;
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Auto;
    ContextAttributes context;
    // An SDL video driver to use ("" = SDL's choice, or $SDL_VIDEODRIVER). SDL's offscreen
    // and dummy drivers are taken only when named: picked on their own they mean there is
    // no display.
    std::string videoDriver;
};

class SdlWindow {
public:
    // nullptr when there is no display or SDL cannot make the window; `error` (if given)
    // then says why. Never crashes for lack of a display. The renderer it draws with, and
    // why, is logged once.
    static std::unique_ptr<SdlWindow> open(Director& director, const WindowOptions& options = {},
                                           std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Draws the director's frames into this window; install it with Director::setRenderer.
    SdlRenderer& renderer() { return *renderer_; }

    // Handles every waiting SDL event; input goes to `sink`, F11 is kept here.
    void pollEvents(InputSink& sink);
    // Shows the frame drawn last (nothing happens when none was drawn since the last call).
    void present();

    void toggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }
    // Window size in points (the space of mouse coordinates).
    Size windowSize() const;
    // Pass an SDL event in as if it had been polled (tests, replays).
    void handleEvent(const SDL_Event& event, InputSink& sink);

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    InputMapper input_;
    bool fullscreen_ = false;
    int windowedWidth_ = 0;  // the size to come back to from full screen
    int windowedHeight_ = 0;
    bool videoStarted_ = false;
    bool padsStarted_ = false;
    std::uint64_t presentedFrame_ = 0;
};

}  // namespace engine
