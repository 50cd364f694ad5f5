#include "engine/net/CurlFileDownloader.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

// Files synced side by side: the disk takes several at once about as fast as one.
CurlFileDownloader::CurlFileDownloader() : workers_(4) {}

// Each transfer's temporary file goes with it; a body being finished is waited for.
CurlFileDownloader::~CurlFileDownloader() = default;

bool CurlFileDownloader::hasPendingWork() const {
    if (!transfers_.empty()) return true;
    std::lock_guard lock(mutex_);
    return finishing_ > 0 || !results_.empty();
}

void CurlFileDownloader::startTransfer(DownloadId id, const DownloadTask& task, const TransferLimits& limits) {
    std::error_code ec;
    const fs::path parent = fs::path(task.storagePath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    auto t = std::make_unique<Transfer>(task.storagePath);
    t->accept = task.accept;
    if (!t->file.good()) {
        complete(id, t->file.fault().describe(task.storagePath));
        return;
    }
    Transfer* raw = t.get();
    auto sink = [raw](std::string_view chunk, std::string& error) {
        if (raw->file.write(chunk)) return true;
        error = raw->file.fault().describe(raw->file.target());
        return false;
    };
    auto done = [this, id](std::uint64_t, const TransferOutcome& out) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        std::shared_ptr<Transfer> owned(std::move(it->second));
        transfers_.erase(it);
        {
            std::lock_guard lock(mutex_);
            ++finishing_;
        }
        workers_.run([this, id, owned, out] {
            std::string error = finish(*owned, out);
            {
                std::lock_guard lock(mutex_);
                --finishing_;
                results_.emplace_back(id, std::move(error));
            }
            finished_.notify_all();
            curl_.wakeUp();
        });
    };
    t->curlId = curl_.start(task.url, limits, std::move(sink), std::move(done));
    if (t->curlId == 0) {
        complete(id, "transfer could not be set up");
        return;
    }
    transfers_.emplace(id, std::move(t));
}

// Renames the finished file into place, or removes it; returns the error ("" on success).
// On a worker: touches nothing but the transfer.
std::string CurlFileDownloader::finish(Transfer& t, const TransferOutcome& out) {
    WholeFileWriter& file = t.file;
    std::string error = out.error;
    if (error.empty() && (out.status < 200 || out.status >= 300)) error = "HTTP status " + std::to_string(out.status);
    if (error.empty() && file.bytesWritten() == 0) error = "empty body";
    // Whole and on the disk before anyone looks at it or it replaces the older picture.
    if (error.empty() && !file.finish()) error = file.fault().describe(file.target());
    if (error.empty() && t.accept && !(error = t.accept(file.temporaryPath())).empty()) error = "refused: " + error;
    if (error.empty() && !file.commit()) error = file.fault().describe(file.target());
    if (!error.empty()) file.discard();
    return error;
}

void CurlFileDownloader::cancelTransfer(DownloadId id) {
    // A body being finished lands all the same (as one that had landed before the cancel);
    // only its completion is dropped, by complete().
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_.cancel(it->second->curlId);
    transfers_.erase(it);
}

void CurlFileDownloader::collectFinished() {
    std::vector<std::pair<DownloadId, std::string>> results;
    {
        std::lock_guard lock(mutex_);
        results.swap(results_);
    }
    for (auto& [id, error] : results) complete(id, std::move(error));
}

void CurlFileDownloader::progress() {
    curl_.perform();
    collectFinished();
}

void CurlFileDownloader::waitForProgress(std::chrono::milliseconds most) {
    // A worker finishing a body wakes either wait.
    if (!transfers_.empty()) {
        curl_.wait(most);
        return;
    }
    std::unique_lock lock(mutex_);
    finished_.wait_for(lock, most, [this] { return finishing_ == 0 || !results_.empty(); });
}

}  // namespace engine
