/*
 * Streams response bodies into temporary files and settles their fate when curl reports the end.
 * startTransfer opens the file and hands curl two callbacks: the sink appends chunks, and the done
 * callback takes the entry out of the map, lets finish() rename or remove the file, and passes the
 * resulting message to complete(). Both run from progress(), which drives curl.
 */
#include "engine/net/CurlFileDownloader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

CurlFileDownloader::CurlFileDownloader() = default;

CurlFileDownloader::~CurlFileDownloader() {
    for (auto& [id, t] : transfers_) discard(*t);
}

// Closes the stream before removing its file. A null stream is fine, and a file that is already
// gone raises nothing because of the error_code.
void CurlFileDownloader::discard(Transfer& t) {
    if (t.file) std::fclose(t.file);
    t.file = nullptr;
    std::error_code ec;
    fs::remove(t.temporary, ec);
}

void CurlFileDownloader::startTransfer(DownloadId id, const DownloadTask& task, const TransferLimits& limits) {
    auto t = std::make_unique<Transfer>();
    t->target = task.storagePath;
    t->temporary = temporaryPathFor(task.storagePath, id);
    t->accept = task.accept;
    std::error_code ec;
    const fs::path parent = fs::path(t->target).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    t->file = std::fopen(t->temporary.c_str(), "wb");
    if (!t->file) {
        complete(id, "cannot write " + t->temporary + ": " + std::strerror(errno));
        return;
    }
    // The sink can keep this plain pointer because the map owns the Transfer through a unique_ptr:
    // a rehash moves the pointer, not the object.
    Transfer* raw = t.get();
    auto sink = [raw](std::string_view chunk, std::string& error) {
        if (std::fwrite(chunk.data(), 1, chunk.size(), raw->file) != chunk.size()) {
            error = "cannot write " + raw->temporary + ": " + std::strerror(errno);
            return false;
        }
        raw->written += chunk.size();
        return true;
    };
    auto done = [this, id](std::uint64_t, const TransferOutcome& out) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        // Taken out of the map before finish() runs the content check, so a cancel made from that
        // check finds no entry and cannot close the file a second time.
        std::unique_ptr<Transfer> owned = std::move(it->second);
        transfers_.erase(it);
        complete(id, finish(*owned, out));
    };
    t->curlId = curl_.start(task.url, limits, std::move(sink), std::move(done));
    if (t->curlId == 0) {
        discard(*t);
        complete(id, "transfer could not be set up");
        return;
    }
    transfers_.emplace(id, std::move(t));
}

// Renames the finished file into place, or removes it; returns the error ("" on success).
std::string CurlFileDownloader::finish(Transfer& t, const TransferOutcome& out) {
    std::string error = out.error;
    // A transfer counts as completed whatever the status, so a 404 page arrives here without an
    // error and has to be turned down by its status.
    if (error.empty() && (out.status < 200 || out.status >= 300)) error = "HTTP status " + std::to_string(out.status);
    if (error.empty() && t.written == 0) error = "empty body";
    // fflush hands the C buffer to the system and fsync pushes it to disk; both need the stream
    // still open.
    if (error.empty()) {
        // On disk before the rename, so a crash cannot leave a renamed but empty file.
        if (std::fflush(t.file) != 0 || ::fsync(::fileno(t.file)) != 0)
            error = "cannot write " + t.temporary + ": " + std::strerror(errno);
    }
    if (!error.empty()) {
        discard(t);
        return error;
    }
    const bool closed = std::fclose(t.file) == 0;
    t.file = nullptr;
    std::error_code ec;
    if (!closed) {
        error = "cannot write " + t.temporary;
    } else if (t.accept && !(error = t.accept(t.temporary)).empty()) {
        error = "refused: " + error;
    } else {
        fs::rename(t.temporary, t.target, ec);
        if (ec) error = "cannot rename to " + t.target + ": " + ec.message();
    }
    if (!error.empty()) fs::remove(t.temporary, ec);
    return error;
}

void CurlFileDownloader::cancelTransfer(DownloadId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    // Curl is stopped first, as its sink writes to the file that discard() closes.
    curl_.cancel(it->second->curlId);
    discard(*it->second);
    transfers_.erase(it);
}

void CurlFileDownloader::progress() { curl_.perform(); }

}  // namespace engine
