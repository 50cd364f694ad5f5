#pragma once

#include "engine/render/Image.h"

namespace engine {

// Gives the pixels of the frame just drawn, at design resolution (960 x 640), whatever the
// size of the window. Screen capture reads it right after the director has drawn.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // False (and a log line) when no picture can be had.
    virtual bool readFrame(Image& out) = 0;
};

}  // namespace engine
