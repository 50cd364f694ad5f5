// The PNG encoder of screenshots and captures: what libpng reads back is the image given,
// pixel for pixel, at any size; an image without pixels is refused.

#include <gtest/gtest.h>

#include <random>

#include "engine/textures/PngDecode.h"
#include "engine/capture/PngFile.h"

namespace {

engine::Image noisyImage(int width, int height, unsigned seed) {
    engine::Image image{width, height, {}};
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::mt19937 rng(seed);
    // Runs of one colour broken by noise, as a frame has: both the matcher and the literals work.
    std::uint8_t run[4] = {};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        if (rng() % 7 == 0)
            for (std::uint8_t& c : run) c = static_cast<std::uint8_t>(rng());
        for (int c = 0; c < 4; ++c) image.rgba[i + c] = run[c];
    }
    return image;
}

}  // namespace

TEST(CapturePng, DecodesToTheSamePixelsAtAnySize) {
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {1, 5}, {7, 1}, {3, 2}, {960, 640}, {333, 17}};
    std::vector<std::uint8_t> file;
    for (const auto& size : sizes) {
        const engine::Image image = noisyImage(size.width, size.height, static_cast<unsigned>(size.width * 31 + size.height));
        std::string fault;
        ASSERT_TRUE(engine::encodePng(image, file, fault)) << fault;
        std::string error;
        const auto decoded = engine::decodePng(file, error);
        ASSERT_TRUE(decoded) << size.width << "x" << size.height << ": " << error;
        EXPECT_EQ(decoded->width, size.width);
        EXPECT_EQ(decoded->height, size.height);
        EXPECT_TRUE(decoded->rgba == image.rgba) << size.width << "x" << size.height;
    }
}

TEST(CapturePng, AnImageWithoutItsPixelsIsRefused) {
    std::vector<std::uint8_t> file;
    std::string fault;
    EXPECT_FALSE(engine::encodePng(engine::Image{}, file, fault));
    EXPECT_EQ(fault, "nothing to encode");
    engine::Image cut = noisyImage(4, 4, 1);
    cut.rgba.resize(cut.rgba.size() - 1);
    fault.clear();
    EXPECT_FALSE(engine::encodePng(cut, file, fault));
    EXPECT_EQ(fault, "nothing to encode");
}
