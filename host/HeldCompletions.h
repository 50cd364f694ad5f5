#pragma once
// The delivery gate of a replay (`hold-completions`, `deliver` in a script): every
// completion of asynchronous work waits until the script releases it, and is then delivered
// at the next frame start at which it has finished. A recording releases each one just
// before the frame the window delivered it in, so the replay sees it in the same frame.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/DeliveryGate.h"

namespace engine {
class Engine;
}

namespace host {

class HeldCompletions : public engine::DeliveryGate {
public:
    void release(std::string_view kind, std::uint64_t ordinal) { released_.emplace(kind, ordinal); }
    // Released ones only, each once.
    bool admit(std::string_view kind, std::uint64_t ordinal) override;

private:
    std::set<std::pair<std::string, std::uint64_t>> released_;
};

// Puts `gate` (null: none) in front of every service of the engine.
void setDeliveryGate(engine::Engine& engine, engine::DeliveryGate* gate);

}  // namespace host
