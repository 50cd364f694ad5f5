#pragma once
// A picture. Its size is known from the file's header when it is opened; its pixels are
// decoded the first time something asks for them (a renderer uploading it, a capture), so a
// headless run that draws nothing decodes nothing. Shared: the cache and every sprite showing
// it hold it, so purging the cache never pulls a picture from under a live sprite.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/textures/ImageProbe.h"
#include "engine/textures/PictureBytesCache.h"
#include "engine/textures/PictureDecoder.h"

namespace engine {


class Texture {
public:
    // Pixels at hand.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key);
    // Pixels decoded from `file` when first asked for; `origin` names it in log lines.
    Texture(const ImageInfo& info, FileBytes file, std::string key, std::string origin);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Largest picture file read.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    // Opens a PNG or JPEG file from its bytes (PictureBytesCache.h), checked whole but not yet
    // decoded; nullptr (and a log line) when it is of another format, damaged, cut short or
    // too large (checkPicture, PictureCheck.h). `origin` names it in log lines.
    static std::shared_ptr<Texture> open(FileBytes file, const std::string& key, const std::string& origin);
    // Checked as open() checks, and decoded at once; nullptr (and a log line) when the bytes
    // do not make a picture.
    static std::shared_ptr<Texture> decode(std::span<const std::uint8_t> bytes, const std::string& key,
                                           const std::string& origin = "");
    // A solid-colour picture (placeholders, tests).
    static std::shared_ptr<Texture> solid(int width, int height, std::uint32_t rgba, std::string key);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& key() const { return key_; }
    // Straight (not premultiplied) RGBA, rows top to bottom; decoded on the first call. Empty
    // when decoding failed (logged once): such a picture shows nothing.
    const std::vector<std::uint8_t>& pixels() const;
    bool decoded() const { return state_ != State::Undecoded; }
    // Whether pixels() would return without waiting for a worker: false only while the
    // picture is being decoded ahead.
    bool pixelsAtHand() const { return decoded() || !job_ || job_->finished(); }
    // Frees the decoded pixels of a picture opened from a file, once a renderer holds its own
    // copy; pixels() decodes them again should anyone ask. False (nothing freed) for pictures
    // made in memory, or not decoded.
    bool releasePixels() const;
    // The file the picture was opened from; null for pictures made in memory.
    const FileBytes& source() const { return source_; }
    // Starts decoding on `decoder`'s workers; pixels() then takes the result, or waits for it.
    void decodeAhead(PictureDecoder& decoder);

    // A renderer keeps its own copy of the picture here (one renderer at a time).
    void* rendererHandle() const { return handle_; }
    void setRendererHandle(void* handle, std::function<void(void*)> release);

private:
    int width_;
    int height_;
    ImageFormat format_ = ImageFormat::Png;
    enum class State { Undecoded, Decoded, Failed };
    mutable State state_ = State::Decoded;
    mutable std::vector<std::uint8_t> rgba_;
    FileBytes source_;
    mutable std::shared_ptr<DecodeJob> job_;  // being decoded by a worker
    std::string key_;
    std::string origin_;
    void* handle_ = nullptr;
    std::function<void(void*)> release_;
};

}  // namespace engine
