#pragma once
// Screen capture: the next frame the director draws, saved as a PNG file in the writable
// folder. The pixels are taken right after that frame is drawn; a worker thread encodes and
// writes them while the game goes on. The completion is handed back on the main thread, at the
// start of the following frame (which waits for the file, so a run is the same every time),
// or, for a window, at the start of the first frame after the file is written; it is traced
// as {"ev":"capture","path":...,"ok":...}.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Service.h"
#include "engine/render/Image.h"

namespace engine {

class Engine;
class FrameSource;

class ScreenCapture : public Service {
public:
    using Completion = std::function<void(bool ok, const std::string& fullPath)>;

    explicit ScreenCapture(Engine& engine);
    ~ScreenCapture() override;  // waits for the files being written

    // When a capture is delivered: at the start of the frame after the one drawn (waiting for
    // its file), or at the first frame start after its file is written (a window, where no
    // frame may wait).
    enum class Delivery { NextFrame, WhenWritten };
    void setDelivery(Delivery delivery) { delivery_ = delivery; }

    // Saves the next drawn frame as getWritablePath() + fileName (a relative name without
    // ".."). `done` is called once, never from inside this call. Without a renderer that can
    // give pixels, or when the file cannot be written, ok is false and no file is left.
    void captureScreen(Completion done, const std::string& fileName);

    // Pixels from here instead of the director's renderer (the renderer must still draw).
    void setFrameSource(FrameSource* source) { source_ = source; }

    void onFrameStart() override;
    void onFrameDrawn() override;
    // The following frame's start waits for a file being written (Delivery::NextFrame), so
    // the headless clock has nothing to wait for.
    bool hasPendingWork() const override { return false; }
    // A capture requested and not yet delivered.
    bool isCapturing() const;

private:
    struct Request {
        Completion done;
        std::string path;
        bool ok = false;
        std::uint64_t ordinal = 0;  // 1 for the first capture asked for, and so on
    };
    // A file being written on the worker.
    struct Write {
        Request request;
        std::shared_ptr<const Image> frame;
        bool done = false;
        std::string fault;  // what failed, for the log line on the game's thread
    };
    FrameSource* frameSource() const;
    void work();
    // Moves the writes that are done (or, with `wait`, all of them) to finished_, in order.
    void collectWrites(bool wait);

    Engine& engine_;
    FrameSource* source_ = nullptr;
    Delivery delivery_ = Delivery::NextFrame;
    std::vector<Request> waiting_;   // for the next drawn frame
    std::vector<Request> finished_;  // for the next frame start
    std::uint64_t requests_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Write> writes_;  // oldest first; the worker takes them in order
    std::size_t next_ = 0;      // index in writes_ of the first not yet taken
    bool stopping_ = false;
    std::thread worker_;        // started with the first capture
};

}  // namespace engine
