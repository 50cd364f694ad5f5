#include "engine/platform/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {
bool isHeadlessDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(Director& director, const WindowOptions& options, std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<SdlWindow> {
        log("window: %s", why.c_str());
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.empty() ? nullptr : options.videoDriver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display available: ") + SDL_GetError());
    w->videoStarted_ = true;  // from here the destructor cleans up
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = options.videoDriver.empty() ? SDL_getenv("SDL_VIDEODRIVER") : options.videoDriver.c_str();
    if (isHeadlessDriver(driver) && !(asked && std::strcmp(asked, driver) == 0))
        return fail(std::string("no display available (only SDL's ") + driver + " video driver)");

    const ContextAttributes& c = options.context;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, c.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, c.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, c.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, c.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, c.multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, c.multisamples);

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    w->fullscreen_ = options.fullscreen;

    // Asked for software, keep the GPU out of the window surface too (SDL would otherwise
    // show it through an OpenGL texture where it can).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, options.renderer == RendererChoice::Software ? "0" : nullptr);
    if (options.renderer == RendererChoice::Any) w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->sdlRenderer_) w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->sdlRenderer_) return fail(std::string("cannot draw into the window: ") + SDL_GetError());
    w->renderer_ = SdlRenderer::createForTarget(director, w->sdlRenderer_);
    if (!w->renderer_) return fail("cannot draw into the window");
    return w;
}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::handleEvent(const SDL_Event& event, InputSink& sink) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        if (!event.key.repeat) toggleFullscreen();
        return;
    }
    input_.handle(event, windowSize(), sink);
}

void SdlWindow::pollEvents(InputSink& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, sink);
}

void SdlWindow::present() {
    if (renderer_->framesDrawn() == presentedFrame_) return;
    presentedFrame_ = renderer_->framesDrawn();
    SDL_RenderPresent(sdlRenderer_);
}

void SdlWindow::toggleFullscreen() {
    const bool on = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("window: cannot switch full screen: %s", SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

}  // namespace engine
