// Picture files opened from their header and decoded when first used; their bytes kept in a
// bounded cache that notices a file replaced on disk; damage only a decode finds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/PictureBytesCache.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;
using engine::PictureBytesCache;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

std::string pngBytes(int w, int h, Uint8 red) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red, 40, 200, 255));
    const fs::path tmp = fs::temp_directory_path() / ("fawncare-png-" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, tmp.c_str());
    SDL_FreeSurface(s);
    std::string bytes = readFile(tmp);
    fs::remove(tmp);
    return bytes;
}

std::uint32_t be32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint8_t(b[at + 3]);
}

// The PNG with its image data's compressed stream broken and the chunk's checksum made right
// again: only decoding can tell.
std::string withBrokenImageData(std::string png) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(png, at);
        if (png.compare(at + 4, 4, "IDAT") == 0 && length > 4) {
            for (std::size_t i = 2; i < length; ++i) png[at + 8 + i] = static_cast<char>(0xFF);
            const auto* type = reinterpret_cast<const Bytef*>(png.data() + at + 4);
            const std::uint32_t crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), type, length + 4));
            for (int k = 0; k < 4; ++k) png[at + 8 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
            return png;
        }
        at += 12 + length;
    }
    return png;
}

class FilesPictureBytes : public ::testing::Test {
protected:
    fs::path root = [] {
        fs::path r = fs::temp_directory_path() / ("fawncare-bytes-" + std::to_string(::getpid()));
        fs::remove_all(r);
        fs::create_directories(r);
        return r;
    }();
    testing_support::TestEngine t{{.assetRoot = root}};
    engine::TextureCache& cache = t.engine().textures();

    void TearDown() override { fs::remove_all(root); }
};

TEST_F(FilesPictureBytes, APictureIsDecodedOnlyWhenItsPixelsAreAskedFor) {
    writeFile(root / "deer.png", pngBytes(12, 10, 250));
    auto tex = cache.addImage("deer.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(std::pair(tex->width(), tex->height()), std::pair(12, 10));
    EXPECT_FALSE(tex->decoded());
    EXPECT_EQ(cache.decodedCount(), 0u);
    ASSERT_EQ(tex->pixels().size(), 12u * 10u * 4u);
    EXPECT_EQ(tex->pixels()[0], 250);
    EXPECT_TRUE(tex->decoded());
    EXPECT_EQ(cache.decodedCount(), 1u);

    // After the purge the file comes back from memory, not from disk, and opens undecoded.
    const std::vector<std::uint8_t> pixels = tex->pixels();
    const engine::FileBytes bytes = tex->source();
    tex.reset();
    cache.removeAllTextures();
    EXPECT_EQ(cache.fileBytes().filesHeld(), 1u);
    auto again = cache.addImage("deer.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->source(), bytes) << "not read from disk again";
    EXPECT_FALSE(again->decoded());
    EXPECT_EQ(again->pixels(), pixels);

    // Pixels given back once a renderer has its copy are decoded again when asked for.
    EXPECT_TRUE(again->releasePixels());
    EXPECT_FALSE(again->decoded());
    EXPECT_EQ(again->pixels(), pixels);
    EXPECT_FALSE(engine::Texture::solid(2, 2, 0xffffffff, "")->releasePixels()) << "nothing to decode from";
    EXPECT_TRUE(t.eventsOf("log").empty());
}

TEST_F(FilesPictureBytes, TheCacheServesAFileOnlyWhileItIsUnchanged) {
    PictureBytesCache bytes(1000);
    const std::string a = root / "a.bin", b = root / "b.bin";
    writeFile(a, std::string(200, 'a'));
    writeFile(b, std::string(200, 'b'));
    auto first = bytes.read(a, 1 << 20).bytes;
    ASSERT_TRUE(first);
    EXPECT_EQ(bytes.read(a, 1 << 20).bytes, first) << "from memory";

    // Replaced by a rename (a download landing), then rewritten in place at the same size.
    writeFile(root / "new.bin", std::string(200, 'n'));
    fs::rename(root / "new.bin", a);
    auto renamed = bytes.read(a, 1 << 20).bytes;
    ASSERT_TRUE(renamed);
    EXPECT_EQ((*renamed)[0], 'n');
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a later modification time
    writeFile(a, std::string(200, 'm'));
    EXPECT_EQ((*bytes.read(a, 1 << 20).bytes)[0], 'm');
    EXPECT_EQ(bytes.filesHeld(), 1u);

    // Bounded: the least recently used goes first; a file over a quarter of the budget is
    // handed out but not kept.
    bytes.read(b, 1 << 20);
    const std::string c = root / "c.bin", big = root / "big.bin";
    writeFile(c, std::string(200, 'c'));
    writeFile(big, std::string(300, 'B'));
    bytes.read(a, 1 << 20);  // a is now the most recent, b the oldest
    bytes.read(c, 1 << 20);
    EXPECT_EQ(bytes.filesHeld(), 3u);
    EXPECT_EQ(bytes.read(big, 1 << 20).bytes->size(), 300u);
    EXPECT_EQ(bytes.filesHeld(), 3u);
    const std::string d = root / "d.bin", e = root / "e.bin";
    writeFile(d, std::string(250, 'd'));
    writeFile(e, std::string(250, 'e'));
    bytes.read(d, 1 << 20);
    bytes.read(e, 1 << 20);  // 200 * 3 + 500 > 1000: b goes
    EXPECT_LE(bytes.bytesHeld(), 1000u);
    EXPECT_EQ(bytes.filesHeld(), 4u);
    fs::remove(b);
    EXPECT_FALSE(bytes.read(b, 1 << 20).bytes) << "b was not kept";
    fs::remove(a);
    EXPECT_FALSE(bytes.read(a, 1 << 20).bytes) << "a file gone from disk is not served";

    struct { const char* what; std::string path; std::uintmax_t limit; } refused[] = {
        {"missing", root / "none.bin", 1 << 20},
        {"a folder", root.string(), 1 << 20},
        {"too large", c, 100},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        auto read = bytes.read(r.path, r.limit);
        EXPECT_FALSE(read.bytes);
        EXPECT_FALSE(read.fault.empty());
    }
}

TEST_F(FilesPictureBytes, DamageOnlyADecodeFindsShowsNothingAndIsLoggedOnce) {
    writeFile(root / "bed.png", withBrokenImageData(pngBytes(40, 30, 10)));
    auto tex = cache.addImage("bed.png");
    ASSERT_TRUE(tex) << "the file looks whole";
    EXPECT_EQ(std::pair(tex->width(), tex->height()), std::pair(40, 30));

    auto renderer = engine::SdlRenderer::createOffscreen(t.engine().director());
    ASSERT_TRUE(renderer);
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::create("bed.png");
    sprite->setPosition(100, 100);
    scene->addChild(std::move(sprite));
    t.engine().director().runWithScene(std::move(scene));
    t.clearEvents();
    renderer->drawFrame();
    renderer->drawFrame();
    EXPECT_TRUE(tex->pixels().empty());
    const auto logs = t.eventsOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0].str("text"), ::testing::HasSubstr("cannot decode"));
    EXPECT_THAT(logs[0].str("text"), ::testing::HasSubstr("bed.png"));
}

// Decoding ahead on workers gives the same pixels as decoding in place; a picture that does
// not decode is logged on the game's thread when its pixels are asked for; pictures dropped
// before their turn, or while being decoded, leave nothing behind.
TEST_F(FilesPictureBytes, DecodingAheadGivesTheSamePixelsAndLogsOnTheGamesThread) {
    constexpr int kPictures = 24;
    for (int i = 0; i < kPictures; ++i)
        writeFile(root / ("p" + std::to_string(i) + ".png"), pngBytes(64 + i, 48, static_cast<Uint8>(i * 10)));
    writeFile(root / "broken.png", withBrokenImageData(pngBytes(40, 30, 10)));

    std::vector<std::vector<std::uint8_t>> inPlace;
    for (int i = 0; i < kPictures; ++i) inPlace.push_back(cache.addImage("p" + std::to_string(i) + ".png")->pixels());
    cache.removeAllTextures();

    cache.setDecodeAhead(true);
    t.clearEvents();
    std::vector<std::shared_ptr<engine::Texture>> ahead;
    for (int i = 0; i < kPictures; ++i) ahead.push_back(cache.addImage("p" + std::to_string(i) + ".png"));
    auto broken = cache.addImage("broken.png");
    ASSERT_TRUE(broken);
    for (int i = 0; i < kPictures; ++i) {
        ASSERT_TRUE(ahead[i]);
        EXPECT_EQ(ahead[i]->pixels(), inPlace[i]) << i;
    }
    EXPECT_TRUE(t.eventsOf("log").empty());
    EXPECT_TRUE(broken->pixels().empty());
    EXPECT_TRUE(broken->pixels().empty());
    ASSERT_EQ(t.eventsOf("log").size(), 1u);
    EXPECT_THAT(t.eventsOf("log")[0].str("text"), ::testing::HasSubstr("broken.png"));

    // Opened and dropped at once, many times over: most are gone before a worker gets to them.
    for (int round = 0; round < 20; ++round) {
        cache.removeAllTextures();
        ahead.clear();
        for (int i = 0; i < kPictures; ++i) cache.addImage("p" + std::to_string(i) + ".png");
    }
    cache.setDecodeAhead(false);  // the workers stop; what they had not started stays undecoded
    auto left = cache.addImage("p3.png");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->pixels(), inPlace[3]);
}

// A renderer that has its copy gives the decoded pixels back; a second renderer (a window's
// offscreen twin taking a photo) still draws the picture: it is decoded again for it.
TEST_F(FilesPictureBytes, PixelsGivenBackAfterAnUploadAreDecodedAgainForASecondRenderer) {
    writeFile(root / "deer.png", pngBytes(100, 80, 250));
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::create("deer.png");
    sprite->setPosition(480, 320);
    scene->addChild(std::move(sprite));
    t.engine().director().runWithScene(std::move(scene));
    auto tex = cache.getTextureForKey("deer.png");
    ASSERT_TRUE(tex);

    auto first = engine::SdlRenderer::createOffscreen(t.engine().director());
    auto second = engine::SdlRenderer::createOffscreen(t.engine().director());
    ASSERT_TRUE(first && second);
    engine::Image a, b;
    ASSERT_TRUE(first->drawScreenshot("first", a));
    EXPECT_FALSE(tex->decoded()) << "the renderer's copy is all that is kept";
    ASSERT_TRUE(second->drawScreenshot("second", b));
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    const std::size_t middle = (static_cast<std::size_t>(a.height / 2) * a.width + a.width / 2) * 4;
    EXPECT_EQ(a.rgba[middle], 250);
    EXPECT_EQ(b.rgba, a.rgba);
    EXPECT_TRUE(t.eventsOf("log").empty());
}

}  // namespace
