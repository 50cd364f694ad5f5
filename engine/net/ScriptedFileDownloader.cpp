/*
 * Plays a download from the table of served contents within one call: the content goes to a
 * temporary file, the task's accept check sees that file, and a rename moves it to the storage
 * path. The target is touched only by that last step, so each earlier failure leaves it as it was.
 */
#include "engine/net/ScriptedFileDownloader.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

void ScriptedFileDownloader::startTransfer(DownloadId id, const DownloadTask& task, const TransferLimits& limits) {
    requested_.push_back(task);
    auto it = files_.find(task.url);
    if (it == files_.end()) return complete(id, "could not connect");
    const std::string& content = it->second;
    if (content.empty()) return complete(id, "empty body");
    // A content of exactly maxBodyBytes still passes.
    if (content.size() > limits.maxBodyBytes)
        return complete(id, "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
    const std::string temporary = temporaryPathFor(task.storagePath, id);
    {
        // The inner scope closes the stream before accept gets the path and before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return complete(id, "cannot write " + temporary);
        }
    }
    std::error_code ec;
    if (task.accept) {
        if (std::string why = task.accept(temporary); !why.empty()) {
            fs::remove(temporary, ec);
            return complete(id, "refused: " + why);
        }
    }
    fs::rename(temporary, task.storagePath, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return complete(id, "cannot rename to " + task.storagePath);
    }
    complete(id, "");
}

}  // namespace engine
