/*
 * Checks how the program settles on accelerated or software drawing. An OpenGL device name is
 * first judged to be a real GPU or a software rasteriser; that verdict and the user's choice then
 * decide whether an accelerated renderer is kept. The words for the choice are tested as a round
 * trip between name and value. The last tests run the probe that looks for an accelerated renderer
 * in a child process, and cover its failures: no such renderer, no display and no answer in time.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/platform/AcceleratedProbe.h"
#include "engine/platform/RendererChoice.h"

using namespace engine;

namespace {

TEST(RendererChoice, SoftwareRasterisersByTheirOpenGlNames) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The telling word may stand anywhere and in either case, as in the zink name. "LLVM" alone
    // must not count: the Radeon driver names it too, yet runs on the GPU.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
        {"softpipe", true},
        {"Gallium 0.4 on softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa swrast", true},
        {"zink (LLVMPIPE (LLVM 15.0.6, 256 bits))", true},  // Vulkan over the same rasteriser
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) Xe Graphics)", false},
        {"", false},  // unknown (not an OpenGL renderer): trusted as a GPU
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, WhichRendererTheWindowKeeps) {
    const AcceleratedRenderer gpu{"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
    const AcceleratedRenderer llvmpipe{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"};
    // Has no OpenGL name. An empty name does not count as software, so Auto keeps this renderer.
    const AcceleratedRenderer direct3d{"direct3d11", ""};
    struct Case {
        RendererChoice choice;
        std::optional<AcceleratedRenderer> found;
        bool keep;
    };
    // Auto keeps what was found unless it draws in software, Gpu keeps whatever was found, and
    // Software keeps nothing, not even a real GPU.
    const Case cases[] = {
        {RendererChoice::Auto, gpu, true},
        {RendererChoice::Auto, direct3d, true},
        {RendererChoice::Auto, llvmpipe, false},
        {RendererChoice::Auto, std::nullopt, false},  // accelerated rendering failed
        {RendererChoice::Gpu, gpu, true},
        {RendererChoice::Gpu, llvmpipe, true},  // asked for: kept even in software
        {RendererChoice::Gpu, std::nullopt, false},
        {RendererChoice::Software, gpu, false},
        {RendererChoice::Software, std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepAccelerated(c.choice, c.found), c.keep)
            << rendererChoiceName(c.choice) << " with " << (c.found ? c.found->device : "none");
}

TEST(RendererChoice, CommandLineWords) {
    // Each name has to parse back to its own value, so a renamed word must change in both
    // functions together.
    for (RendererChoice c : {RendererChoice::Auto, RendererChoice::Gpu, RendererChoice::Software})
        EXPECT_EQ(parseRendererChoice(rendererChoiceName(c)), c);
    EXPECT_FALSE(parseRendererChoice("opengl"));
    // Words are matched with their case.
    EXPECT_FALSE(parseRendererChoice("Auto"));
    EXPECT_FALSE(parseRendererChoice(""));
}

}  // namespace

namespace {

// The look apart happens in a child process; SDL's dummy video driver stands in for a
// display there (one without an accelerated renderer).
class AcceleratedProbe : public ::testing::Test {
protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }
    // The hint holds for the whole process; left set, it would reach the tests that run after
    // these.
    void TearDown() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr); }
    std::string why;
};

TEST_F(AcceleratedProbe, NoAcceleratedRendererOrNoDisplaySaysWhy) {
    // The callback tells whether there is a display. With true the probe goes on to look for a
    // renderer and finds none; with false it ends there, with a reason of its own.
    EXPECT_FALSE(probeAcceleratedApart([] { return true; }, why));
    EXPECT_NE(why.find("no accelerated renderer"), std::string::npos) << why;
    EXPECT_FALSE(probeAcceleratedApart([] { return false; }, why));
    EXPECT_EQ(why, "no display");
}

TEST_F(AcceleratedProbe, AChildThatHangsIsStoppedAtTheTimeOut) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(probeAcceleratedApart(
        [] {
            SDL_Delay(20000);
            return true;
        },
        why, 50));
    // The child sleeps for 20 seconds, so a probe that waited for it to finish would break this
    // limit. Ten seconds leave a slow machine ample time to start and stop a child.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_NE(why.find("did not answer"), std::string::npos) << why;
}

}  // namespace
