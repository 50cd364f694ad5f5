#pragma once
// A trace's last lines when the program dies: the trace holds a frame's lines until the frame
// ends (engine/base/Trace.h), so a crash, an abort (a failed assert) or a kill would lose the
// frame that showed what went wrong. While installed, the fatal signals first write what the
// trace holds, then take their course as before (the default, or a sanitizer's report).

namespace engine {
class Trace;
}

namespace host {

class FatalSignalFlush {
public:
    // `trace` must write to a descriptor (Trace::setSinkDescriptor) for as long as this lives.
    explicit FatalSignalFlush(engine::Trace& trace);
    ~FatalSignalFlush();  // the handlers that were there before
    FatalSignalFlush(const FatalSignalFlush&) = delete;
    FatalSignalFlush& operator=(const FatalSignalFlush&) = delete;
};

}  // namespace host
