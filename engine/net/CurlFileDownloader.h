#pragma once
// The real file downloader on libcurl's multi interface, driven from the main loop.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/files/WholeFile.h"
#include "engine/net/CurlTransfers.h"
#include "engine/net/FileDownloader.h"

namespace engine {

class CurlFileDownloader final : public FileDownloader {
public:
    CurlFileDownloader();
    ~CurlFileDownloader() override;  // unfinished tasks leave no temporary file

    bool hasPendingWork() const override { return !transfers_.empty(); }
    void progress() override;
    void waitForProgress(std::chrono::milliseconds most) override { curl_.wait(most); }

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
    std::string finish(Transfer& t, const TransferOutcome& out);

    std::unordered_map<DownloadId, std::unique_ptr<Transfer>> transfers_;
    CurlTransfers curl_;  // after transfers_: gone first, as its sinks point into them
};

}  // namespace engine
