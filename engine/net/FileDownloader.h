#pragma once
// Downloads files from http/https addresses to local paths. A file is written whole or not at
// all (engine/files/WholeFile.h): it replaces its target only when the whole body arrived, is
// not empty and passes the task's content check (when it has one), so a failed, interrupted
// or wrong download never leaves half a picture behind nor replaces a good one.
// One success handler and one error handler at a time: installing a pair replaces the
// previous pair, and a completion goes to the pair installed when it is delivered.
// Traced: "download" {url, path} when a task starts, "download-done" {path, ok} on delivery.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Service.h"
#include "engine/net/TransferLimits.h"

namespace engine {

using DownloadId = std::uint64_t;  // 0 is no task

// Looks at a complete body (in its temporary file) before it may replace the target: returns
// why it is refused, or "" to accept it. A refused body counts as a failed download.
using DownloadContentCheck = std::function<std::string(const std::string& temporaryPath)>;

struct DownloadTask {
    std::string url;
    std::string storagePath;  // the final local path
    std::string identifier;   // the caller's, may be empty
    DownloadContentCheck accept = nullptr;  // none: any non-empty body lands
};

using DownloadSuccessHandler = std::function<void(const DownloadTask& task)>;
using DownloadErrorHandler = std::function<void(const DownloadTask& task, const std::string& message)>;

// The service interface; CurlFileDownloader is the real backend.
class FileDownloader : public Service {
public:
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{8} << 20;

    FileDownloader();

    DownloadId createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                      const std::string& identifier = "", DownloadContentCheck accept = nullptr);
    // The task's temporary file is removed and no handler is called for it.
    void cancel(DownloadId id);

    void setHandlers(DownloadSuccessHandler onSuccess, DownloadErrorHandler onError);
    void clearHandlers() { setHandlers(nullptr, nullptr); }

    // Applies to tasks created afterwards. Body cap defaults to 8 MiB.
    void setLimits(const TransferLimits& limits) { limits_ = limits; }
    const TransferLimits& limits() const { return limits_; }

    // Delivers the completions that have arrived, after moving transfers forward once; those
    // of one frame in the order their tasks were created.
    void onFrameStart() override;

protected:
    virtual void startTransfer(DownloadId id, const DownloadTask& task, const TransferLimits& limits) = 0;
    virtual void cancelTransfer(DownloadId id) = 0;
    // Backends report each task once (an empty message is success) unless it was cancelled.
    void complete(DownloadId id, std::string errorMessage);

private:
    struct Completion {
        DownloadId id;
        DownloadTask task;
        std::string error;
        bool held = false;  // kept back by the delivery gate in the current delivery
    };
    TransferLimits limits_;
    DownloadId nextId_ = 1;
    std::unordered_map<DownloadId, DownloadTask> inFlight_;
    std::deque<Completion> completed_;
    std::deque<Completion> delivering_;  // the batch of the current onFrameStart
    DownloadSuccessHandler onSuccess_;
    DownloadErrorHandler onError_;
};

}  // namespace engine
