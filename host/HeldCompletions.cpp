/*
 * Keeps the (kind, ordinal) pairs a script has released; admit() refuses a completion until its
 * pair is there, then removes the pair, so asking again fails.
 */
#include "host/HeldCompletions.h"

#include "engine/core/Engine.h"
#include "engine/core/Service.h"

namespace host {

bool HeldCompletions::admit(std::string_view kind, std::uint64_t ordinal) {
    auto it = released_.find(std::pair<std::string, std::uint64_t>(std::string(kind), ordinal));
    if (it == released_.end()) return false;
    released_.erase(it);
    return true;
}

void setDeliveryGate(engine::Engine& engine, engine::DeliveryGate* gate) {
    for (engine::Service* s : engine.services()) s->setDeliveryGate(gate);
}

}  // namespace host
