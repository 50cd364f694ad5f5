#pragma once
// The output after the bottom of a frame, kept while that bottom repeats exactly: a modal
// over a scene that stands still, the scene under a fading veil, a panel whose page is
// read. SDL's software renderer then copies one picture back instead of drawing the scene
// again. The frame's batches are compared with the previous frame's (picture, upload and
// every vertex); pictures never change their pixels, so equal batches draw equal pixels.

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/FrameRecording.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class StillLayer {
public:
    explicit StillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // The frame's batches from `first` on, with the upload serial of each one's picture (0
    // for none). Gives how many of them, from the bottom, repeat the previous frame's at
    // the same output size; what is kept no longer applies when fewer than it holds repeat.
    std::size_t compare(const FrameRecording& frame, std::size_t first, const std::vector<std::uint64_t>& serials,
                        Size output);
    // Once the frame compared is drawn: it becomes the previous frame, taken over whole (no
    // copy); `frame` and `serials` get the buffers of the one before, to be filled anew.
    void remember(FrameRecording& frame, std::size_t first, std::vector<std::uint64_t>& serials);
    // How many batches the kept output holds (0: none is kept).
    std::size_t held() const { return held_; }
    // Copies the kept output over the whole output.
    bool draw();
    // Keeps the output as it is now, after `count` batches of the frame last compared.
    void keep(std::size_t count);
    void drop();  // the picture stays for the next keep

private:
    SDL_Renderer* renderer_;
    // The previous frame, from its first seen batch on (its pictures are compared only, never
    // used: they may be gone), and the upload serials of those batches.
    FrameRecording previous_;
    std::size_t previousFirst_ = 0;
    std::vector<std::uint64_t> previousSerials_;
    Size output_;
    SDL_Texture* kept_ = nullptr;
    std::size_t held_ = 0;
};

}  // namespace engine
