/*
 * Streams each download into a whole-file writer while the main loop drives curl through
 * progress(). When a transfer ends, its callback takes the entry out of the map, checks the
 * result, moves the file into place and reports the outcome under the download's id. A failed or
 * cancelled download leaves the older target as it was.
 */
#include "engine/net/CurlFileDownloader.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

CurlFileDownloader::CurlFileDownloader() = default;

// Each transfer's temporary file goes with it.
CurlFileDownloader::~CurlFileDownloader() = default;

void CurlFileDownloader::startTransfer(DownloadId id, const DownloadTask& task, const TransferLimits& limits) {
    std::error_code ec;
    const fs::path parent = fs::path(task.storagePath).parent_path();
    // The error code is not read: if the folder is still missing, the writer fails to create its
    // file and reports that.
    if (!parent.empty()) fs::create_directories(parent, ec);
    auto t = std::make_unique<Transfer>(task.storagePath);
    t->accept = task.accept;
    if (!t->file.good()) {
        complete(id, t->file.fault().describe(task.storagePath));
        return;
    }
    // Moving the owning pointer into the map leaves the Transfer at the same address, so the
    // sink's pointer stays valid.
    Transfer* raw = t.get();
    auto sink = [raw](std::string_view chunk, std::string& error) {
        if (raw->file.write(chunk)) return true;
        error = raw->file.fault().describe(raw->file.target());
        return false;
    };
    auto done = [this, id](std::uint64_t, const TransferOutcome& out) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        std::unique_ptr<Transfer> owned = std::move(it->second);
        // The entry goes before complete() is called, so by then this download no longer counts as
        // pending.
        transfers_.erase(it);
        complete(id, finish(*owned, out));
    };
    t->curlId = curl_.start(task.url, limits, std::move(sink), std::move(done));
    if (t->curlId == 0) {
        complete(id, "transfer could not be set up");
        return;
    }
    transfers_.emplace(id, std::move(t));
}

// Renames the finished file into place, or removes it; returns the error ("" on success).
std::string CurlFileDownloader::finish(Transfer& t, const TransferOutcome& out) {
    // The first error wins and skips the later steps: a 404 gives "HTTP status 404", the content
    // check is never called, and the temporary file is removed.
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
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    // Curl is stopped before the erase, because the sink points into the Transfer being destroyed.
    curl_.cancel(it->second->curlId);
    transfers_.erase(it);
}

void CurlFileDownloader::progress() { curl_.perform(); }

}  // namespace engine
