#pragma once
// Decides in which frame a finished piece of asynchronous work (an HTTP answer, a download,
// a screen capture) is handed to the game. Without a gate a service delivers each completion
// at the first frame start after it finished. A recording run notes where each one landed;
// its replay holds each one back until that frame, so both runs see the same frames.

#include <cstdint>
#include <string_view>

namespace engine {

class DeliveryGate {
public:
    virtual ~DeliveryGate() = default;
    // Asked at a frame start, on the main thread, for a completion that would be delivered
    // now. `kind` is the service's word for its work ("http", "download", "capture");
    // `ordinal` counts that service's work from 1 in the order it was started. False keeps
    // the completion for a later frame start, where it is asked about again.
    virtual bool admit(std::string_view kind, std::uint64_t ordinal) = 0;
};

}  // namespace engine
