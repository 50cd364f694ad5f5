#include "host/Screenshot.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/capture/PngFile.h"
#include "engine/files/WholeFile.h"
#include "engine/render/SdlRenderer.h"

namespace host {

ScreenshotWriter::ScreenshotWriter(engine::SdlRenderer& renderer) : renderer_(renderer) {}

// finish() empties the queue first, so the workers are idle when told to stop.
ScreenshotWriter::~ScreenshotWriter() {
    finish();
    std::unique_lock lock(mutex_);
    stopping_ = true;
    lock.unlock();
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

bool ScreenshotWriter::save(const std::string& path, std::string failureNote) {
    Job job{path, std::move(failureNote), {}, false, {}};
    std::unique_lock lock(mutex_);
    if (!spare_.empty()) {
        // A frame's worth already in memory: reading into it costs no page faults.
        job.image.rgba = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    if (!renderer_.drawScreenshot(path, job.image)) return false;
    lock.lock();
    while (jobs_.size() >= kInFlight) retireOldest(lock);
    jobs_.push_back(std::move(job));
    if (workers_.empty())
        for (int i = 0; i < workerCount(); ++i) workers_.emplace_back([this] { work(); });
    lock.unlock();
    changed_.notify_all();
    return true;
}

void ScreenshotWriter::finish() {
    std::unique_lock lock(mutex_);
    while (!jobs_.empty()) retireOldest(lock);
}

void ScreenshotWriter::retireOldest(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return jobs_.front().done; });
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Indexes shift with the removed front: with next_ at 2, the job it meant now sits at 1.
    --next_;
    if (job.fault.empty()) return;
    lock.unlock();  // the log reaches the trace; nothing of ours is touched meanwhile
    engine::log("png: %s", job.fault.c_str());
    std::fprintf(stderr, "%s\n", job.failureNote.c_str());
    lock.lock();
}

void ScreenshotWriter::work() {
    std::vector<std::uint8_t> file;  // the encoded bytes, its memory kept from one to the next
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || next_ < jobs_.size(); });
        if (next_ >= jobs_.size()) return;  // stopping, nothing left
        // The deque only grows at the back and loses its front once that job is done, so
        // `job` stays where it is while it is worked on.
        Job& job = jobs_[next_++];
        lock.unlock();
        std::string fault;
        bool written = engine::encodePng(job.image, file, fault);
        if (written) {
            // Screenshots are for QA: written whole, not synced to the disk.
            const engine::FileFault failed = engine::writeFileWhole(
                job.path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()),
                engine::Durability::Unsynced);
            if (failed) fault = failed.describe(job.path);
            written = !failed;
        }
        lock.lock();
        job.fault = written ? std::string() : (fault.empty() ? std::string("cannot write ") + job.path : fault);
        job.done = true;
        if (spare_.size() < kSpareFrames) spare_.push_back(std::move(job.image.rgba));
        job.image = {};
        changed_.notify_all();
    }
}

int ScreenshotWriter::workerCount() {
    // The game keeps one core; a screenshot takes a few milliseconds to encode, and scripts
    // take them in bursts.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kMostWorkers);
}

ScreenshotHooks makeScreenshotHooks(ScreenshotWriter* writer) {
    if (!writer) return {};
    return {[writer](const std::string& path, const std::string& note) { return writer->save(path, note); },
            [writer] { writer->finish(); }};
}

}  // namespace host
