/*
 * Holds a picture as pixels, or as its compressed file until the pixels are asked for. open()
 * checks the file and keeps its bytes with the header's size; pixels() decodes them, or collects
 * the result of a job that decodeAhead() queued, and moves state_ to Decoded or Failed.
 * releasePixels() goes back to Undecoded, which needs source_ to decode from again. Textures from
 * decode() and solid() have their pixels from the start and no source_.
 */
#include "engine/textures/Texture.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/textures/PictureCheck.h"
#include "engine/textures/PictureDecoder.h"

namespace engine {

namespace {

// The header of a picture the game shows (PictureCheck.h), or nullopt with a log line.
std::optional<ImageInfo> acceptedHeader(std::span<const std::uint8_t> bytes, const char* what) {
    const PictureVerdict v = checkPicture(bytes);
    switch (v.fault) {
        case PictureFault::None: return v.info;
        case PictureFault::TooManyBytes: logWarning("texture: %s is too large (%zu bytes)", what, bytes.size()); break;
        case PictureFault::NotAPicture: logWarning("texture: %s is not a PNG or JPEG picture", what); break;
        case PictureFault::TooLarge:
            logWarning("texture: %s is too large (%d x %d)", what, v.info.width, v.info.height);
            break;
        case PictureFault::Damaged:
        // checkPicture() does not decode, so DoesNotDecode cannot come from it; the case is here
        // to cover the whole enum.
        case PictureFault::DoesNotDecode: logWarning("texture: cannot decode %s: %s", what, v.detail.c_str()); break;
    }
    return std::nullopt;
}

// Decodes bytes already accepted by acceptedHeader; nullopt with a log line when they do not.
std::optional<DecodedPicture> decodeAccepted(std::span<const std::uint8_t> bytes, ImageFormat format,
                                             const char* what) {
    std::string error;
    auto picture = decodePicture(bytes, format, error);
    if (!picture) logWarning("texture: cannot decode %s: %s", what, error.c_str());
    return picture;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key)
    : width_(width), height_(height), rgba_(std::move(rgba)), key_(std::move(key)) {}

Texture::Texture(const ImageInfo& info, FileBytes file, std::string key, std::string origin)
    : width_(info.width),
      height_(info.height),
      format_(info.format),
      state_(State::Undecoded),
      source_(std::move(file)),
      key_(std::move(key)),
      origin_(std::move(origin)) {}

Texture::~Texture() {
    if (handle_ && release_) release_(handle_);
}

void Texture::setRendererHandle(void* handle, std::function<void(void*)> release) {
    // The old handle goes to the release function it came with, before either is overwritten. The
    // new handle must therefore not be the old one again, or it would be kept after its release.
    if (handle_ && release_) release_(handle_);
    handle_ = handle;
    release_ = std::move(release);
}

void Texture::decodeAhead(PictureDecoder& decoder) {
    // A second call while a job is pending does nothing. pixels() clears job_, so after
    // releasePixels() the picture can be queued again.
    if (state_ != State::Undecoded || job_) return;
    job_ = std::make_shared<DecodeJob>(source_, format_, std::size_t(width_) * height_ * 4);
    decoder.submit(job_);
}

bool Texture::releasePixels() const {
    // Without source_ the pixels could not be made again, so they are kept and the caller is told
    // that nothing was freed.
    if (state_ != State::Decoded || !source_) return false;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // A reference obtained from pixels() earlier refers to this same vector and finds it empty
    // afterwards.
    std::vector<std::uint8_t>().swap(rgba_);
    state_ = State::Undecoded;
    return true;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (decoded()) return rgba_;
    const char* what = origin_.empty() ? key_.c_str() : origin_.c_str();
    std::optional<DecodedPicture> picture;
    if (job_) {
        std::string error;
        // Waits if a worker is in the middle of this picture, and decodes on this thread if none
        // has begun. The error comes back as text, so the warning is logged here and not on the
        // worker.
        picture = job_->take(error);
        job_.reset();
        if (!picture) logWarning("texture: cannot decode %s: %s", what, error.c_str());
    } else {
        picture = decodeAccepted(*source_, format_, what);
    }
    state_ = picture ? State::Decoded : State::Failed;
    if (picture && (picture->width != width_ || picture->height != height_)) {
        // Layout and hit tests have used the header's size; other pixels would not fit them.
        logWarning("texture: cannot decode %s: it decodes to %d x %d, not the %d x %d its header says", what,
            picture->width, picture->height, width_, height_);
        picture.reset();
        state_ = State::Failed;
    }
    // After a failure rgba_ is returned as it was: empty, since open() starts it so and
    // releasePixels() leaves it so. Callers must expect a vector shorter than width x height x 4.
    if (picture) rgba_ = std::move(picture->rgba);
    return rgba_;
}

std::shared_ptr<Texture> Texture::open(FileBytes file, const std::string& key, const std::string& origin) {
    const char* what = origin.empty() ? key.c_str() : origin.c_str();
    // A null file is turned away without a log line, unlike a refused header.
    if (!file) return nullptr;
    auto info = acceptedHeader(*file, what);
    if (!info) return nullptr;
    return std::make_shared<Texture>(*info, std::move(file), key, origin);
}

std::shared_ptr<Texture> Texture::decode(std::span<const std::uint8_t> bytes, const std::string& key,
                                         const std::string& origin) {
    const char* what = origin.empty() ? key.c_str() : origin.c_str();
    auto info = acceptedHeader(bytes, what);
    if (!info) return nullptr;
    auto picture = decodeAccepted(bytes, info->format, what);
    if (!picture) return nullptr;
    // The span belongs to the caller, so nothing of it is kept and the pixels are decoded at once.
    // The size is taken from the decoded picture, not the header, so it fits the pixels; `origin`
    // serves the log lines and is not stored.
    return std::make_shared<Texture>(picture->width, picture->height, std::move(picture->rgba), key);
}

std::shared_ptr<Texture> Texture::solid(int width, int height, std::uint32_t rgba, std::string key) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    // `rgba` is packed with red in the top byte and alpha in the lowest: 0xFF800040 writes 255,
    // 128, 0, 64 for each pixel. A 2 x 3 texture takes 24 bytes, six rounds of this loop.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(rgba >> 24);
        px[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        px[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        px[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return std::make_shared<Texture>(width, height, std::move(px), std::move(key));
}

}  // namespace engine
