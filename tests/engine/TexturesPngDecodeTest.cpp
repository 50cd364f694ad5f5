// PNG decoding: the engine's own path (8-bit RGB and RGBA) gives the pixels libpng gives, row
// filter by row filter, however the image data is split; a picture with a chunk that changes
// its colours goes to libpng and still comes out as libpng makes it; a damaged one is refused
// as libpng refuses it.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/textures/PngDecode.h"
#include "tests/support/LibpngReader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

struct Png {
    int width = 5, height = 4;
    int channels = 4;          // 3: RGB, 4: RGBA
    std::vector<int> filters;  // a row's filter (cycled); empty: 0..4 in turn
    std::size_t idatPiece = 0;  // split the image data into chunks of this many bytes; 0: one
    Bytes extra;                // a chunk's type and data put before the image data
    unsigned seed = 1;
};

// The file, and its pixels as stored (channels a pixel).
Bytes build(const Png& p, Bytes& pixels) {
    std::mt19937 rng(p.seed);
    const std::size_t rowBytes = static_cast<std::size_t>(p.width) * p.channels;
    pixels.resize(rowBytes * p.height);
    // Noise over a gradient, with runs of one value: every predictor's ties and wraps come up.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(rng() % 3 == 0 ? rng() : rng() % 4 == 0 ? 200 : i * 37 / 3);
    Bytes filtered;
    for (int y = 0; y < p.height; ++y) {
        const int f = p.filters.empty() ? y % 5 : p.filters[static_cast<std::size_t>(y) % p.filters.size()];
        filtered.push_back(static_cast<std::uint8_t>(f));
        const std::uint8_t* row = pixels.data() + y * rowBytes;
        const std::uint8_t* up = y > 0 ? row - rowBytes : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= std::size_t(p.channels) ? row[i - p.channels] : 0, b = up ? up[i] : 0;
            const int c = up && i >= std::size_t(p.channels) ? up[i - p.channels] : 0;
            const int predicted = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : paeth(a, b, c);
            filtered.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 6);
    packed.resize(packedSize);

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(p.width));
    put32(header, static_cast<std::uint32_t>(p.height));
    header.insert(header.end(), {8, static_cast<std::uint8_t>(p.channels == 4 ? 6 : 2), 0, 0, 0});
    chunk(out, "IHDR", header);
    if (!p.extra.empty()) {
        const char type[5] = {char(p.extra[0]), char(p.extra[1]), char(p.extra[2]), char(p.extra[3]), 0};
        chunk(out, type, Bytes(p.extra.begin() + 4, p.extra.end()));
    }
    const std::size_t piece = p.idatPiece ? p.idatPiece : packed.size();
    for (std::size_t at = 0; at < packed.size(); at += piece)
        chunk(out, "IDAT", Bytes(packed.begin() + at, packed.begin() + std::min(packed.size(), at + piece)));
    chunk(out, "IEND", {});
    return out;
}

Bytes extraChunk(const char* type, Bytes data) {
    Bytes out(type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace

TEST(TexturesPngDecode, GivesThePixelsLibpngGives) {
    const struct Case {
        const char* what;
        Png png;
    } cases[] = {
        {"RGBA, every filter", {5, 10, 4, {}, 0, {}, 1}},
        {"RGB, every filter", {7, 10, 3, {}, 0, {}, 2}},
        {"one pixel", {1, 1, 4, {4}, 0, {}, 3}},
        {"one column, Paeth", {1, 9, 3, {4}, 0, {}, 4}},
        {"Paeth over a bigger picture", {64, 64, 4, {4}, 0, {}, 10}},
        {"image data in pieces of 7 bytes", {33, 21, 4, {1, 4, 2}, 7, {}, 5}},
        {"a background colour and a time", {6, 6, 4, {}, 0, extraChunk("bKGD", {0, 1, 0, 2, 0, 3}), 6}},
        // libpng's to decode: gamma applied, a transparent colour made see-through
        {"gamma", {6, 6, 4, {}, 0, extraChunk("gAMA", {0, 0, 0x9c, 0x40}), 7}},
        {"a transparent colour", {6, 6, 3, {0}, 0, extraChunk("tRNS", {0, 200, 0, 200, 0, 200}), 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes stored;
        const Bytes file = build(c.png, stored);
        const auto reference = testing_support::readWithLibpng(file);
        ASSERT_TRUE(reference);
        std::string error;
        const auto decoded = engine::decodePng(file, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->width, c.png.width);
        EXPECT_EQ(decoded->height, c.png.height);
        EXPECT_TRUE(decoded->rgba == reference->rgba);
    }
}

TEST(TexturesPngDecode, RefusesWhatLibpngRefuses) {
    Bytes stored;
    const Bytes good = build({16, 16, 4, {}, 0, {}, 9}, stored);
    const std::size_t idat = 8 + 25;  // the image data's chunk, after the signature and IHDR
    auto damaged = [&](auto change) {
        Bytes file = good;
        change(file);
        return file;
    };
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"a checksum wrong", damaged([&](Bytes& f) { f[idat + 10] ^= 0x40; })},
        {"cut in the image data", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(idat + 20))},
        {"an unknown row filter", damaged([&](Bytes& f) {
             // Rebuilt with a filter byte of 9 in the first row and the checksums made right.
             Png p{16, 16, 4, {}, 0, {}, 9};
             Bytes raw;
             Bytes file = build(p, raw);
             (void)file;
             Bytes filtered;
             for (int y = 0; y < 16; ++y) {
                 filtered.push_back(y == 0 ? 9 : 0);
                 filtered.insert(filtered.end(), raw.begin() + y * 64, raw.begin() + (y + 1) * 64);
             }
             uLongf n = compressBound(static_cast<uLong>(filtered.size()));
             Bytes packed(n);
             compress2(packed.data(), &n, filtered.data(), static_cast<uLong>(filtered.size()), 6);
             packed.resize(n);
             Bytes rebuilt(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(idat));
             chunk(rebuilt, "IDAT", packed);
             chunk(rebuilt, "IEND", {});
             f = rebuilt;
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(testing_support::readWithLibpng(c.file));
        std::string error;
        EXPECT_FALSE(engine::decodePng(c.file, error));
        EXPECT_FALSE(error.empty());
    }
}
