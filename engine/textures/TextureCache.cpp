/*
 * Maps names to shared pictures. A lookup goes to the live cache, then to the names known not to
 * decode, and only then to the file system. A file's bytes are read through a byte cache, and a
 * picture purged while something still held it is taken back if those bytes are the same. The
 * three name tables work together: a purge moves held pictures from one to another and clears the
 * failures.
 */
#include "engine/textures/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/PictureDecoder.h"
#include "engine/textures/Texture.h"

namespace engine {

TextureCache::TextureCache(FileUtils& files) : files_(files) {}
TextureCache::~TextureCache() = default;

void TextureCache::setDecodeAhead(bool on) {
    if (on && !decoder_) decoder_ = std::make_unique<PictureDecoder>(PictureDecoder::defaultWorkers());
    if (!on) decoder_.reset();
}

std::shared_ptr<Texture> TextureCache::addImage(std::string_view name) {
    std::string key(name);
    // A cached picture wins before any path lookup, so a file changed on disk shows only after a
    // reload or a purge.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (undecodable_.contains(key)) return nullptr;
    return open(key, false);
}

std::shared_ptr<Texture> TextureCache::reloadImage(std::string_view name) { return open(std::string(name), true); }

std::shared_ptr<Texture> TextureCache::open(const std::string& key, bool fresh) {
    undecodable_.erase(key);
    std::string path = files_.fullPathForFilename(key);
    if (path.empty()) {
        // The name is not put in undecodable_, so the next call searches again, silently.
        if (reportedMissing_.insert(key).second) logWarning("texture: missing picture %s", key.c_str());
        return nullptr;
    }
    if (fresh) bytes_.forget(path);
    PictureBytesCache::Read read = bytes_.read(path, Texture::kMaxFileBytes);
    // The entry is used up whether or not the picture is still alive; a later purge records it
    // anew.
    if (auto it = purged_.find(key); it != purged_.end()) {
        std::shared_ptr<Texture> alive = it->second.lock();
        purged_.erase(it);
        // The same bytes mean the same file, unchanged: its picture as it is shown now.
        if (alive && read.bytes && alive->source() == read.bytes) return cache_[key] = alive;
    }
    std::shared_ptr<Texture> tex;
    if (read.bytes) tex = Texture::open(std::move(read.bytes), key, path);
    else logWarning("texture: cannot read %s: %s", path.c_str(), read.fault.c_str());
    if (tex && decoder_) tex->decodeAhead(*decoder_);
    if (tex) cache_[key] = tex;
    else undecodable_.insert(key);
    return tex;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(std::string_view name) const {
    auto it = cache_.find(std::string(name));
    return it == cache_.end() ? nullptr : it->second;
}

std::size_t TextureCache::decodedCount() const {
    std::size_t n = 0;
    for (const auto& [key, texture] : cache_) n += texture->decoded();
    return n;
}

void TextureCache::finishDecoding() {
    for (const auto& [key, texture] : cache_) (void)texture->pixels();
}

std::size_t TextureCache::uploadedCount() const {
    std::size_t n = 0;
    for (const auto& [key, texture] : cache_) n += texture->rendererHandle() != nullptr;
    return n;
}

void TextureCache::removeAllTextures() {
    // Dropping dead entries first keeps purged_ from growing with each purge.
    std::erase_if(purged_, [](const auto& entry) { return entry.second.expired(); });
    for (auto& [key, texture] : cache_)
        if (texture.use_count() > 1) purged_[key] = texture;
    cache_.clear();
    undecodable_.clear();
}

}  // namespace engine
