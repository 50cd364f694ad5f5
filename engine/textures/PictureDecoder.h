#pragma once
// Pictures decoded on worker threads ahead of their first use, where a renderer draws every
// frame: a scene's pictures then decode during its fade on other cores instead of in the
// frame that first shows them. Decoding is a pure function of the file's bytes, so nothing the
// game sees depends on when it happens; what failed is logged on the game's thread, by the
// texture, when its pixels are asked for (Texture.h).

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/textures/ImageProbe.h"
#include "engine/textures/PictureBytesCache.h"
#include "engine/textures/PngDecode.h"

namespace engine {

// One picture to decode, shared by its texture and the queue.
class DecodeJob {
public:
    // `pixelBytes`: the decoded size. The memory for the pixels is taken here, on the game's
    // thread, which frees it: memory freed into a worker's malloc arena would stay there.
    DecodeJob(FileBytes file, ImageFormat format, std::size_t pixelBytes);

    // The decoded picture (nullopt with `error` set when it does not decode): taken over and
    // decoded here when no worker has started it, waited for when one has.
    std::optional<DecodedPicture> take(std::string& error);
    // A worker's turn: decodes unless the job was taken or started already.
    void run();
    // Whether a worker has finished it (take() then returns at once).
    bool finished();

private:
    enum class State { Queued, Running, Done };
    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
    FileBytes file_;
    ImageFormat format_;
    std::vector<std::uint8_t> pixels_;
    std::optional<DecodedPicture> result_;
    std::string error_;
};

class PictureDecoder {
public:
    explicit PictureDecoder(int workers);
    ~PictureDecoder();  // jobs not yet started are left to their textures
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queued in order; a job whose texture is gone by its turn is skipped.
    void submit(const std::shared_ptr<DecodeJob>& job);

    // Workers for this machine: one core is the game's.
    static int defaultWorkers();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::weak_ptr<DecodeJob>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// Decodes a PNG or JPEG whose header was accepted; nullopt with `error` set when it does not
// decode. Logs nothing: safe on any thread.
std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes, ImageFormat format,
                                            std::string& error, std::vector<std::uint8_t> into = {});

}  // namespace engine
