/*
 * Takes screenshots in stages spread over frames. A request waits until a frame has been drawn,
 * its pixels are read back, a worker thread encodes and writes the file, and a later frame start
 * traces the result and calls the completion. The mutex guards writes_, next_ and stopping_, which
 * the worker shares; waiting_ and finished_ are handled outside it and belong to the thread that
 * drives the frames. Refused or failed requests take the same way out, with ok false.
 */
#include "engine/capture/ScreenCapture.h"

#include <filesystem>
#include <iterator>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/capture/PngFile.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/files/WholeFile.h"
#include "engine/render/FrameSource.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Accepts only names that stay below the folder they are appended to: "shots/a.png" passes, while
// "/a.png", "shots/" and "a/../b.png" are refused.
bool isSafeName(const std::string& name) {
    if (name.empty()) return false;
    const fs::path p(name);
    if (p.is_absolute() || !p.has_filename()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

ScreenCapture::ScreenCapture(Engine& engine) : engine_(engine) {}

// The worker leaves only when no write is left to start, so pictures already handed to it are
// still saved. Their completions are not called.
ScreenCapture::~ScreenCapture() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool ScreenCapture::isCapturing() const {
    std::lock_guard lock(mutex_);
    return !waiting_.empty() || !finished_.empty() || !writes_.empty();
}

void ScreenCapture::work() {
    std::vector<std::uint8_t> file;  // the encoded bytes, its memory kept from one to the next
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || next_ < writes_.size(); });
        if (next_ >= writes_.size()) return;  // stopping, nothing left
        // writes_ grows at the back and loses its front only once that write is done.
        Write& w = writes_[next_++];
        // Encoding and disk work run unlocked, so the frame thread can queue more meanwhile. The
        // reference w stays valid because a deque does not move its elements when it grows at the
        // back or loses its front.
        lock.unlock();
        std::string fault;
        std::error_code ec;
        // An error here is not looked at: if the folder could not be made, the write below fails
        // and reports it.
        fs::create_directories(fs::path(w.request.path).parent_path(), ec);
        bool ok = encodePng(*w.frame, file, fault);
        if (ok) {
            // The photo is kept: on the disk before it replaces the older one.
            const FileFault failed = writeFileWhole(
                w.request.path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()),
                Durability::Synced);
            if (failed) fault = failed.describe(w.request.path);
            ok = !failed;
        }
        lock.lock();
        w.request.ok = ok;
        w.fault = ok ? std::string() : fault;
        // Requests of one frame share its pixels; the last write to let go frees them.
        w.frame.reset();
        // Set under the lock together with the results. Once it is released, collectWrites may
        // move the entry out, so w must not be used again.
        w.done = true;
        changed_.notify_all();
    }
}

void ScreenCapture::collectWrites(bool wait) {
    std::unique_lock lock(mutex_);
    while (!writes_.empty()) {
        if (!writes_.front().done) {
            if (!wait) break;
            changed_.wait(lock, [this] { return writes_.front().done; });
        }
        Write w = std::move(writes_.front());
        writes_.pop_front();
        // next_ is an index into writes_, so it moves down with the entries: with three writes and
        // next_ at 2, taking the first leaves two and next_ at 1, still the same write.
        --next_;
        // Logged here because the worker must not log; it only leaves the text in the entry.
        if (!w.fault.empty()) log("png: %s", w.fault.c_str());
        finished_.push_back(std::move(w.request));
    }
}

FrameSource* ScreenCapture::frameSource() const {
    if (source_) return source_;
    return dynamic_cast<FrameSource*>(engine_.director().getRenderer());
}

// The completion is never called from inside this function, even for a refusal: the request goes
// to finished_ and is answered by onFrameStart. Each request takes an ordinal, refused ones
// included.
void ScreenCapture::captureScreen(Completion done, const std::string& fileName) {
    Request request{std::move(done), engine_.files().getWritablePath() + fileName, false, ++requests_};
    if (!isSafeName(fileName)) {
        logWarning("capture: refused file name \"%s\"", fileName.c_str());
        finished_.push_back(std::move(request));
        return;
    }
    if (!engine_.director().getRenderer() || !frameSource()) {
        logWarning("capture: nothing draws the screen, %s not taken", request.path.c_str());
        finished_.push_back(std::move(request));
        return;
    }
    waiting_.push_back(std::move(request));
    engine_.director().requestDraw();
}

void ScreenCapture::onFrameDrawn() {
    if (waiting_.empty()) return;
    // One read serves all the requests waiting for this frame, each writing its own file from the
    // shared image.
    auto frame = std::make_shared<Image>();
    FrameSource* source = frameSource();
    if (!source || !source->readFrame(*frame)) {
        for (Request& r : waiting_) finished_.push_back(std::move(r));
        waiting_.clear();
        return;
    }
    std::unique_lock lock(mutex_);
    for (Request& r : waiting_) writes_.push_back({std::move(r), frame, false, {}});
    waiting_.clear();
    // The thread starts with the first picture and is then kept. It cannot look at the queue
    // before the unlock below.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    lock.unlock();
    changed_.notify_all();
}

void ScreenCapture::onFrameStart() {
    // A renderer taken away after the request would leave it waiting for ever.
    if (!waiting_.empty() && (!engine_.director().getRenderer() || !frameSource())) {
        logWarning("capture: the renderer went away before the frame was drawn");
        for (Request& r : waiting_) finished_.push_back(std::move(r));
        waiting_.clear();
    }
    // With next-frame delivery this blocks until every queued write is done, so the frame in which
    // a completion runs does not depend on the speed of the disk.
    collectWrites(delivery_ == Delivery::NextFrame);
    if (finished_.empty()) return;
    std::vector<Request> ready;
    ready.swap(finished_);  // a completion may ask for the next capture
    std::vector<Request> held;  // kept back by the delivery gate, for a later frame
    for (Request& r : ready) {
        if (!admitted("capture", r.ordinal)) {
            held.push_back(std::move(r));
            continue;
        }
        engine_.trace().emit("capture", {{"path", r.path}, {"ok", r.ok}});
        if (r.done) r.done(r.ok, r.path);
    }
    // Held requests go back in front of those the completions have added meanwhile, which keeps
    // the older ones first.
    finished_.insert(finished_.begin(), std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
}

}  // namespace engine
