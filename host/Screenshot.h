#pragma once
// The script's `screenshot FILE`: draw the current frame and save it as a PNG file.
//
// Encoding the PNG is most of a screenshot's cost, so it is done behind the game: the frame
// is drawn and read at once, then encoded (engine/capture/PngFile.h) and written on worker threads
// while the game goes on. What failed is reported on the game's thread, in order, at a fixed point (when the
// screenshot kInFlight after it is taken, or when the script ends), so a run's trace and
// output are the same every time.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"
#include "host/HeadlessRunner.h"

namespace engine {
class SdlRenderer;
}

namespace host {

class ScreenshotWriter {
public:
    explicit ScreenshotWriter(engine::SdlRenderer& renderer);
    ~ScreenshotWriter();  // finishes
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Draws the frame and queues it for `path`; false (logged) when it could not be drawn.
    // Should the file not get written, the log says why and `failureNote` goes to stderr.
    bool save(const std::string& path, std::string failureNote);
    // Waits until every queued screenshot is written, reporting those that were not.
    void finish();

    // Screenshots queued and not yet reported; the oldest is waited for beyond this. A fixed
    // number, whatever the machine, as it fixes where a failure is reported.
    static constexpr std::size_t kInFlight = 6;
    // Workers encoding side by side: one for each core but the game's, up to kMostWorkers, so
    // the game goes on while screenshots are written wherever cores are free.
    static constexpr int kMostWorkers = 4;
    static int workerCount();

private:
    struct Job {
        std::string path;
        std::string failureNote;
        engine::Image image;
        bool done = false;
        std::string fault;  // empty when written
    };
    void work();
    // Waits for the oldest job and reports it.
    void retireOldest(std::unique_lock<std::mutex>& lock);

    engine::SdlRenderer& renderer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;  // oldest first; the worker takes them in order
    std::size_t next_ = 0;  // index in jobs_ of the first not yet taken by a worker
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    // Frames' pixel buffers written out, given to the next screenshots.
    static constexpr std::size_t kSpareFrames = 2;
    std::vector<std::vector<std::uint8_t>> spare_;
};

// The runner's hooks onto `writer`: the renderer draws the current state offscreen at
// 960 x 640, whatever the window's size. Empty without a writer: the runner then reports and
// skips screenshots.
ScreenshotHooks makeScreenshotHooks(ScreenshotWriter* writer);

}  // namespace host
