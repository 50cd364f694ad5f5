// Pictures: decoding PNG and JPEG headless, the cache and its purge, bad files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/nodes/Sprite.h"
#include "engine/textures/ImageProbe.h"
#include "engine/textures/PictureCheck.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;
namespace fs = std::filesystem;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// A w x h picture, red in the top-left pixel and blue elsewhere.
SDL_Surface* makeSurface(int w, int h) {
    // SDL_PIXELFORMAT_RGBA32 means R, G, B, A in memory order on either endianness, and
    // SDL_MapRGBA packs each colour to suit it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    // The corner is painted after the full fill, which would otherwise cover it. One odd pixel is
    // enough to show a flipped picture or swapped channels.
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    return s;
}

// ASSERT_EQ returns only from this helper, so a failed save marks the test as failed but the
// caller still runs on. The helper has to return void for the macro to compile.
void savePng(const fs::path& p, int w, int h) {
    SDL_Surface* s = makeSurface(w, h);
    ASSERT_EQ(IMG_SavePNG(s, p.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// JPEG is lossy even at quality 90, so the tests compare sizes for these files and leave exact
// colours to the PNG ones.
void saveJpg(const fs::path& p, int w, int h) {
    SDL_Surface* s = makeSurface(w, h);
    ASSERT_EQ(IMG_SaveJPG(s, p.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// The probe is given a view into bytes, so the string has to live until the call returns. An empty
// optional means the header was refused.
std::optional<engine::ImageInfo> probeFile(const fs::path& p) {
    std::string bytes = readFile(p);
    return engine::probeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Members are built in the order declared, and that order matters: the folder must exist before
// the engine takes it as its asset root, and cache is a reference into that engine. GoogleTest
// builds a new fixture for each test, so no remembered picture or failure passes from one test to
// the next.
class FilesTextureCacheTest : public ::testing::Test {
protected:
    static fs::path makeRoot() {
        // The process id keeps test programs running at the same time out of each other's folder;
        // remove_all then clears whatever an earlier run with the same id left.
        fs::path r = fs::temp_directory_path() / ("fawncare-pictures-" + std::to_string(::getpid()));
        fs::remove_all(r);
        fs::create_directories(r);
        return r;
    }
    fs::path root = makeRoot();
    TestEngine t{{.assetRoot = root}};
    engine::TextureCache& cache = t.engine().textures();

    void TearDown() override { fs::remove_all(root); }

    int logsMentioning(const std::string& text) const {
        int n = 0;
        // The comparison adds 0 or 1, so an event counts once even if the text occurs in it
        // several times.
        for (const auto& e : t.eventsOf("log")) n += e.str("text").find(text) != std::string::npos;
        return n;
    }
};

TEST_F(FilesTextureCacheTest, PngAndJpegDecodeHeadlessToTheirSizes) {
    savePng(root / "soundOn.png", 7, 5);
    saveJpg(root / "gameName0.jpg", 33, 17);
    auto png = cache.addImage("soundOn.png");
    auto jpg = cache.addImage("gameName0.jpg");
    ASSERT_TRUE(png && jpg);
    EXPECT_EQ(png->width(), 7);
    EXPECT_EQ(png->height(), 5);
    EXPECT_EQ(jpg->width(), 33);
    EXPECT_EQ(jpg->height(), 17);
    // Straight RGBA, first row first: the red corner is the first pixel.
    const auto& px = png->pixels();
    // This has to be an ASSERT, because the lines below index into px. 7 x 5 pixels of 4 bytes
    // make 140.
    ASSERT_EQ(px.size(), 7u * 5u * 4u);
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{255, 0, 0, 255}));
    // Bytes 4 to 7 are the second pixel of the first row. Blue here shows that the red is one
    // pixel wide and that the row runs left to right.
    EXPECT_EQ((std::vector<int>{px[4], px[5], px[6], px[7]}), (std::vector<int>{0, 0, 255, 255}));

    EXPECT_EQ(cache.addImage("soundOn.png"), png) << "decoded once";
    auto sprite = engine::Sprite::create("gameName0.jpg");
    // The sprite finds its picture by name through the same cache, so it must hold the very
    // texture that addImage returned, not an equal copy.
    EXPECT_EQ(sprite->getTexture(), jpg);
    EXPECT_EQ(sprite->getContentSize().width, 33.f);
    EXPECT_EQ(sprite->getContentSize().height, 17.f);
    EXPECT_TRUE(t.eventsOf("log").empty());
}

// The sides are far apart, 640 x 3 and 3 x 960, so a probe that swapped them would fail. That is a
// real risk, as PNG stores the width first and a JPEG frame header the height first.
TEST_F(FilesTextureCacheTest, ProbeReadsTheSizeWrittenByRealEncoders) {
    savePng(root / "a.png", 640, 3);
    saveJpg(root / "b.jpg", 3, 960);
    auto a = probeFile(root / "a.png");
    auto b = probeFile(root / "b.jpg");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->format, engine::ImageFormat::Png);
    EXPECT_EQ(std::pair(a->width, a->height), std::pair(640, 3));
    EXPECT_EQ(b->format, engine::ImageFormat::Jpeg);
    EXPECT_EQ(std::pair(b->width, b->height), std::pair(3, 960));
}

TEST_F(FilesTextureCacheTest, PurgeFreesTheCacheButNotTheSpritesPictures) {
    savePng(root / "deer.png", 12, 10);
    auto sprite = engine::Sprite::create("deer.png");
    // A weak_ptr watches the texture without owning it. The shared pointer returned here dies with
    // the statement, which leaves the cache and the sprite as owners.
    std::weak_ptr<engine::Texture> cached = cache.getTextureForKey("deer.png");
    ASSERT_FALSE(cached.expired());
    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.getTextureForKey("deer.png"), nullptr);
    ASSERT_FALSE(cached.expired()) << "the live sprite keeps its picture";
    EXPECT_EQ(sprite->getTexture()->width(), 12);
    EXPECT_EQ(sprite->getTexture()->pixels().size(), 12u * 10u * 4u);
    // The cache is empty by now, yet it must still recognise a texture that is alive elsewhere.
    // Otherwise every purge would put a second copy of each shown picture in memory.
    auto again = cache.addImage("deer.png");
    EXPECT_EQ(again, sprite->getTexture()) << "still shown, so given again rather than decoded twice";
    // Dropped so that this pointer does not keep the first texture alive and spoil the expired()
    // check at the end.
    again.reset();

    // Once the file has changed the picture shown is not the file's any more.
    cache.removeAllTextures();
    // The replacement has the same bytes and size, so comparing contents could not tell the two
    // apart. The rename puts a different file under the old name, and that alone must be noticed.
    writeFile(root / "deer.tmp", readFile(root / "deer.png"));
    fs::rename(root / "deer.tmp", root / "deer.png");
    auto fresh = cache.addImage("deer.png");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, sprite->getTexture()) << "the file was replaced";
    // The weak pointer still watches the first texture, not the fresh one. It can expire only when
    // the sprite has let go and the cache holds no reference either.
    sprite.reset();
    fresh.reset();
    cache.removeAllTextures();
    EXPECT_TRUE(cached.expired()) << "and freed once nobody shows it";
}

TEST_F(FilesTextureCacheTest, AMissingPictureLogsOnceAndIsFoundOnceItArrives) {
    // Three requests for the missing name, two direct and one through a sprite, must produce a
    // single log line.
    EXPECT_EQ(cache.addImage("moregameName3.jpg"), nullptr);
    EXPECT_EQ(cache.addImage("moregameName3.jpg"), nullptr);
    auto sprite = engine::Sprite::create("moregameName3.jpg");
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 0.f);
    EXPECT_EQ(t.eventsOf("log").size(), 1u);
    EXPECT_EQ(logsMentioning("moregameName3.jpg"), 1);
    saveJpg(root / "moregameName3.jpg", 4, 4);  // a download lands
    // A plain addImage is enough once a missing file arrives. A file that was present but broken
    // is remembered instead and needs reloadImage.
    ASSERT_NE(cache.addImage("moregameName3.jpg"), nullptr);
    EXPECT_EQ(t.eventsOf("log").size(), 1u);
}

// Each case is a file that must not decode: a log line naming it, nullptr, no crash.
TEST_F(FilesTextureCacheTest, BadPicturesLogAndGiveNothing) {
    savePng(root / "good.png", 16, 16);
    saveJpg(root / "good.jpg", 16, 16);
    const std::string png = readFile(root / "good.png");
    const std::string jpg = readFile(root / "good.jpg");
    std::string hugePng = png;  // a header claiming 100000 x 100000 pixels
    // In a PNG the width starts at byte 16 and the height at byte 20, after the 8-byte signature
    // and the chunk's length and type. Both are big-endian: 00 01 86 A0 is 65536 + 34464 = 100000.
    // The chunk's checksum is left unchanged, so the expected "too large" also shows that the size
    // is what gets reported, not the checksum.
    for (int i : {16, 20}) {
        hugePng[i] = 0;
        hugePng[i + 1] = 1;
        hugePng[i + 2] = static_cast<char>(0x86);
        hugePng[i + 3] = static_cast<char>(0xA0);
    }
    // A BMP under a .png name: the kind must be judged from the bytes, not the extension.
    SDL_Surface* s = makeSurface(4, 4);
    SDL_SaveBMP(s, (root / "bitmap.png").c_str());
    SDL_FreeSurface(s);
    // The reason tells which stage refused the file. "not a PNG or JPEG" and "too large" need only
    // the header, while "cannot decode" means the header was accepted. The first 60 bytes of a
    // PNG, for example, hold the complete 33-byte signature and header chunk but not the whole
    // picture.
    const struct { const char* name; std::string bytes; const char* why; } cases[] = {
        {"garbage.png", "this is not a picture at all", "not a PNG or JPEG"},
        {"empty.png", "", "not a PNG or JPEG"},
        {"cut.png", png.substr(0, 60), "cannot decode"},
        {"cut.jpg", jpg.substr(0, jpg.size() / 3), "cannot decode"},
        {"headeronly.jpg", jpg.substr(0, 4), "not a PNG or JPEG"},
        {"huge.png", hugePng, "too large"},
        {"bitmap.png", readFile(root / "bitmap.png"), "not a PNG or JPEG"},
        // A chunk claiming 524,294 bytes in a 137-byte file once made the decoder spin forever.
        {"png-hang-137b.png", readFile(std::string(FAWNCARE_TEST_FIXTURES) + "/pictures/png-hang-137b.png"),
         "cannot decode"},
        // Found by fuzzing: JPEG bytes holding "<svg" went to the SVG parser, which leaked.
        {"jpeg-with-svg-text.jpg", readFile(std::string(FAWNCARE_TEST_FIXTURES) + "/pictures/jpeg-with-svg-text.jpg"),
         "cannot decode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(root / c.name, c.bytes);
        // Cleared for each case, so the count of one below belongs to this file alone.
        t.clearEvents();
        auto tex = cache.addImage(c.name);
        EXPECT_EQ(tex, nullptr);
        ASSERT_EQ(t.eventsOf("log").size(), 1u);
        EXPECT_THAT(t.eventsOf("log")[0].str("text"), ::testing::HasSubstr(c.name));
        const std::string line = t.eventsOf("log")[0].str("text");
        EXPECT_THAT(line, ::testing::HasSubstr(c.why)) << line;
        // The failure is remembered under the name, so a sprite asking again and again costs
        // neither another decode nor another log line.
        EXPECT_EQ(cache.addImage(c.name), nullptr);
        EXPECT_EQ(t.eventsOf("log").size(), 1u) << "not decoded again until retried";
    }
}

// Damaged copies of real pictures (flipped bytes all over, cut anywhere) decode or fail, and
// always return: a hang here would stop the game for good. What the download gate keeps, the
// display shows.
TEST_F(FilesTextureCacheTest, DamagedCopiesOfPicturesFailFast) {
    saveJpg(root / "photo.jpg", 40, 30);
    const std::string originals[] = {readFile(std::string(FAWNCARE_TEST_ASSETS) + "/particles/heart.png"),
                                     readFile(root / "photo.jpg")};
    int refused = 0, decoded = 0, refusedAtOpen = 0, openedButBroken = 0;
    for (const std::string& good : originals) {
        ASSERT_GT(good.size(), 100u);
        std::vector<std::string> damaged;
        // Spreads about 300 positions over a file of any size: 3000 bytes give a step of 10. Below
        // 600 bytes the step is 1, and max keeps it from becoming 0, which would loop forever.
        const std::size_t step = std::max<std::size_t>(1, good.size() / 300);
        // Starting at 8 leaves the PNG signature intact, so the damage reaches the code behind the
        // signature check.
        for (std::size_t i = 8; i < good.size(); i += step) {
            // The masks flip the lowest bit, the highest bit or all eight: 0x41 becomes 0x40, 0xC1
            // or 0xBE. With the cut below, each position gives four damaged copies.
            for (unsigned char mask : {0x01, 0x80, 0xFF}) {
                std::string b = good;
                b[i] = static_cast<char>(b[i] ^ mask);
                damaged.push_back(std::move(b));
            }
            damaged.push_back(good.substr(0, i));
        }
        for (const std::string& b : damaged) {
            auto tex = engine::Texture::decode({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()}, "damaged");
            (tex ? decoded : refused)++;
            // Opened without decoding, then decoded on first use: either gives a whole picture
            // of the header's size or nothing.
            auto file = std::make_shared<const std::vector<std::uint8_t>>(b.begin(), b.end());
            // The verdict of the download check, compared below with what the display does. The
            // rule goes one way: a picture that passes must open and give pixels, while one that
            // fails may still be shown.
            const bool kept = engine::checkPictureDecodes(*file).ok();
            // The bytes are passed as a shared pointer because decoding waits until pixels() is
            // called.
            if (auto lazy = engine::Texture::open(file, "damaged", "damaged")) {
                const auto& px = lazy->pixels();
                EXPECT_TRUE(px.empty() || px.size() == std::size_t(lazy->width()) * lazy->height() * 4);
                EXPECT_TRUE(!kept || !px.empty()) << "a download kept shows nothing";
                openedButBroken += px.empty();
            } else {
                EXPECT_FALSE(kept) << "a download kept is refused by the display";
                ++refusedAtOpen;
            }
        }
    }
    // These counts guard against an empty success: if every copy were refused, or every copy
    // decoded, the loop would have tested only one path.
    EXPECT_GT(refused, 0);
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refusedAtOpen, openedButBroken) << "most damage is found when the file is opened";
}

TEST_F(FilesTextureCacheTest, ReloadRetriesAPictureThatWasRepaired) {
    writeFile(root / "GalleryImageName.png", "half-written");
    EXPECT_EQ(cache.addImage("GalleryImageName.png"), nullptr);
    savePng(root / "GalleryImageName.png", 9, 6);
    // The file on disk is good by now, but addImage answers from the remembered failure.
    EXPECT_EQ(cache.addImage("GalleryImageName.png"), nullptr) << "remembered as broken";
    auto tex = cache.reloadImage("GalleryImageName.png");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 9);
    // The reloaded texture must also replace the remembered failure, so that later plain requests
    // get it.
    EXPECT_EQ(cache.addImage("GalleryImageName.png"), tex);
}

TEST(FilesImageProbe, MalformedHeadersAreRejected) {
    auto probe = [](std::vector<std::uint8_t> b) { return engine::probeImage(b).has_value(); };
    const std::vector<std::uint8_t> pngSig{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Builds the shortest header the probe accepts, 24 bytes: signature, chunk length, type, width
    // and height. The length field says 13, but the last five bytes of the chunk are left out, so
    // the probe must not require them.
    auto withIhdr = [&](std::uint32_t w, std::uint32_t h) {
        auto b = pngSig;
        b.insert(b.end(), {0, 0, 0, 13, 'I', 'H', 'D', 'R'});
        for (std::uint32_t v : {w, h})
            for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
        return b;
    };
    EXPECT_TRUE(probe(withIhdr(3, 4)));
    EXPECT_FALSE(probe(withIhdr(0, 4)));
    // 0x80000000 is one more than a signed 32-bit integer can hold, and would turn negative in an
    // int.
    EXPECT_FALSE(probe(withIhdr(3, 0x80000000u)));
    EXPECT_FALSE(probe(pngSig));
    EXPECT_FALSE(probe({}));
    // Ends on the 0xFF that introduces a marker, with no marker code after it, so the probe must
    // check the end before reading on.
    EXPECT_FALSE(probe({0xFF, 0xD8, 0xFF}));
    EXPECT_FALSE(probe({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01}));             // length below 2
    EXPECT_FALSE(probe({0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 0x00}));       // segment runs off the end
    EXPECT_FALSE(probe({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}));             // scan before a frame header
    // A minimal baseline frame header. Length 0x000B is 11: 8 fixed bytes plus 3 for the one
    // component. Then come precision 8, height 2 and width 3. The next case differs only in its
    // height of 0.
    EXPECT_TRUE(probe({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0x00, 0x02, 0x00, 0x03, 1, 1, 0x11, 0}));
    EXPECT_FALSE(probe({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0x00, 0x00, 0x00, 0x03, 1, 1, 0x11, 0}));
}

}  // namespace
