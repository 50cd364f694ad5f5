/*
 * Finds how many batches at the bottom of a frame repeat the previous one and holds a copy of the
 * output for them. compare() comes first, since it drops a copy that no longer applies; draw() or
 * keep() may follow, and remember() comes last because it swaps away the frame compare() read.
 * held_ alone says whether the copy counts, so the texture can outlive its content.
 */
#include "engine/render/StillLayer.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine {

StillLayer::~StillLayer() {
    if (kept_) SDL_DestroyTexture(kept_);
}

std::size_t StillLayer::compare(const FrameRecording& frame, std::size_t first,
                                const std::vector<std::uint64_t>& serials, Size output) {
    const std::vector<FrameRecording::Batch>& batches = frame.batches();
    const std::vector<FrameRecording::Batch>& before = previous_.batches();
    std::size_t same = 0;
    if (output == output_) {
        for (; first + same < batches.size() && previousFirst_ + same < before.size(); ++same) {
            const FrameRecording::Batch& b = batches[first + same];
            const FrameRecording::Batch& k = before[previousFirst_ + same];
            // The counts must match before memcmp, which reads b.count vertices from both frames.
            if (b.texture != k.texture || serials[same] != previousSerials_[same] || b.count != k.count ||
                std::memcmp(frame.vertices(b), previous_.vertices(k), sizeof(Vertex) * static_cast<std::size_t>(b.count)) != 0)
                break;
        }
    }
    // With 5 batches held, 3 repeating ones drop the copy, while 8 leave it good for the lowest 5.
    if (same < held_) drop();
    output_ = output;
    return same;
}

void StillLayer::remember(FrameRecording& frame, std::size_t first, std::vector<std::uint64_t>& serials) {
    std::swap(previous_, frame);
    frame.clear();
    previousFirst_ = first;
    previousSerials_.swap(serials);
}

bool StillLayer::draw() {
    if (!kept_ || held_ == 0) return false;
    if (SDL_RenderCopy(renderer_, kept_, nullptr, nullptr) == 0) return true;
    held_ = 0;
    return false;
}

void StillLayer::keep(std::size_t count) {
    // Cleared first, so that every early return or failed read leaves no copy claimed.
    held_ = 0;
    int w = 0, h = 0;
    if (count == 0 || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    int keptW = 0, keptH = 0;
    if (kept_ && (SDL_QueryTexture(kept_, nullptr, nullptr, &keptW, &keptH) != 0 || keptW != w || keptH != h)) {
        SDL_DestroyTexture(kept_);
        kept_ = nullptr;
    }
    if (!kept_) kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!kept_) return;
    // Without blending, draw() replaces the output whatever alpha was read back.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    void* pixels = nullptr;
    int pitch = 0;
    bool read = false;
    if (SDL_LockTexture(kept_, nullptr, &pixels, &pitch) == 0) {
        read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(kept_);
    }
    if (read) held_ = count;
}

void StillLayer::drop() { held_ = 0; }

}  // namespace engine
