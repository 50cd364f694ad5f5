#include "engine/capture/ScreenCapture.h"

#include <filesystem>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/capture/PngFile.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FrameSource.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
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

FrameSource* ScreenCapture::frameSource() const {
    if (source_) return source_;
    return dynamic_cast<FrameSource*>(engine_.director().getRenderer());
}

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
    Image frame;
    FrameSource* source = frameSource();
    const bool haveFrame = source && source->readFrame(frame);
    for (Request& r : waiting_) {
        if (haveFrame) {
            std::error_code ec;
            fs::create_directories(fs::path(r.path).parent_path(), ec);
            r.ok = writePngFile(r.path, frame);
        }
        finished_.push_back(std::move(r));
    }
    waiting_.clear();
}

void ScreenCapture::onFrameStart() {
    // A renderer taken away after the request would leave it waiting for ever.
    if (!waiting_.empty() && (!engine_.director().getRenderer() || !frameSource())) {
        logWarning("capture: the renderer went away before the frame was drawn");
        for (Request& r : waiting_) finished_.push_back(std::move(r));
        waiting_.clear();
    }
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
    finished_.insert(finished_.begin(), std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
}

}  // namespace engine
