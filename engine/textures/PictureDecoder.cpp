#include "engine/textures/PictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes, ImageFormat format,
                                            std::string& error, std::vector<std::uint8_t> into) {
    if (format == ImageFormat::Png) return decodePng(bytes, error, std::move(into));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The JPEG decoder itself: SDL_image's typed loader still picks its decoder by content,
    // and a "JPEG" holding "<svg" would reach the SVG parser.
    SDL_Surface* raw = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        error = IMG_GetError();  // SDL keeps its error text per thread
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return std::nullopt;
    }
    DecodedPicture out{rgba->w, rgba->h, std::move(into)};
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

DecodeJob::DecodeJob(FileBytes file, ImageFormat format, std::size_t pixelBytes)
    : file_(std::move(file)), format_(format) {
    pixels_.reserve(pixelBytes);
}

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
        job.reset();
        lock.lock();
    }
}

}  // namespace engine
