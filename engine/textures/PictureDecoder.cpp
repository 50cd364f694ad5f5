/*
 * Decodes pictures on a small pool of threads, or on the calling thread when the result is wanted
 * first. Whichever of take() and run() moves a job out of Queued does its decoding; the other
 * waits or returns. The decoder's mutex covers the queue and each job's own mutex its state, and
 * neither is held during a decode.
 */
#include "engine/textures/PictureDecoder.h"

#include <algorithm>

#include "engine/textures/JpegDecode.h"

namespace engine {

std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes, ImageFormat format,
                                            std::string& error, std::vector<std::uint8_t> into) {
    if (format == ImageFormat::Png) return decodePng(bytes, error, std::move(into));
    return decodeJpeg(bytes, error, std::move(into));
}

DecodeJob::DecodeJob(FileBytes file, ImageFormat format, std::size_t pixelBytes)
    : file_(std::move(file)), format_(format) {
    pixels_.reserve(pixelBytes);
}

// Meant for one call per job: when it decodes here the state stays Running, which turns a later
// run() away, but nothing would wake a second take().
std::optional<DecodedPicture> DecodeJob::take(std::string& error) {
    std::unique_lock lock(mutex_);
    if (state_ == State::Queued) {
        state_ = State::Running;
        lock.unlock();
        auto picture = decodePicture(*file_, format_, error, std::move(pixels_));
        file_.reset();
        return picture;
    }
    done_.wait(lock, [this] { return state_ == State::Done; });
    error = std::move(error_);
    return std::move(result_);
}

bool DecodeJob::finished() {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

void DecodeJob::run() {
    std::unique_lock lock(mutex_);
    if (state_ != State::Queued) return;
    state_ = State::Running;
    // Running keeps take() off file_ and pixels_, so the decode needs no lock and finished() can
    // answer meanwhile.
    lock.unlock();
    std::string error;
    auto picture = decodePicture(*file_, format_, error, std::move(pixels_));
    lock.lock();
    file_.reset();
    result_ = std::move(picture);
    error_ = std::move(error);
    state_ = State::Done;
    done_.notify_all();
}

PictureDecoder::PictureDecoder(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { work(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void PictureDecoder::submit(const std::shared_ptr<DecodeJob>& job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    queued_.notify_one();
}

int PictureDecoder::defaultWorkers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may give 0 when unknown: 0 - 1 = -1 is raised to 1, while 8 cores
    // give 7, lowered to 3.
    return std::clamp(cores - 1, 1, 3);
}

void PictureDecoder::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<DecodeJob> job = queue_.front().lock();
        queue_.pop_front();
        if (!job) continue;  // its texture is gone
        lock.unlock();
        job->run();
        // Let go of before locking again: this may be the last reference, and freeing a picture
        // should not hold up the queue.
        job.reset();
        lock.lock();
    }
}

}  // namespace engine
