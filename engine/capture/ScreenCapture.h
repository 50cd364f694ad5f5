#pragma once
// Screen capture: the next frame the director draws, saved as a PNG file in the writable
// folder. The pixels are taken right after that frame is drawn and written at once; the
// completion is handed back at the start of the following frame, on the main thread, and
// traced as {"ev":"capture","path":...,"ok":...}.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class Engine;
class FrameSource;

class ScreenCapture : public Service {
public:
    using Completion = std::function<void(bool ok, const std::string& fullPath)>;

    explicit ScreenCapture(Engine& engine);

    // Saves the next drawn frame as getWritablePath() + fileName (a relative name without
    // ".."). `done` is called once, never from inside this call. Without a renderer that can
    // give pixels, or when the file cannot be written, ok is false and no file is left.
    void captureScreen(Completion done, const std::string& fileName);

    // Pixels from here instead of the director's renderer (the renderer must still draw).
    void setFrameSource(FrameSource* source) { source_ = source; }

    void onFrameStart() override;
    void onFrameDrawn() override;
    // Nothing runs off the main thread: a capture moves on only as frames are drawn, so it
    // never holds the headless clock back.
    bool hasPendingWork() const override { return false; }
    // A capture requested and not yet delivered.
    bool isCapturing() const { return !waiting_.empty() || !finished_.empty(); }

private:
    struct Request {
        Completion done;
        std::string path;
        bool ok = false;
        std::uint64_t ordinal = 0;  // 1 for the first capture asked for, and so on
    };
    FrameSource* frameSource() const;

    Engine& engine_;
    FrameSource* source_ = nullptr;
    std::vector<Request> waiting_;   // for the next drawn frame
    std::vector<Request> finished_;  // for the next frame start
    std::uint64_t requests_ = 0;
};

}  // namespace engine
