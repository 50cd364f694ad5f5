#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/capture/PngFile.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/TextureUploads.h"
#include "engine/textures/Texture.h"

namespace engine {

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(Director& director, int width, int height) {
    if (width <= 0 || height <= 0) {
        log("render: bad offscreen size %dx%d", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("render: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("render: cannot make a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(director, renderer, surface));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForTarget(Director& director, SDL_Renderer* target) {
    if (!target) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(director, target, nullptr));
}

SdlRenderer::SdlRenderer(Director& director, SDL_Renderer* renderer, SDL_Surface* ownedSurface)
    : director_(director), renderer_(renderer), surface_(ownedSurface), life_(std::make_shared<int>(0)) {
    fit_.design = Director::kDesignSize;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    twin_.reset();
    // Our texture copies die with the SDL renderer; tell the pictures not to free them.
    life_.reset();
    if (surface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

// --- frame --------------------------------------------------------------------------------

void SdlRenderer::drawFrame() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
    fit_.output = {static_cast<float>(w), static_cast<float>(h)};

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    nodesDrawn_ = 0;
    const FadeState* fade = director_.getFade();
    // The director keeps both scenes of a fade alive and hands them out read-only; drawing
    // does not change them, but Node::draw is not const.
    Scene* scene = fade ? const_cast<Scene*>(fade->showsIncoming() ? fade->incoming : fade->outgoing)
                        : director_.getRunningScene();
    if (scene) drawTree(*scene);
    if (fade) {
        const std::uint8_t veil = fade->veilOpacity();
        if (veil > 0) {
            const Size d = Director::kDesignSize;
            fillRect(AffineTransform::identity(), {0.f, 0.f, d.width, d.height}, {0, 0, 0, veil});
        }
    }
    if (director_.isDisplayStats()) drawStats();
    SDL_RenderFlush(renderer_);  // the frame is complete when this returns
    ++framesDrawn_;
}

void SdlRenderer::drawTree(Node& root) {
    drawList_.build(root);
    const auto& items = drawList_.items();
    nodesDrawn_ += items.size();
    for (const DrawItem& item : items) item.node->draw(*this, item.transform);
}

void SdlRenderer::drawStats() {
    FrameStats stats;
    stats.frames = director_.getFrameCount();
    const double interval = director_.getAnimationInterval();
    stats.fps = measuredFps_ > 0.0 ? measuredFps_ : (interval > 0.0 ? 1.0 / interval : 0.0);
    stats.nodes = nodesDrawn_;
    drawFrameStats(*this, stats);
}

// --- triangles ----------------------------------------------------------------------------

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count) {
    if (!vertices || count < 3) return;
    count -= count % 3;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(*texture);
        if (!sdlTexture) return;
    }
    vertices_.resize(static_cast<std::size_t>(count));
    const float sx = fit_.scaleX(), sy = fit_.scaleY(), h = fit_.design.height;
    // The software renderer draws rectangles from truncated coordinates: at fractional
    // scales that leaves gaps between neighbours and an empty last row. Whole pixels avoid it.
    const bool snap = software_;
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& o = vertices_[static_cast<std::size_t>(i)];
        o.position = {v.position.x * sx, (h - v.position.y) * sy};
        if (snap) o.position = {std::floor(o.position.x + 0.5f), std::floor(o.position.y + 0.5f)};
        o.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        o.tex_coord = {v.texCoord.x, v.texCoord.y};
    }
    if (SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), count, nullptr, 0) != 0) {
        if (!reportedDrawFailure_) log("render: drawing failed: %s", SDL_GetError());
        reportedDrawFailure_ = true;  // once: it would repeat every frame
    }
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    auto* uploads = static_cast<TextureUploads*>(texture.rendererHandle());
    if (!uploads) {
        uploads = new TextureUploads;
        // The handle is the renderer's own cache on the picture, hence the const_cast.
        const_cast<Texture&>(texture).setRendererHandle(uploads, &TextureUploads::release);
    }
    auto& copies = uploads->copies;
    for (std::size_t i = 0; i < copies.size();) {
        if (copies[i].owner.expired()) {
            copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (copies[i].ownerId == this) return copies[i].texture;
        ++i;
    }

    SDL_Texture* made = nullptr;
    const int w = texture.width(), h = texture.height();
    if (w > 0 && h > 0 && texture.pixels().size() >= static_cast<std::size_t>(w) * h * 4) {
        made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (made && SDL_UpdateTexture(made, nullptr, texture.pixels().data(), w * 4) != 0) {
            SDL_DestroyTexture(made);
            made = nullptr;
        }
        if (made) {
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            // Smooth stretching is cheap on a GPU; the software renderer keeps to nearest.
            SDL_SetTextureScaleMode(made, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        } else {
            log("render: cannot upload picture %s (%dx%d): %s", texture.key().c_str(), w, h, SDL_GetError());
        }
    }
    copies.push_back({life_, this, made});
    return made;
}

// --- pixels -------------------------------------------------------------------------------

bool SdlRenderer::readPixels(Image& out) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        log("render: no frame to read: %s", SDL_GetError());
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        log("render: cannot read the frame: %s", SDL_GetError());
        out = {};
        return false;
    }
    // The frame is opaque; blending may have left traces in the alpha channel.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

SdlRenderer* SdlRenderer::offscreenTwin() {
    if (isOffscreen()) return this;
    if (!twin_) {
        const Size d = Director::kDesignSize;
        twin_ = createOffscreen(director_, static_cast<int>(d.width), static_cast<int>(d.height));
    }
    if (twin_) twin_->measuredFps_ = measuredFps_;
    return twin_.get();
}

bool SdlRenderer::readFrame(Image& out) {
    if (isOffscreen()) {
        if (framesDrawn_ == 0) drawFrame();
        return readPixels(out);
    }
    SdlRenderer* twin = offscreenTwin();
    if (!twin) return false;
    twin->drawFrame();
    return twin->readPixels(out);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    Image image;
    SdlRenderer* target = offscreenTwin();
    if (!target) {
        log("render: screenshot %s failed: no offscreen target", path.c_str());
        return false;
    }
    target->drawFrame();
    if (!target->readPixels(image)) {
        log("render: screenshot %s failed", path.c_str());
        return false;
    }
    return writePngFile(path, image);
}

}  // namespace engine
