#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <limits>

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
    recording_.clear();
    recordingFrame_ = true;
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
    recordingFrame_ = false;
    const std::vector<FrameRecording::Batch>& batches = recording_.batches();
    for (std::size_t i = firstSeenBatch(); i < batches.size(); ++i)
        submit(batches[i].texture, recording_.vertices(batches[i]), batches[i].count);
    SDL_RenderFlush(renderer_);  // the frame is complete when this returns
    ++framesDrawn_;
}

void SdlRenderer::drawTree(Node& root) {
    drawList_.build(root);
    const auto& items = drawList_.items();
    nodesDrawn_ += items.size();
    for (const DrawItem& item : items) item.node->draw(*this, item.transform);
}

std::size_t SdlRenderer::firstSeenBatch() {
    const std::vector<FrameRecording::Batch>& batches = recording_.batches();
    for (std::size_t i = batches.size(); i-- > 0;)
        if (hidesWhatIsBelow(batches[i])) return i;
    return 0;
}

bool SdlRenderer::hidesWhatIsBelow(const FrameRecording::Batch& batch) {
    if (batch.count != 6) return false;
    const Vertex* v = recording_.vertices(batch);
    Vec2 corners[6];
    for (int i = 0; i < 6; ++i) {
        if (v[i].color.a != 255) return false;
        corners[i] = toOutput(v[i].position);
    }
    if (!fillsOutput(corners, fit_.output.width, fit_.output.height)) return false;
    return !batch.texture || textureFor(*batch.texture).opaque;
}

Vec2 SdlRenderer::toOutput(Vec2 p) const {
    const Vec2 o = fit_.designToOutput(p);
    // The software renderer draws rectangles from truncated coordinates: at fractional
    // scales that leaves gaps between neighbours and an empty last row. Whole pixels avoid it.
    return software_ ? Vec2{std::floor(o.x + 0.5f), std::floor(o.y + 0.5f)} : o;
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

namespace {

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.texCoord.x == b.texCoord.x &&
           a.texCoord.y == b.texCoord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

// A picture drawn turned: one rectangle (not upright) of one colour, unmirrored, showing an
// upright part of its texture in whole texels.
struct TurnedCopy {
    SDL_Rect src;
    SDL_FRect dst;  // the unturned rectangle, in output pixels
    double angle;   // degrees, clockwise on the output
    Color4B color;
};

// Whether six vertices are the quad RenderContext::drawTexture makes (top-left, bottom-left,
// bottom-right; top-left, bottom-right, top-right) for a turned rectangle. `toOutput` maps
// design space to output pixels.
template <class ToOutput>
bool isTurnedCopy(const Vertex* v, const Texture& texture, ToOutput toOutput, TurnedCopy& out) {
    if (!sameVertex(v[3], v[0]) || !sameVertex(v[4], v[2])) return false;
    for (int i = 1; i < 6; ++i)
        if (v[i].color.r != v[0].color.r || v[i].color.g != v[0].color.g || v[i].color.b != v[0].color.b ||
            v[i].color.a != v[0].color.a)
            return false;
    const Vertex &tl = v[0], &bl = v[1], &br = v[2], &tr = v[5];
    if (tl.texCoord.x != bl.texCoord.x || bl.texCoord.y != br.texCoord.y || br.texCoord.x != tr.texCoord.x ||
        tr.texCoord.y != tl.texCoord.y || !(tl.texCoord.x < br.texCoord.x) || !(tl.texCoord.y < br.texCoord.y))
        return false;
    const Vec2 o = toOutput(tl.position), c = toOutput(br.position);
    const Vec2 across = toOutput(tr.position) - o, down = toOutput(bl.position) - o;
    const float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
    if (w < 1.f || h < 1.f) return false;
    // Upright ones are left to SDL, which copies those itself; skewed or mirrored ones stay
    // triangles.
    if (across.x > 0.f && std::fabs(across.y) <= 1e-3f * w) return false;
    if (std::fabs(across.x * down.x + across.y * down.y) > 1e-3f * w * h) return false;
    if (across.x * down.y - across.y * down.x <= 0.f) return false;
    const Vec2 far = o + across + down;
    if (std::fabs(far.x - c.x) > 0.05f || std::fabs(far.y - c.y) > 0.05f) return false;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float edges[4] = {tl.texCoord.x * tw, tl.texCoord.y * th, br.texCoord.x * tw, br.texCoord.y * th};
    int whole[4];
    for (int i = 0; i < 4; ++i) {
        whole[i] = static_cast<int>(std::lround(edges[i]));
        if (std::fabs(edges[i] - static_cast<float>(whole[i])) > 1e-3f) return false;
    }
    out.src = {whole[0], whole[1], whole[2] - whole[0], whole[3] - whole[1]};
    const Vec2 centre{(o.x + c.x) * 0.5f, (o.y + c.y) * 0.5f};
    out.dst = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    out.angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
    out.color = tl.color;
    return true;
}

}  // namespace

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count) {
    if (!vertices || count < 3) return;
    count -= count % 3;
    if (recordingFrame_) recording_.add(texture, vertices, count);
    else submit(texture, vertices, count);
}

void SdlRenderer::submit(const Texture* texture, const Vertex* vertices, int count) {
    vertices_.resize(static_cast<std::size_t>(count));
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low{kFar, kFar}, high{-kFar, -kFar};
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& o = vertices_[static_cast<std::size_t>(i)];
        const Vec2 p = toOutput(v.position);
        o.position = {p.x, p.y};
        o.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        o.tex_coord = {v.texCoord.x, v.texCoord.y};
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // Wholly outside the output: SDL would still scale or fill it in full before clipping.
    if (high.x <= 0.f || high.y <= 0.f || low.x >= fit_.output.width || low.y >= fit_.output.height) return;
    SDL_Texture* sdlTexture = nullptr;
    bool opaque = false;
    if (texture) {
        const Upload upload = textureFor(*texture);
        if (!upload.texture) return;
        sdlTexture = upload.texture;
        opaque = upload.opaque;
    }
    if (sdlTexture) {
        // A picture without see-through pixels needs no blending unless it is faded; SDL's
        // software blitter copies it then, and fades it on a fast path of its own (but is
        // slow at "blending" such a picture at full opacity).
        bool faded = false;
        for (int i = 0; i < count && !faded; ++i) faded = vertices[i].color.a != 255;
        SDL_SetTextureBlendMode(sdlTexture, opaque && !faded ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    int drawn = 0;  // vertices before this one are drawn
    if (software_ && texture) {
        // SDL's software renderer fills each triangle into a scratch surface the size of its
        // bounding box and blends that; a turned picture is several times cheaper as one
        // turned copy. (Upright ones SDL already copies as rectangles.)
        const auto unsnapped = [this](Vec2 p) { return fit_.designToOutput(p); };
        TurnedCopy copy;
        for (int i = 0; i + 6 <= count;) {
            if (!isTurnedCopy(vertices + i, *texture, unsnapped, copy)) {
                i += 3;
                continue;
            }
            if (drawn < i) drawGeometry(sdlTexture, drawn, i - drawn);  // keeps the drawing order
            // The copy takes the texture's modulation as it is queued; put it back at once.
            SDL_SetTextureColorMod(sdlTexture, copy.color.r, copy.color.g, copy.color.b);
            SDL_SetTextureAlphaMod(sdlTexture, copy.color.a);
            if (SDL_RenderCopyExF(renderer_, sdlTexture, &copy.src, &copy.dst, copy.angle, nullptr, SDL_FLIP_NONE) != 0)
                reportDrawFailure();
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
            i += 6;
            drawn = i;
        }
    }
    if (drawn < count) drawGeometry(sdlTexture, drawn, count - drawn);
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, int first, int count) {
    if (SDL_RenderGeometry(renderer_, texture, vertices_.data() + first, count, nullptr, 0) != 0) reportDrawFailure();
}

void SdlRenderer::reportDrawFailure() {
    if (!reportedDrawFailure_) log("render: drawing failed: %s", SDL_GetError());
    reportedDrawFailure_ = true;  // once: it would repeat every frame
}

SdlRenderer::Upload SdlRenderer::textureFor(const Texture& texture) {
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
        if (copies[i].ownerId == this) return {copies[i].texture, copies[i].opaque};
        ++i;
    }

    SDL_Texture* made = nullptr;
    bool opaque = false;
    const int w = texture.width(), h = texture.height();
    if (w > 0 && h > 0 && texture.pixels().size() >= static_cast<std::size_t>(w) * h * 4) {
        // Kept in the offscreen target's own layout, which SDL's software blitter has fast
        // paths for: blending ARGB onto ARGB, and for a picture without see-through pixels
        // (a backdrop, a photo) copying it, or fading it by the node's opacity.
        const std::vector<std::uint8_t>& rgba = texture.pixels();
        opaque = true;
        for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
        const std::uint32_t format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
        made = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<std::uint8_t> converted(static_cast<std::size_t>(w) * h * 4);
        if (made && (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, format, converted.data(),
                                       w * 4) != 0 ||
                     SDL_UpdateTexture(made, nullptr, converted.data(), w * 4) != 0)) {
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
    copies.push_back({life_, this, made, opaque});
    return {made, opaque};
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
