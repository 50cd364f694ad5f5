/*
 * Performs a whole download inside startTransfer(), from table lookup to committed file, and
 * reports each outcome through complete() exactly once, so the base class can deliver it like any
 * other.
 */
#include "engine/net/ScriptedFileDownloader.h"

#include "engine/files/WholeFile.h"

namespace engine {

void ScriptedFileDownloader::startTransfer(DownloadId id, const DownloadTask& task, const TransferLimits& limits) {
    requested_.push_back(task);
    auto it = files_.find(task.url);
    if (it == files_.end()) return complete(id, "could not connect");
    const std::string& content = it->second;
    if (content.empty()) return complete(id, "empty body");
    if (content.size() > limits.maxBodyBytes)
        return complete(id, "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
    WholeFileWriter file(task.storagePath);
    if (!file.write(content) || !file.finish()) return complete(id, file.fault().describe(task.storagePath));
    // The check reads the finished temporary file before commit(), so a refusal leaves the target
    // as it was.
    if (task.accept) {
        if (std::string why = task.accept(file.temporaryPath()); !why.empty()) return complete(id, "refused: " + why);
    }
    if (!file.commit()) return complete(id, file.fault().describe(task.storagePath));
    complete(id, "");
}

}  // namespace engine
