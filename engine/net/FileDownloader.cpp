/*
 * Keeps the books for download tasks while a backend does the transfers. A task sits in inFlight_
 * until complete() moves it to completed_, and onFrameStart() takes that list as a batch, sorts it
 * by id and calls the handlers. Failures found at creation take the same road, so no handler runs
 * inside createDownloadFileTask().
 */
#include "engine/net/FileDownloader.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/base/Trace.h"
#include "engine/core/Engine.h"
#include "engine/net/WebUrl.h"

namespace engine {

namespace {
void trace(std::string_view ev, TraceFields fields) {
    if (Engine* e = Engine::current()) e->trace().emit(ev, std::move(fields));
}
}  // namespace

// Raises the general 1 MiB body cap to 8 MiB for files.
FileDownloader::FileDownloader() { limits_.maxBodyBytes = kDefaultMaxBytes; }

DownloadId FileDownloader::createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                  const std::string& identifier, DownloadContentCheck accept) {
    const DownloadId id = nextId_++;
    trace("download", {{"url", url}, {"path", storagePath}});
    DownloadTask task{url, storagePath, identifier, std::move(accept)};
    // The map gets a copy: a backend may call complete() from within startTransfer(), which erases
    // the entry while the task reference is still in use.
    inFlight_.emplace(id, task);
    if (std::string why = checkWebUrl(url); !why.empty()) {
        log("download: refused %s: %s", logText(url).c_str(), why.c_str());
        complete(id, "refused: " + why);
    } else if (storagePath.empty()) {
        complete(id, "no storage path");
    } else {
        startTransfer(id, task, limits_);
    }
    return id;
}

void FileDownloader::cancel(DownloadId id) {
    if (inFlight_.erase(id)) {
        cancelTransfer(id);
        return;
    }
    // Already completed, so the backend has nothing left to stop; only the waiting delivery is
    // dropped.
    completed_.erase(std::remove_if(completed_.begin(), completed_.end(),
                                    [id](const Completion& c) { return c.id == id; }),
                     completed_.end());
    // onFrameStart() is walking this batch by index, so the entry is marked with id 0, never a
    // real task, and not erased.
    for (Completion& c : delivering_)
        if (c.id == id) c.id = 0;  // being delivered right now: skip it
}

void FileDownloader::setHandlers(DownloadSuccessHandler onSuccess, DownloadErrorHandler onError) {
    onSuccess_ = std::move(onSuccess);
    onError_ = std::move(onError);
}

void FileDownloader::complete(DownloadId id, std::string errorMessage) {
    auto it = inFlight_.find(id);
    // A cancelled task is no longer in flight, so a late report from the backend is ignored.
    if (it == inFlight_.end()) return;
    completed_.push_back({id, std::move(it->second), std::move(errorMessage)});
    inFlight_.erase(it);
}

void FileDownloader::onFrameStart() {
    progress();
    delivering_.clear();
    // Tasks that complete while handlers run land in the emptied completed_ and wait for a later
    // frame.
    delivering_.swap(completed_);
    // In the order the tasks were created (see HttpClient::onFrameStart).
    std::stable_sort(delivering_.begin(), delivering_.end(),
                     [](const Completion& a, const Completion& b) { return a.id < b.id; });
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        // A copy, so a handler that cancels this very task changes the batch entry and not the
        // data it was given.
        Completion c = delivering_[i];
        if (c.id == 0) continue;
        if (!admitted("download", c.id)) {
            delivering_[i].held = true;
            continue;
        }
        const bool ok = c.error.empty();
        trace("download-done", {{"path", c.task.storagePath}, {"ok", ok}});
        // Copies: a handler may install a new pair while it runs.
        if (ok) {
            if (DownloadSuccessHandler h = onSuccess_) h(c.task);
        } else {
            log("download: %s failed: %s", logText(c.task.url).c_str(), logText(c.error, 300).c_str());
            if (DownloadErrorHandler h = onError_) h(c.task, c.error);
        }
    }
    // What the delivery gate kept back (and no handler cancelled since) waits for a later frame.
    std::deque<Completion> held;
    for (Completion& c : delivering_)
        if (c.held && c.id != 0) held.push_back(std::move(c));
    // The mark belongs to one delivery only; the next one asks the gate again.
    for (Completion& c : held) c.held = false;
    completed_.insert(completed_.begin(), std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
    delivering_.clear();
}

}  // namespace engine
