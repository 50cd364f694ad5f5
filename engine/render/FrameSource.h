#pragma once

#include "engine/render/Image.h"

namespace engine {

// Gives the pixels of the frame just drawn: 960 x 640 (the design size) from a window of any
// size and from the default offscreen target. Screen capture reads it right after the
// director has drawn.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // False (and a log line) when no picture can be had.
    virtual bool readFrame(Image& out) = 0;
};

}  // namespace engine
