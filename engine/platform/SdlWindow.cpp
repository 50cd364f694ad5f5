#include "engine/platform/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/AcceleratedProbe.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {

bool isHeadlessDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// Why the video driver SDL started is no display ("" where it is one): its offscreen and
// dummy drivers count only when named.
std::string notADisplay(const WindowOptions& options) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = options.videoDriver.empty() ? SDL_getenv("SDL_VIDEODRIVER") : options.videoDriver.c_str();
    if (isHeadlessDriver(driver) && !(asked && std::strcmp(asked, driver) == 0))
        return std::string("no display available (only SDL's ") + driver + " video driver)";
    return {};
}

// SDL's software renderer asked for through SDL_RENDER_DRIVER: it must be known before any
// renderer is made, as it decides how the window shows its frames.
bool softwareDriverHinted() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return hint && SDL_strcasecmp(hint, "software") == 0;
}

void applyContextAttributes(const ContextAttributes& c) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, c.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, c.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, c.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, c.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, c.multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, c.multisamples);
}

// How the window will choose: `choice` as asked, or software where SDL_RENDER_DRIVER says so.
struct Plan {
    RendererChoice choice = RendererChoice::Auto;
    const char* asked = "auto";  // the choice's name for the log
    std::string why = "asked for";
    // Auto: what a child process found (outer optional: whether one looked).
    std::optional<std::optional<AcceleratedRenderer>> probed;
};

SDL_Renderer* makeRenderer(SDL_Window* window, Plan& plan) {
    SDL_Renderer* accelerated = nullptr;
    std::optional<AcceleratedRenderer> found;
    if (plan.choice != RendererChoice::Software) {
        // What the child found not worth keeping is not made here at all.
        if (plan.probed && !keepAccelerated(plan.choice, *plan.probed)) found = *plan.probed;
        else found = makeAccelerated(window, accelerated, plan.why);
    }
    if (accelerated && keepAccelerated(plan.choice, found)) {
        log("window: renderer %s: SDL's %s renderer%s%s", plan.asked, found->backend.c_str(),
            found->device.empty() ? "" : " on ", found->device.c_str());
        return accelerated;
    }
    if (found) plan.why = found->device + " is a software rasteriser";
    if (accelerated) SDL_DestroyRenderer(accelerated);
    // Framebuffer acceleration off: frames go straight to the window, not through an
    // OpenGL texture (which would bring the software rasteriser back).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (software) {
        log("window: renderer %s: SDL's software renderer (%s)", plan.asked, plan.why.c_str());
        return software;
    }
    if (plan.choice == RendererChoice::Software || !found) return nullptr;
    // Some video drivers (Wayland's) show software frames only through OpenGL themselves:
    // then the accelerated renderer, software rasteriser or not, is the one that draws.
    const std::string softwareError = SDL_GetError();
    found = makeAccelerated(window, accelerated, plan.why);
    if (!accelerated) return nullptr;
    log("window: renderer %s: SDL's %s renderer on %s (the software renderer cannot show here: %s)", plan.asked,
        found->backend.c_str(), found->device.c_str(), softwareError.c_str());
    return accelerated;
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
    Plan plan;
    plan.choice = options.renderer;
    plan.asked = rendererChoiceName(options.renderer);
    if (plan.choice == RendererChoice::Auto && softwareDriverHinted()) {
        plan.choice = RendererChoice::Software;
        plan.why = "SDL_RENDER_DRIVER asks for it";
    }
    // Looked at apart, before this process has a display connection to share.
    if (plan.choice == RendererChoice::Auto && !SDL_WasInit(SDL_INIT_VIDEO))
        plan.probed = probeAcceleratedApart(
            [&] {
                if (!notADisplay(options).empty()) return false;
                applyContextAttributes(options.context);
                return true;
            },
            plan.why);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display available: ") + SDL_GetError());
    w->videoStarted_ = true;  // from here the destructor cleans up
    // Game controllers play too; without the subsystem the window still works.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) w->padsStarted_ = true;
    if (std::string why = notADisplay(options); !why.empty()) return fail(why);

    applyContextAttributes(options.context);

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    w->fullscreen_ = options.fullscreen;

    w->sdlRenderer_ = makeRenderer(w->window_, plan);
    if (!w->sdlRenderer_) return fail(std::string("cannot draw into the window: ") + SDL_GetError());
    w->renderer_ = SdlRenderer::createForTarget(director, w->sdlRenderer_);
    if (!w->renderer_) return fail("cannot draw into the window");
    return w;
}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    input_.closePads();
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
    if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning("window: cannot switch full screen: %s", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    // Without a window manager nothing reports the way back: SDL would keep the full screen's
    // size, and every frame after would be drawn for it and shown cropped. Setting the size
    // the window had makes SDL report it (a no-op where a window manager already has).
    if (!on && windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

}  // namespace engine
