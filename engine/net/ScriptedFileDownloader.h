#pragma once
// A test backend of the file downloader: file contents come from a table the test fills,
// nothing goes over the network. A served file is in place before its completion is
// delivered (next frame, traced like a real one); an address without content fails as if
// offline, and an empty content fails as an empty body, leaving the target untouched.

#include <map>
#include <string>
#include <vector>

#include "engine/net/FileDownloader.h"

namespace engine {

class ScriptedFileDownloader final : public FileDownloader {
public:
    void serve(const std::string& url, std::string content) { files_[url] = std::move(content); }
    void forget(const std::string& url) { files_.erase(url); }

    // The tasks started, in order (refused ones included).
    const std::vector<DownloadTask>& requested() const { return requested_; }

protected:
    void startTransfer(DownloadId id, const DownloadTask& task, const TransferLimits& limits) override;
    void cancelTransfer(DownloadId) override {}

private:
    std::map<std::string, std::string> files_;
    std::vector<DownloadTask> requested_;
};

}  // namespace engine
