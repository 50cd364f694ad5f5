#pragma once
// The real file downloader on libcurl's multi interface, driven from the main loop. A body
// that has arrived is finished on a worker thread: synced to the disk, checked and renamed
// into place (a few milliseconds a file that the game's thread does not wait for); its
// completion is reported at the first progress() after that.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/WorkerPool.h"
#include "engine/files/WholeFile.h"
#include "engine/net/CurlTransfers.h"
#include "engine/net/FileDownloader.h"

namespace engine {

class CurlFileDownloader final : public FileDownloader {
public:
    CurlFileDownloader();
    ~CurlFileDownloader() override;  // unfinished tasks leave no temporary file

    bool hasPendingWork() const override;
    void progress() override;
    void waitForProgress(std::chrono::milliseconds most) override;

protected:
    void startTransfer(DownloadId id, const DownloadTask& task, const TransferLimits& limits) override;
    void cancelTransfer(DownloadId id) override;

private:
    struct Transfer {
        explicit Transfer(const std::string& target) : file(target) {}
        std::uint64_t curlId = 0;
        DownloadContentCheck accept;
        WholeFileWriter file;  // removed unless it lands whole
    };
    static std::string finish(Transfer& t, const TransferOutcome& out);
    // Hands every finished body's result to complete(), in the order they finished.
    void collectFinished();

    std::unordered_map<DownloadId, std::unique_ptr<Transfer>> transfers_;
    CurlTransfers curl_;  // after transfers_: gone first, as its sinks point into them

    // Bodies being finished on the workers, and their results (id, error) once they are.
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::size_t finishing_ = 0;
    std::vector<std::pair<DownloadId, std::string>> results_;
    WorkerPool workers_;  // last: gone first, its running jobs waited for
};

}  // namespace engine
