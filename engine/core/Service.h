#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <thread>

#include "engine/core/DeliveryGate.h"

namespace engine {

// A process-wide engine service (settings, audio, HTTP, ...). The engine owns its services;
// each one is an interface with a real backend and a test backend.
class Service {
public:
    virtual ~Service() = default;
    // Called once at the start of every frame, on the main thread: deliver the completions of
    // asynchronous work here, never from another thread.
    virtual void onFrameStart() {}
    // Called after a frame has been drawn (screen capture hooks in here).
    virtual void onFrameDrawn() {}
    // Asynchronous work still in flight (not yet finished and waiting for delivery). The
    // headless loop waits for it, calling progress(), before it advances the clock, so that
    // every completion lands on a predictable frame.
    virtual bool hasPendingWork() const { return false; }
    // Move in-flight work forward without delivering anything (non-blocking, main thread).
    virtual void progress() {}
    // Blocks until in-flight work may move on (its connections have data) or `most` has
    // passed; the headless loop calls it between progress() calls instead of sleeping.
    virtual void waitForProgress(std::chrono::milliseconds most) { std::this_thread::sleep_for(most); }

    // Services with asynchronous work ask the gate before each delivery; null: no gate.
    // The gate must outlive the service or be taken away first.
    void setDeliveryGate(DeliveryGate* gate) { gate_ = gate; }

protected:
    bool admitted(std::string_view kind, std::uint64_t ordinal) const {
        return !gate_ || gate_->admit(kind, ordinal);
    }

private:
    DeliveryGate* gate_ = nullptr;
};

}  // namespace engine
