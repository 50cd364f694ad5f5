#pragma once
// A decoded picture. Pictures are decoded even headless: their sizes drive layout and hit
// tests, and screenshots draw them. Shared: the cache and every sprite showing it hold it,
// so purging the cache never pulls a picture from under a live sprite.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Largest picture file read.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    // Decodes a PNG or JPEG file; nullptr (and a log line) when it is unreadable, of another
    // format, damaged or too large (see ImageProbe.h).
    static std::shared_ptr<Texture> load(const std::string& path, const std::string& key);
    // The same from bytes in memory; `origin` names them in log lines (default: the key).
    static std::shared_ptr<Texture> decode(std::span<const std::uint8_t> bytes, const std::string& key,
                                           const std::string& origin = "");
    // A solid-colour picture (placeholders, tests).
    static std::shared_ptr<Texture> solid(int width, int height, std::uint32_t rgba, std::string key);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& key() const { return key_; }
    // Straight (not premultiplied) RGBA, rows top to bottom.
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }

    // A renderer keeps its own copy of the picture here (one renderer at a time).
    void* rendererHandle() const { return handle_; }
    void setRendererHandle(void* handle, std::function<void(void*)> release);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::string key_;
    void* handle_ = nullptr;
    std::function<void(void*)> release_;
};

}  // namespace engine
