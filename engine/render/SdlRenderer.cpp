#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/capture/PngFile.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/render/QuadShapes.h"
#include "engine/render/SoftwareGeometry.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/SurfaceBlend.h"
#include "engine/render/TextureUploads.h"
#include "engine/textures/PictureDecoder.h"
#include "engine/textures/Texture.h"

namespace engine {

namespace {

// floor(x + 0.5), without the library call a build for any x86-64 makes of std::floor: every
// vertex of every frame goes through it.
float wholePixel(float x) {
    const float y = x + 0.5f;
    if (!(std::fabs(y) < 8388608.f)) return y;  // already whole (or not a number)
    const int t = static_cast<int>(y);
    return static_cast<float>(t - (static_cast<float>(t) > y ? 1 : 0));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(Director& director, int width, int height) {
    if (width <= 0 || height <= 0) {
        logWarning("render: bad offscreen size %dx%d", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logWarning("render: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logWarning("render: cannot make a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(director, renderer, surface));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForTarget(Director& director, SDL_Renderer* target) {
    if (!target) return nullptr;
    auto renderer = std::unique_ptr<SdlRenderer>(new SdlRenderer(director, target, nullptr));
    renderer->setWaitsForPictures(false);
    return renderer;
}

SdlRenderer::SdlRenderer(Director& director, SDL_Renderer* renderer, SDL_Surface* ownedSurface)
    : director_(director), renderer_(renderer), surface_(ownedSurface) {
    fit_.design = Director::kDesignSize;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_) {
        prepared_ = std::make_unique<PreparedCopies>(renderer_);
        still_ = std::make_unique<StillLayer>(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    twin_.reset();
    decoder_.reset();
    still_.reset();
    prepared_.reset();
    // Our texture copies die with the SDL renderer; tell the pictures not to free them.
    endTracking();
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
    scale_ = {fit_.scaleX(), fit_.scaleY()};

    nodesDrawn_ = 0;
    leftOut_ = false;
    uploadBudget_ = kUploadsPerFrame;
    recording_.clear();
    lastTexture_ = nullptr;
    inFrame_ = recordingFrame_ = true;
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
    // Pictures ahead are for the next frames; where frames are drawn only now and then (headless)
    // the next one is far off, and what it shows is uploaded then.
    const bool ahead = director_.drawsEveryFrame();
    // The incoming scene's pictures go first: all of them are wanted at the half of the fade.
    if (ahead && fade && fade->incoming && !fade->showsIncoming()) ahead_.addTree(*const_cast<Scene*>(fade->incoming));
    decodeSideBySide();
    const std::vector<FrameRecording::Batch>& batches = recording_.batches();
    const std::size_t first = firstSeenBatch();
    for (std::size_t i = 0; i < first; ++i) ahead_.add(batches[i].texture);
    for (std::size_t i = drawBottom(first); i < batches.size(); ++i)
        submit(batches[i].texture, recording_.vertices(batches[i]), batches[i].count);
    if (prepared_) prepared_->endFrame();
    if (still_) still_->remember(recording_, first, serials_);
    SDL_RenderFlush(renderer_);  // the frame is complete when this returns
    ++framesDrawn_;
    int framesLeft = 1;  // before the pictures ahead show
    if (fade && !fade->showsIncoming() && director_.getAnimationInterval() > 0.0)
        framesLeft = static_cast<int>(
            std::ceil((fade->duration * 0.5 - fade->elapsed) / director_.getAnimationInterval() - 1e-6));
    if (ahead) uploadAhead(framesLeft);
    ahead_.clear();
    inFrame_ = false;
    lastTexture_ = nullptr;
}

void SdlRenderer::clearOutput() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::size_t SdlRenderer::drawBottom(std::size_t first) {
    copiedBack_ = 0;
    if (!still_) {
        clearOutput();
        return first;
    }
    const std::vector<FrameRecording::Batch>& batches = recording_.batches();
    serials_.clear();
    for (std::size_t i = first; i < batches.size(); ++i) serials_.push_back(serialOf(batches[i]));
    const std::size_t same = still_->compare(recording_, first, serials_, fit_.output);
    if (still_->held() > 0 && still_->draw()) {
        copiedBack_ = still_->held();
        return first + copiedBack_;
    }
    clearOutput();
    // Worth keeping only when it draws half as much again as a picture of the whole output:
    // copying it back costs about one, and taking the copy as much again.
    double area = 0.0;
    const double whole = static_cast<double>(fit_.output.width) * fit_.output.height;
    for (std::size_t i = first; i < first + same && area < 1.5 * whole; ++i) area += outputArea(batches[i]);
    if (area < 1.5 * whole) return first;
    for (std::size_t i = first; i < first + same; ++i)
        submit(batches[i].texture, recording_.vertices(batches[i]), batches[i].count);
    still_->keep(same);
    return first + same;
}

double SdlRenderer::outputArea(const FrameRecording::Batch& batch) const {
    const Vertex* v = recording_.vertices(batch);
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low{kFar, kFar}, high{-kFar, -kFar};
    for (int i = 0; i < batch.count; ++i) {
        const Vec2 p = toOutput(v[i].position);
        low = {std::max(std::min(low.x, p.x), 0.f), std::max(std::min(low.y, p.y), 0.f)};
        high = {std::min(std::max(high.x, p.x), fit_.output.width), std::min(std::max(high.y, p.y), fit_.output.height)};
    }
    return high.x > low.x && high.y > low.y ? static_cast<double>(high.x - low.x) * (high.y - low.y) : 0.0;
}

std::uint64_t SdlRenderer::serialOf(const FrameRecording::Batch& batch) {
    if (!batch.texture) return 0;
    if (const Upload* known = knownUpload(*batch.texture)) return known->serial;
    // Not up yet: one that shows is uploaded now (as drawing it would); one that does not
    // show draws nothing, whatever picture it is.
    return outputArea(batch) > 0.0 ? textureFor(*batch.texture).serial : 0;
}

void SdlRenderer::uploadAhead(int frames) {
    // Spread over the frames left before they show, at most a full-screen picture's worth
    // a frame (1-3 ms): the pictures of a scene are up within the first half of a fade, and
    // no frame pays much for them.
    constexpr long kMostPerFrame = 1l << 19, kLeastPerFrame = 1l << 16;
    long waiting = 0;
    for (const Texture* texture : ahead_.pictures()) {
        auto* uploads = static_cast<TextureUploads*>(texture->rendererHandle());
        if (!uploads || !uploads->find(this)) waiting += static_cast<long>(texture->width()) * texture->height();
    }
    long budget = std::clamp((waiting + frames - 1) / std::max(frames, 1), kLeastPerFrame, kMostPerFrame);
    // A window's frame has spent some of it on the pictures it showed.
    if (!waitsForPictures_) budget = std::min(budget, uploadBudget_);
    for (const Texture* texture : ahead_.pictures()) {
        if (budget <= 0) break;
        auto* uploads = static_cast<TextureUploads*>(texture->rendererHandle());
        if (uploads && uploads->find(this)) continue;
        textureFor(*texture);
        budget -= static_cast<long>(texture->width()) * texture->height();
    }
    ahead_.clear();
}

void SdlRenderer::decodeSideBySide() {
    if (!waitsForPictures_) return;
    std::vector<const Texture*> waiting;
    for (const FrameRecording::Batch& batch : recording_.batches()) {
        const Texture* t = batch.texture;
        if (!t || t->decoded() || !t->pixelsAtHand() || (!waiting.empty() && waiting.back() == t)) continue;
        if (knownUpload(*t) || outputArea(batch) <= 0.0) continue;
        waiting.push_back(t);
    }
    if (waiting.size() < 2) return;  // one the game's thread decodes as soon as a worker would
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>(PictureDecoder::defaultWorkers());
    // A picture's decoding is its own cache, hence the const_cast (as for the upload handle).
    for (const Texture* t : waiting) const_cast<Texture*>(t)->decodeAhead(*decoder_);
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
    // Most batches are far smaller than the output: two opposite corners tell.
    const Size d = fit_.design;
    if (std::fabs(v[0].position.x - v[2].position.x) < d.width - 1.f ||
        std::fabs(v[0].position.y - v[2].position.y) < d.height - 1.f)
        return false;
    Vec2 corners[6];
    for (int i = 0; i < 6; ++i) {
        if (v[i].color.a != 255) return false;
        corners[i] = toOutput(v[i].position);
    }
    Rect r;
    if (!uprightRectangle(corners, r) || r.minX() > 0.f || r.minY() > 0.f || r.maxX() < fit_.output.width ||
        r.maxY() < fit_.output.height)
        return false;
    return !batch.texture || textureFor(*batch.texture).opaque;
}

Vec2 SdlRenderer::toOutput(Vec2 p) const {
    // fit_.designToOutput(p), with its scale worked out once a frame.
    const Vec2 o{p.x * scale_.x, (fit_.design.height - p.y) * scale_.y};
    // The software renderer draws rectangles from truncated coordinates: at fractional
    // scales that leaves gaps between neighbours and an empty last row. Whole pixels avoid it.
    return software_ ? Vec2{wholePixel(o.x), wholePixel(o.y)} : o;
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
    if (recordingFrame_) recording_.add(texture, vertices, count);
    else submit(texture, vertices, count);
}

void SdlRenderer::submit(const Texture* texture, const Vertex* vertices, int count) {
    // Most of a frame is whole pictures drawn upright (sprites): two corners tell all, and
    // they go straight to a copy.
    UprightCopy upright;
    if (prepared_ && texture && count == 6 && wholeUprightPicture(*texture, vertices, upright)) {
        const TexelRect& d = upright.dst;
        if (d.x + d.w <= 0 || d.y + d.h <= 0 || static_cast<float>(d.x) >= fit_.output.width ||
            static_cast<float>(d.y) >= fit_.output.height) {
            if (inFrame_) ahead_.add(texture);
            return;
        }
        const Upload upload = textureFor(*texture);
        if (!upload.texture) return;
        if (!upload.uniform && drawUprightCopy(upload, upright)) return;
        // A fill of one colour, or no prepared copy to be had: the way of any other shape.
    }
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
    if (high.x <= 0.f || high.y <= 0.f || low.x >= fit_.output.width || low.y >= fit_.output.height) {
        if (inFrame_) ahead_.add(texture);
        return;
    }
    if (!texture && count == 6 && fillRectangle(vertices[0].color, vertices)) return;
    Upload upload;
    if (texture) {
        upload = textureFor(*texture);
        if (!upload.texture) return;
        if (upload.uniform && count == 6 && fillOfOneColour(upload.colour, vertices)) return;
        if (prepared_ && count == 6 && drawPrepared(upload, *texture, vertices)) return;
    }
    SDL_Texture* sdlTexture = upload.texture;
    const bool opaque = upload.opaque;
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
        // bounding box and blends that; a turned or mirrored picture is several times cheaper
        // as one copy. (Upright ones are copies already, see drawPrepared.)
        RectangleCopy copy;
        for (int i = 0; i + 6 <= count;) {
            // One reaching far past the output goes as triangles: SDL would scale all of it.
            if (!isRectangleCopy(vertices + i, fit_, texture->width(), texture->height(), true, copy) ||
                !softwareCopyFits(copy.dst, fit_.output)) {
                i += 3;
                continue;
            }
            if (drawn < i) drawGeometry(sdlTexture, drawn, i - drawn);  // keeps the drawing order
            // The copy takes the texture's modulation as it is queued; put it back at once.
            SDL_SetTextureColorMod(sdlTexture, copy.color.r, copy.color.g, copy.color.b);
            SDL_SetTextureAlphaMod(sdlTexture, copy.color.a);
            const SDL_Rect src{copy.src.x, copy.src.y, copy.src.w, copy.src.h};
            const SDL_FRect dst{copy.dst.minX(), copy.dst.minY(), copy.dst.size.width, copy.dst.size.height};
            const int flip = (copy.flipX ? SDL_FLIP_HORIZONTAL : 0) | (copy.flipY ? SDL_FLIP_VERTICAL : 0);
            if (SDL_RenderCopyExF(renderer_, sdlTexture, &src, &dst, copy.angle, nullptr,
                                  static_cast<SDL_RendererFlip>(flip)) != 0)
                reportDrawFailure();
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
            i += 6;
            drawn = i;
        }
    }
    if (drawn < count) drawGeometry(sdlTexture, drawn, count - drawn);
}

bool SdlRenderer::fillOfOneColour(Color4B colour, const Vertex* v) {
    // What SDL's blitter makes of the picture's pixel under the vertex colour.
    const auto times = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    const Color4B c = v[0].color;
    return fillRectangle({times(colour.r, c.r), times(colour.g, c.g), times(colour.b, c.b), times(colour.a, c.a)}, v);
}

bool SdlRenderer::fillRectangle(Color4B colour, const Vertex* v) {
    Vec2 corners[6];
    for (int i = 0; i < 6; ++i) corners[i] = {vertices_[i].position.x, vertices_[i].position.y};
    Rect r;
    if (!uprightRectangle(corners, r) || !oneColour(v)) return false;
    if (colour.a == 0) return true;
    if (surface_ && software_) {
        // Our own surface: filled here, after what SDL has queued (SDL fills a rectangle
        // given as triangles line by line, several times slower).
        SDL_RenderFlush(renderer_);
        const TexelRect area{static_cast<int>(r.minX()), static_cast<int>(r.minY()), static_cast<int>(r.size.width),
                             static_cast<int>(r.size.height)};
        if (colour.a != 255 && blendFill(surface_, area, colour)) return true;
        const SDL_Rect to{area.x, area.y, area.w, area.h};
        if (colour.a == 255 &&
            SDL_FillRect(surface_, &to, SDL_MapRGBA(surface_->format, colour.r, colour.g, colour.b, 255)) == 0)
            return true;
    }
    for (int i = 0; i < 6; ++i) vertices_[i].color = {colour.r, colour.g, colour.b, colour.a};
    drawGeometry(nullptr, 0, 6);
    return true;
}

bool SdlRenderer::drawPrepared(const Upload& upload, const Texture& texture, const Vertex* v) {
    Vec2 corners[6];
    for (int i = 0; i < 6; ++i) corners[i] = {vertices_[i].position.x, vertices_[i].position.y};
    UprightCopy copy;
    if (!isUprightCopy(v, corners, texture.width(), texture.height(), copy)) return false;
    return drawUprightCopy(upload, copy);
}

bool SdlRenderer::wholeUprightPicture(const Texture& texture, const Vertex* v, UprightCopy& out) const {
    // The rectangle drawTexture makes of an unturned, unmirrored node: corners on two
    // x and two y values in design space (so on the output too), the whole texture.
    const Vertex &tl = v[0], &bl = v[1], &br = v[2], &tr = v[5];
    if (!(v[3].position == tl.position) || !(v[4].position == br.position) || bl.position.x != tl.position.x ||
        bl.position.y != br.position.y || tr.position.x != br.position.x || tr.position.y != tl.position.y)
        return false;
    if (!(v[3].texCoord == tl.texCoord) || !(v[4].texCoord == br.texCoord) || tl.texCoord.x != 0.f ||
        tl.texCoord.y != 0.f || br.texCoord.x != 1.f || br.texCoord.y != 1.f || bl.texCoord.x != 0.f ||
        bl.texCoord.y != 1.f || tr.texCoord.x != 1.f || tr.texCoord.y != 0.f || !oneColour(v))
        return false;
    const Vec2 a = toOutput(tl.position), c = toOutput(br.position);
    if (!(a.x < c.x) || !(a.y < c.y)) return false;
    out.src = {0, 0, texture.width(), texture.height()};
    out.dst = {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(c.x - a.x), static_cast<int>(c.y - a.y)};
    if (static_cast<float>(out.dst.x) != a.x || static_cast<float>(out.dst.y) != a.y ||
        static_cast<float>(out.dst.x + out.dst.w) != c.x || static_cast<float>(out.dst.y + out.dst.h) != c.y)
        return false;
    out.color = tl.color;
    return true;
}

bool SdlRenderer::drawUprightCopy(const Upload& upload, const UprightCopy& copy) {
    const TexelRect& d = copy.dst;
    const int x0 = std::max(d.x, 0), y0 = std::max(d.y, 0);
    const int x1 = std::min(d.x + d.w, static_cast<int>(fit_.output.width));
    const int y1 = std::min(d.y + d.h, static_cast<int>(fit_.output.height));
    if (x0 >= x1 || y0 >= y1) return true;  // nothing shows
    const bool scaled = copy.src.w != d.w || copy.src.h != d.h;
    const bool tinted = copy.color.r != 255 || copy.color.g != 255 || copy.color.b != 255;
    const bool blended = !upload.opaque || copy.color.a != 255;
    const bool cut = x0 != d.x || y0 != d.y || x1 != d.x + d.w || y1 != d.y + d.h;
    if (!scaled && surface_ && !upload.opaque && (tinted || copy.color.a != 255))
        return blendAtSize(upload, copy.src, d, copy.color);
    if (!scaled && upload.parts) return copyShowingParts(upload, copy);
    // SDL copies a picture at its size about as fast as a prepared copy would be, and
    // stretches an untinted opaque one fast straight into the output when none of it is
    // cut off: a plain copy then (as triangles SDL would find the rectangle itself, slower).
    if (!scaled || (!tinted && !blended && !cut)) {
        // Textures are left unmodulated between draws; most copies need nothing else.
        SDL_SetTextureBlendMode(upload.texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const bool modulated = tinted || copy.color.a != 255;
        if (modulated) {
            SDL_SetTextureColorMod(upload.texture, copy.color.r, copy.color.g, copy.color.b);
            SDL_SetTextureAlphaMod(upload.texture, copy.color.a);
        }
        const SDL_Rect from{copy.src.x, copy.src.y, copy.src.w, copy.src.h};
        const SDL_Rect to{d.x, d.y, d.w, d.h};
        if (SDL_RenderCopy(renderer_, upload.texture, &from, &to) != 0) reportDrawFailure();
        if (modulated) {
            SDL_SetTextureColorMod(upload.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(upload.texture, 255);
        }
        return true;
    }
    const PreparedCopies::Request request{upload.texture, upload.serial, upload.opaque, copy.src, d.w, d.h,
                                          {x0 - d.x, y0 - d.y, x1 - x0, y1 - y0},
                                          {copy.color.r, copy.color.g, copy.color.b}};
    SDL_Texture* prepared = prepared_->get(request);
    if (!prepared) return false;
    SDL_SetTextureBlendMode(prepared, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(prepared, copy.color.a);
    const SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
    if (SDL_RenderCopy(renderer_, prepared, nullptr, &to) != 0) reportDrawFailure();
    return true;
}

bool SdlRenderer::copyShowingParts(const Upload& upload, const UprightCopy& copy) {
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(upload.texture, copy.color.r, copy.color.g, copy.color.b);
    SDL_SetTextureAlphaMod(upload.texture, copy.color.a);
    const TexelRect& s = copy.src;
    for (const TexelRect& part : *upload.parts) {
        const int x0 = std::max(part.x, s.x), y0 = std::max(part.y, s.y);
        const int x1 = std::min(part.x + part.w, s.x + s.w), y1 = std::min(part.y + part.h, s.y + s.h);
        if (x0 >= x1 || y0 >= y1) continue;
        const SDL_Rect from{x0, y0, x1 - x0, y1 - y0};
        const SDL_Rect to{copy.dst.x + x0 - s.x, copy.dst.y + y0 - s.y, x1 - x0, y1 - y0};
        if (SDL_RenderCopy(renderer_, upload.texture, &from, &to) != 0) reportDrawFailure();
    }
    SDL_SetTextureColorMod(upload.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(upload.texture, 255);
    return true;
}

bool SdlRenderer::blendAtSize(const Upload& upload, const TexelRect& src, const TexelRect& dst, Color4B colour) {
    void* pixels = nullptr;
    int pitch = 0;
    SDL_RenderFlush(renderer_);  // what is queued goes first
    if (SDL_LockTexture(upload.texture, nullptr, &pixels, &pitch) != 0) return false;
    const bool done = blendPicture(surface_, pixels, pitch, src, dst.x, dst.y, colour);
    SDL_UnlockTexture(upload.texture);
    return done;
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, int first, int count) {
    // SDL's software renderer blends every pixel of a blended fill, even an opaque one.
    bool opaqueFill = !texture;
    for (int i = first; i < first + count && opaqueFill; ++i) opaqueFill = vertices_[i].color.a == 255;
    const SDL_Vertex* vertices = vertices_.data() + first;
    if (software_) {
        // Some geometry crashes SDL's software renderer or takes memory for what is off the output.
        int w = 0, h = 0;
        if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) w = h = 0;
        if (softwareSafeGeometry(vertices, count, w, h, fit_.output, safeVertices_)) {
            vertices = safeVertices_.data();
            count = static_cast<int>(safeVertices_.size());
            if (count == 0) return;
        }
    }
    if (opaqueFill) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (SDL_RenderGeometry(renderer_, texture, vertices, count, nullptr, 0) != 0) reportDrawFailure();
    if (opaqueFill) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::reportDrawFailure() {
    if (!reportedDrawFailure_) logWarning("render: drawing failed: %s", SDL_GetError());
    reportedDrawFailure_ = true;  // once: it would repeat every frame
}

const Upload* SdlRenderer::knownUpload(const Texture& texture) {
    // Neighbouring batches mostly draw the same picture; within a frame it cannot go away.
    if (inFrame_ && &texture == lastTexture_) return &lastUpload_;
    auto* uploads = static_cast<TextureUploads*>(texture.rendererHandle());
    const Upload* known = uploads ? uploads->find(this) : nullptr;
    if (known && inFrame_) {
        lastTexture_ = &texture;
        lastUpload_ = *known;
    }
    return known;
}

Upload SdlRenderer::textureFor(const Texture& texture) {
    if (const Upload* known = knownUpload(texture)) return *known;
    // A window's frame never waits: a picture still decoding is drawn from the frame it is
    // decoded, and one over the frame's upload budget from the next frame.
    if (!waitsForPictures_ && (!texture.pixelsAtHand() || (inFrame_ && uploadBudget_ <= 0))) {
        leftOut_ = true;
        return {};
    }
    auto* uploads = static_cast<TextureUploads*>(texture.rendererHandle());
    if (!uploads) {
        uploads = new TextureUploads;
        // The handle is the renderer's own cache on the picture, hence the const_cast.
        const_cast<Texture&>(texture).setRendererHandle(uploads, &TextureUploads::release);
    }
    if (const Upload* known = uploads->find(this)) return *known;
    Upload made = uploadTexture(renderer_, texture, software_ ? UploadAccess::Streaming : UploadAccess::Static,
                                uploadScratch_);
    uploadBudget_ -= static_cast<long>(texture.width()) * texture.height();
    if (made.texture) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        // Smooth stretching is cheap on a GPU; the software renderer keeps to nearest.
        SDL_SetTextureScaleMode(made.texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // The copy is what is drawn from now on; a picture from a file can be decoded again
        // should another renderer (a window's offscreen twin) need it.
        texture.releasePixels();
    }
    uploads->copies.push_back({Handle<SdlRenderer>(this), made});
    return made;
}

// --- pixels -------------------------------------------------------------------------------

bool SdlRenderer::readPixels(Image& out) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        logWarning("render: no frame to read: %s", SDL_GetError());
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);  // no work when a buffer of that size is given
    if (surface_ && surface_->w == w && surface_->h == h && !SDL_MUSTLOCK(surface_)) {
        // Our own surface, read straight: one pass from its words to opaque RGBA.
        SDL_RenderFlush(renderer_);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                                    static_cast<std::ptrdiff_t>(y) * surface_->pitch);
            std::uint8_t* to = out.rgba.data() + static_cast<std::size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x, to += 4) {
                const std::uint32_t p = row[x];
                to[0] = static_cast<std::uint8_t>(p >> 16);
                to[1] = static_cast<std::uint8_t>(p >> 8);
                to[2] = static_cast<std::uint8_t>(p);
                to[3] = 255;  // the frame is opaque; blending may have left traces in the alpha channel
            }
        }
        return true;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        logWarning("render: cannot read the frame: %s", SDL_GetError());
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
    // A software window at the design size that showed every picture has the very frame the
    // twin would draw: read at once, the window's frame is not drawn twice (nor its pictures
    // decoded again for the twin).
    int w = 0, h = 0;
    if (software_ && framesDrawn_ > 0 && !leftOut_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
        static_cast<float>(w) == fit_.design.width && static_cast<float>(h) == fit_.design.height &&
        fit_.output.width == fit_.design.width && fit_.output.height == fit_.design.height)
        return readPixels(out);
    SdlRenderer* twin = offscreenTwin();
    if (!twin) return false;
    twin->drawFrame();
    return twin->readPixels(out);
}

bool SdlRenderer::drawScreenshot(const std::string& path, Image& out) {
    SdlRenderer* target = offscreenTwin();
    if (!target) {
        logWarning("render: screenshot %s failed: no offscreen target", path.c_str());
        return false;
    }
    target->drawFrame();
    if (!target->readPixels(out)) {
        logWarning("render: screenshot %s failed", path.c_str());
        return false;
    }
    return true;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    Image image;
    return drawScreenshot(path, image) && writePngFile(path, image);
}

}  // namespace engine
