#pragma once
// A frame animation: picture files shown in turn, each for the same delay, the whole list
// played `loops` times. A value: Animate copies it.

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Animation {
    std::vector<std::string> frames;  // picture file names, in the order shown
    double delayPerUnit = 0.0;        // seconds per frame
    unsigned loops = 1;               // plays of the whole list

    static Animation create(std::vector<std::string> files = {}, double delay = 0.0, unsigned loops = 1) {
        return Animation{std::move(files), delay, loops};
    }
    void addSpriteFrameWithFile(std::string file) { frames.push_back(std::move(file)); }
    void setDelayPerUnit(double seconds) { delayPerUnit = seconds; }
    void setLoops(unsigned count) { loops = count; }

    double getDuration() const { return double(frames.size()) * delayPerUnit * loops; }
};

}  // namespace engine
