#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/textures/PictureBytesCache.h"

namespace engine {

class FileUtils;
class PictureDecoder;
class Texture;

// Pictures by file name (the name as given, looked up through the search paths), opened
// once and decoded when first drawn (Texture.h). The files' bytes outlive a purge
// (PictureBytesCache.h). A name that no search path has logs one line, once per name, and gives nullptr; it
// is looked for again on the next call (a download may bring it). A file that is not a
// whole picture logs one line and gives nullptr until reloadImage or removeAllTextures retries it.
class TextureCache {
public:
    explicit TextureCache(FileUtils& files);
    ~TextureCache();

    std::shared_ptr<Texture> addImage(std::string_view name);
    // addImage for a name whose file may well be missing: false (and no log line) when no
    // search path has it, so that the caller says so in its own words; true when it was found,
    // the picture then cached as addImage would cache it. One look for the file, not two.
    bool addImageIfFound(std::string_view name);
    // Decodes afresh, bypassing (and replacing) the cached copy (a photo just written).
    std::shared_ptr<Texture> reloadImage(std::string_view name);
    std::shared_ptr<Texture> getTextureForKey(std::string_view name) const;
    // Frees every cached picture ("free all cached textures"); live sprites keep theirs. A
    // picture still shown (the scene fading out) is given again, not decoded a second time,
    // when it is asked for and its file has not changed.
    void removeAllTextures();
    std::size_t size() const { return cache_.size(); }
    // Where a renderer draws every frame: each picture opened from then on starts decoding on
    // worker threads (PictureDecoder.h). Off: decoded when first used, on the game's thread.
    void setDecodeAhead(bool on);
    bool decodesAhead() const { return decoder_ != nullptr; }
    // Waits for (or does) the decoding of every cached picture.
    void finishDecoding();
    // How many of the cached pictures hold decoded pixels; how many a renderer has a copy of.
    std::size_t decodedCount() const;
    std::size_t uploadedCount() const;
    const PictureBytesCache& fileBytes() const { return bytes_; }

private:
    // `missing`: where to note a file no search path has, instead of the log line.
    std::shared_ptr<Texture> open(const std::string& key, bool fresh, bool* missing = nullptr);

    FileUtils& files_;
    PictureBytesCache bytes_;
    std::unique_ptr<PictureDecoder> decoder_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> cache_;
    std::unordered_map<std::string, std::weak_ptr<Texture>> purged_;
    std::unordered_set<std::string> reportedMissing_;
    std::unordered_set<std::string> undecodable_;
};

}  // namespace engine
