// Pictures and particle files far past anything the game ships, drawn offscreen for a few
// frames with the software renderer: they must draw (a turned 1500-pixel picture once crashed
// SDL), show what they should, and take no memory for what is off the output (a particle
// 100000 units wide once took gigabytes).

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PropertyList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/textures/Texture.h"
#include "tests/support/OffscreenScene.h"
#include "tests/support/RecordingContext.h"

using namespace engine;
using namespace testing_support;

namespace {

// A picture `side` pixels square of one colour but for its first pixel (a picture of one
// colour only is drawn as a fill), in the middle of the screen.
Sprite* picture(Node& parent, int side, std::uint32_t rgba, float scale, float rotation, bool mirrored = false) {
    std::vector<std::uint8_t> px = Texture::solid(side, side, rgba, "")->pixels();
    px[0] ^= 0xff;
    auto s = Sprite::createWithTexture(std::make_shared<Texture>(side, side, std::move(px), ""));
    s->setPosition({480, 320});
    s->setScale(scale);
    s->setRotation(rotation);
    s->setFlippedX(mirrored);
    return parent.addChild(std::move(s));
}

// The dress-up room's background (960 x 640) over the whole screen, under a parent scaled
// by (sx, sy).
void screenPicture(Node& parent, float sx, float sy) {
    Node* mirror = parent.addChild(Node::create());
    mirror->setScale(sx, sy);
    mirror->setPosition({sx < 0.f ? 960.f : 0.f, sy < 0.f ? 640.f : 0.f});
    auto bg = Sprite::create("DressUp/bg.png");
    ASSERT_TRUE(bg->getTexture());
    bg->setPosition({480, 320});
    mirror->addChild(std::move(bg));
}

// A particle file: the shipped touch trail's keys, with `changes` over them.
std::unique_ptr<ParticleSystem> emitter(std::map<std::string, std::string> changes) {
    std::map<std::string, std::string> keys{{"maxParticles", "40"},     {"emissionRate", "45"},
                                            {"particleLifespan", "0.5"}, {"speed", "40"},
                                            {"startParticleSize", "24"}, {"finishParticleSize", "4"},
                                            {"angleVariance", "180"}};
    for (auto& [key, value] : changes) keys[key] = value;
    std::string text = "<plist><dict>";
    for (const auto& [key, value] : keys) text += "<key>" + key + "</key><real>" + value + "</real>";
    auto plist = PropertyList::parse(text + "</dict></plist>");
    EXPECT_TRUE(plist);
    auto ps = ParticleSystem::createWithConfig(ParticleConfig::fromPropertyList(*plist));
    ps->setPosition({480, 320});
    return ps;
}

// The most memory this process has held so far, in KB.
long peakMemory() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

struct Oversize {
    const char* name;
    std::function<void(Scene&)> build;
    std::uint32_t centre = 0;  // the colour the middle of the screen shows (0: not checked)
};

void PrintTo(const Oversize& c, std::ostream* os) { *os << c.name; }

const Oversize kCases[] = {
    {"TurnedMirrored1500", [](Scene& s) { picture(s, 1500, kRed, 0.6f, 124.f, true); }, kRed},
    {"Turned4096", [](Scene& s) { picture(s, 4096, kBlue, 0.2f, 30.f); }, kBlue},
    {"Skewed4000",
     [](Scene& s) {
         Node* squashed = s.addChild(Node::create());
         squashed->setScale(2.f, 0.5f);
         squashed->setPosition({-480, 160});  // the middle of the screen stays under the picture
         picture(*squashed, 4000, kGreen, 0.1f, 45.f);
     },
     kGreen},
    // The game's own picture of the whole screen, mirrored by its parent: SDL's rectangle
    // copy takes only one of the two diagonals.
    {"ScreenPictureMirrored", [](Scene& s) { screenPicture(s, -1.f, 1.f); }},
    {"ScreenPictureUpsideDown", [](Scene& s) { screenPicture(s, 1.f, -1.f); }},
    {"SmallStretchedTurned", [](Scene& s) { picture(s, 84, kBlue, 300.f, 20.f); }, kBlue},
    {"SmallStretchedUpright", [](Scene& s) { picture(s, 84, kRed, 1000.f, 0.f); }, kRed},
    {"SmallStretchedMirrored", [](Scene& s) { picture(s, 84, kGreen, 1000.f, 0.f, true); }, kGreen},
    {"HugeParticles", [](Scene& s) { s.addChild(emitter({{"startParticleSize", "100000"}})); }},
    {"HugeSpinningParticles",
     [](Scene& s) { s.addChild(emitter({{"startParticleSize", "50000"}, {"rotationEnd", "720"}})); }},
    {"EndlessCountRateAndLife",
     [](Scene& s) {
         s.addChild(emitter({{"maxParticles", "1e9"}, {"emissionRate", "1e9"}, {"particleLifespan", "1e9"},
                             {"startParticleSize", "500"}, {"finishParticleSize", "900"}}));
     }},
    {"ParticlesFlungFarOff",
     [](Scene& s) {
         s.addChild(emitter({{"speed", "1e6"}, {"gravityx", "1e6"}, {"sourcePositionVariancex", "1e6"},
                             {"sourcePositionVariancey", "1e6"}, {"particleLifespan", "1e6"}}));
     }},
    {"GroupedParticlesOfAGiantEmitter",
     [](Scene& s) {
         ParticleSystem* ps = s.addChild(emitter({{"positionType", "2"}, {"rotationEnd", "90"}}));
         ps->setScale(2000.f);
     }},
};

class RenderOversize : public OffscreenScene, public ::testing::WithParamInterface<Oversize> {};

TEST_P(RenderOversize, DrawsWithoutCrashOrMemoryForWhatIsOffTheOutput) {
    Scene* scene = run(GetParam().build);
    te_.advance(0.5);  // emitters fill up

    // What the emitters ask of the renderer, before it draws: bounded sizes, and nothing that
    // lies wholly off the screen.
    for (Node* child : scene->getChildren()) {
        auto* ps = dynamic_cast<ParticleSystem*>(child);
        if (!ps) continue;
        const ParticleConfig& c = ps->getConfig();
        const float widest = std::max(c.startSize + std::fabs(c.startSizeVariance), c.finishSize);
        ASSERT_LE(widest, ParticleConfig::kMaxSize);
        ASSERT_LE(static_cast<double>(c.maxParticles) * widest * widest, ParticleConfig::kMaxCoveredArea * 1.001);
        RecordingContext ctx;
        ps->draw(ctx, ps->nodeToWorldTransform());
        for (const auto& call : ctx.calls) {
            for (std::size_t q = 0; q + 6 <= call.vertices.size(); q += 6) {
                float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
                for (std::size_t i = q; i < q + 6; ++i) {
                    minX = std::min(minX, call.vertices[i].position.x);
                    maxX = std::max(maxX, call.vertices[i].position.x);
                    minY = std::min(minY, call.vertices[i].position.y);
                    maxY = std::max(maxY, call.vertices[i].position.y);
                }
                ASSERT_TRUE(maxX > 0.f && maxY > 0.f && minX < 960.f && minY < 640.f) << "a particle off the screen";
            }
        }
    }

    Image frame;
    const long before = peakMemory();
    for (int i = 0; i < 4; ++i) {
        te_.advance(1.0 / 30.0);
        ASSERT_TRUE(renderer_->readFrame(frame));
        director().drawNow();
    }
    ASSERT_TRUE(renderer_->readFrame(frame));
    // Not a goal but a fault: drawing what is off the output used to take gigabytes.
    EXPECT_LT(peakMemory() - before, 1l << 20) << "KB more, drawing four frames";
    // The middle of the screen shows the picture (its texels found in the right place).
    for (int y = 220; GetParam().centre != 0 && y <= 420; y += 25) {
        for (int x = 380; x <= 580; x += 25)
            ASSERT_TRUE(near(frame.pixel(x, y), GetParam().centre)) << x << ", " << y << ": " << std::hex << frame.pixel(x, y);
    }
    EXPECT_EQ(te_.eventsOf("log").size(), 0u) << te_.eventsOf("log").front().str("text");
}

INSTANTIATE_TEST_SUITE_P(Table, RenderOversize, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
