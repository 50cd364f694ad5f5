/*
 * Simulates one emitter's particles and draws them as a single batch of triangles. Both factories
 * reach configure(), which bounds the settings and opens the gate that update() and resetSystem()
 * check. Entering the scene schedules update(), which ages and removes particles before emitting
 * new ones; draw() then turns the living ones into quads without changing them. Positions are kept
 * in a reference space chosen by the position type, so the code that places the source and the
 * code that maps to the screen have to agree. Seeds and the fallback picture are shared through
 * the current engine.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/PropertyList.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
// Slack for comparing summed frame times, so a sum rounded just short of a limit does not delay an
// emission or the stop by a frame.
constexpr double kTimeEpsilon = 1e-9;

// Per-engine state shared by emitters: the seed counter (a fresh engine repeats the same
// particles) and the soft dot drawn when an emitter has no picture.
struct ParticleShared {
    std::uint64_t nextSeed = 1;
    std::shared_ptr<Texture> dot;
};

ParticleShared* shared() {
    Engine* e = Engine::current();
    return e ? &e->singleton<ParticleShared>() : nullptr;
}

std::shared_ptr<Texture> makeDot() {
    constexpr int kSize = 32;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize) * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / (kSize * 0.5f) - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / (kSize * 0.5f) - 1.f;
            // 1 at the centre, falling to 0 at the inscribed circle and beyond. The smoothing
            // below gives alpha 254 at the four middle pixels and 0 in the corners; the other
            // channels stay 255.
            const float d = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            const float a = d * d * (3.f - 2.f * d);  // smooth edge, bright centre
            px[(static_cast<std::size_t>(y) * kSize + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.f + 0.5f);
        }
    }
    return std::make_shared<Texture>(kSize, kSize, std::move(px), "");
}

ParticleColor add(ParticleColor c, ParticleColor d, float k) {
    return {c.r + d.r * k, c.g + d.g * k, c.b + d.b * k, c.a + d.a * k};
}

ParticleColor clamped(ParticleColor c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}

Vec2 polar(float degrees, float radius) {
    const float rad = degrees * kDegToRad;
    return {std::cos(rad) * radius, std::sin(rad) * radius};
}

// Whether any of the quad can show: design space is the output (see RenderContext).
bool onScreen(std::initializer_list<Vec2> corners) {
    const Size screen = Director::kDesignSize;
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low{kFar, kFar}, high{-kFar, -kFar};
    for (Vec2 c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    // Compares bounding boxes, so a rotated quad just past a screen corner may pass though none of
    // it shows; one that merely touches an edge is rejected.
    return high.x > 0.f && high.y > 0.f && low.x < screen.width && low.y < screen.height;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

ParticleSystem::ParticleSystem() {
    setAnchorPoint({0.5f, 0.5f});
    // Each emitter takes the next seed, so creation order decides which random sequence it gets.
    if (ParticleShared* s = shared()) random_.seed(s->nextSeed++);
}

ParticleSystem::~ParticleSystem() = default;

// Returns an emitter even when the file cannot be read or parsed; it keeps the file name but stays
// unconfigured, so callers need no null check.
std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    auto ps = std::make_unique<ParticleSystem>();
    ps->fileName_ = plistFile;
    Engine* e = Engine::current();
    std::optional<std::string> text = e ? e->files().readText(plistFile) : std::nullopt;
    if (!text) {
        logWarning("particles: cannot read %s: missing file", plistFile.c_str());
        return ps;
    }
    std::string error;
    std::optional<PropertyList> plist = PropertyList::parse(*text, &error);
    if (!plist) {
        logWarning("particles: cannot read %s: %s", plistFile.c_str(), error.c_str());
        return ps;
    }
    ps->configure(ParticleConfig::fromPropertyList(*plist), plistFile);
    return ps;
}

std::unique_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto ps = std::make_unique<ParticleSystem>();
    ps->configure(config, "");
    return ps;
}

void ParticleSystem::configure(const ParticleConfig& config, const std::string& plistFile) {
    config_ = config.bounded();
    valid_ = true;
    active_ = true;
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));

    Engine* e = Engine::current();
    // Picture names come from files: they may not reach outside the resource folders.
    const std::filesystem::path picture(config_.textureFileName);
    bool climbsOut = picture.is_absolute();
    // Any ".." part counts, even in "a/../b.png", which would end up inside again.
    for (const auto& part : picture) climbsOut = climbsOut || part == "..";
    if (climbsOut) {
        logWarning("particles: %s: picture name %s leaves the resource folders; drawing dots", plistFile.c_str(),
            config_.textureFileName.c_str());
    } else if (e && !config_.textureFileName.empty()) {
        // A picture next to the file wins over one elsewhere on the search paths.
        std::string name = config_.textureFileName;
        const auto slash = plistFile.rfind('/');
        if (slash != std::string::npos) {
            std::string sibling = plistFile.substr(0, slash + 1) + name;
            if (e->files().isFileExist(sibling)) name = sibling;
        }
        texture_ = e->textures().addImage(name);
    }
}

// Ends emission only; update() keeps ageing the living particles until they run out.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0;
}

// Restarts from an empty emitter but does not reseed, so the next run continues the random
// sequence instead of repeating the first.
void ParticleSystem::resetSystem() {
    if (!valid_) return;
    particles_.clear();
    active_ = true;
    elapsed_ = 0.0;
    emitCounter_ = 0.0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The emitter's origin in the space where particles are stored; referenceToDesign() must use the
// same space for each position type.
Vec2 ParticleSystem::sourceInReferenceSpace() const {
    switch (config_.positionType) {
        case ParticleConfig::PositionType::Free: return convertToWorldSpace({});
        case ParticleConfig::PositionType::Relative: return nodeToParentTransform().apply({});
        case ParticleConfig::PositionType::Grouped: break;
    }
    return {};
}

AffineTransform ParticleSystem::referenceToDesign(const AffineTransform& nodeToDesign) const {
    // World space is design space: the scene covers the design area at the origin.
    switch (config_.positionType) {
        case ParticleConfig::PositionType::Free: return AffineTransform::identity();
        case ParticleConfig::PositionType::Relative:
            return getParent() ? getParent()->nodeToWorldTransform() : AffineTransform::identity();
        case ParticleConfig::PositionType::Grouped: break;
    }
    return nodeToDesign;
}

// The order of the rnd() calls is part of the result: moving, adding or skipping one changes what
// follows for a given seed. Braced lists evaluate left to right, which keeps the jitter and colour
// draws in a fixed order.
void ParticleSystem::emit(Vec2 source) {
    const ParticleConfig& c = config_;
    auto rnd = [this] { return random_.minusOneToOne(); };
    Particle p{};
    p.timeToLive = std::min(c.life + c.lifeVariance * rnd(), ParticleConfig::kMaxLife);
    // A large variance can leave no life at all: life 1, variance 2 and a draw of -0.6 give -0.2.
    // No particle is added, though the caller still spends the interval; the test also guards the
    // division below.
    if (p.timeToLive <= 0.f) return;
    const float invLife = 1.f / p.timeToLive;

    const Vec2 jitter{c.positionVariance.x * rnd(), c.positionVariance.y * rnd()};

    const ParticleColor start = clamped({c.startColor.r + c.startColorVariance.r * rnd(),
                                         c.startColor.g + c.startColorVariance.g * rnd(),
                                         c.startColor.b + c.startColorVariance.b * rnd(),
                                         c.startColor.a + c.startColorVariance.a * rnd()});
    const ParticleColor end = clamped({c.finishColor.r + c.finishColorVariance.r * rnd(),
                                       c.finishColor.g + c.finishColorVariance.g * rnd(),
                                       c.finishColor.b + c.finishColorVariance.b * rnd(),
                                       c.finishColor.a + c.finishColorVariance.a * rnd()});
    p.color = start;
    // Changes per second that reach the end value as the life runs out: alpha from 1 to 0 over 2
    // seconds is -0.5.
    p.deltaColor = {(end.r - start.r) * invLife, (end.g - start.g) * invLife, (end.b - start.b) * invLife,
                    (end.a - start.a) * invLife};

    p.size = std::clamp(c.startSize + c.startSizeVariance * rnd(), 0.f, ParticleConfig::kMaxSize);
    if (c.finishSize >= 0.f) {
        const float endSize = std::clamp(c.finishSize + c.finishSizeVariance * rnd(), 0.f, ParticleConfig::kMaxSize);
        p.deltaSize = (endSize - p.size) * invLife;
    }
    p.rotation = c.startSpin + c.startSpinVariance * rnd();
    const float endSpin = c.finishSpin + c.finishSpinVariance * rnd();
    p.deltaRotation = (endSpin - p.rotation) * invLife;

    const float angle = c.angle + c.angleVariance * rnd();
    if (c.mode == ParticleConfig::EmitterMode::Gravity) {
        // The jitter goes into the offset, so radial and tangential pulls act around the source
        // itself. In radius mode it moves the circle's centre instead, since advance() rebuilds
        // the offset from angle and radius.
        p.start = source;
        p.offset = jitter;
        p.velocity = polar(angle, c.speed + c.speedVariance * rnd());
        p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * rnd();
        p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * rnd();
    } else {
        p.start = source + jitter;
        p.angle = angle;
        p.radius = std::max(0.f, c.startRadius + c.startRadiusVariance * rnd());
        const float endRadius = std::max(0.f, c.finishRadius + c.finishRadiusVariance * rnd());
        p.deltaRadius = (endRadius - p.radius) * invLife;
        p.degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVariance * rnd();
        p.offset = polar(p.angle, p.radius);
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::EmitterMode::Gravity) {
        Vec2 radial;
        const float len = p.offset.length();
        // Exactly at the source there is no outward direction, and normalising would divide by
        // zero.
        if (len > 0.f) radial = p.offset * (1.f / len);
        // The radial direction turned 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = config_.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
        // Velocity first, so this step's acceleration already counts in the move: from rest, -100
        // for 0.1 s gives velocity -10 and offset -1.
        p.velocity += accel * dt;
        p.offset += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius = std::max(0.f, p.radius + p.deltaRadius * dt);
        p.offset = polar(p.angle, p.radius);
    }
    p.color = add(p.color, p.deltaColor, dt);
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (!valid_ || dt <= 0.f) return;
    // The living first, so new particles start their lives untouched.
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive > 0.f) advance(p, dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0.f; });

    if (!active_) return;
    const auto capacity = static_cast<std::size_t>(config_.maxParticles);
    if (config_.emissionRate > 0.f && particles_.size() < capacity) {
        // The counter does not grow while the emitter is full, so a long full spell does not build
        // up a burst for later.
        emitCounter_ += dt;
        const double interval = 1.0 / config_.emissionRate;
        if (emitCounter_ + kTimeEpsilon >= interval) {
            // Taken once per update, so all particles of this frame share one source position.
            const Vec2 source = sourceInReferenceSpace();
            // At 50 a second the interval is 0.02: a step of 0.05 emits two and carries 0.01 over
            // to the next update.
            while (particles_.size() < capacity && emitCounter_ + kTimeEpsilon >= interval) {
                emit(source);
                emitCounter_ -= interval;
            }
            // The slack can let the last emission take slightly more time than was there.
            emitCounter_ = std::max(0.0, emitCounter_);
        }
    }
    elapsed_ += dt;
    // Checked after emitting, so a duration of 0 still gets one update's worth of emission before
    // it stops.
    if (config_.duration >= 0.f && elapsed_ + kTimeEpsilon >= config_.duration) stopSystem();
}

void ParticleSystem::draw(RenderContext& ctx, const AffineTransform& transform) {
    if (particles_.empty()) return;
    const Texture* texture = texture_.get();
    if (!texture) {
        ParticleShared* s = shared();
        if (!s) return;
        // Made on first use, then shared by this engine's emitters that have no picture.
        if (!s->dot) s->dot = makeDot();
        texture = s->dot.get();
    }
    const AffineTransform m = referenceToDesign(transform);
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.f;
    const Color3B tint = getDisplayedColor();
    const float tr = tint.r / 255.f, tg = tint.g / 255.f, tb = tint.b / 255.f;

    vertices_.clear();
    vertices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        if (p.size <= 0.f) continue;
        const ParticleColor c = clamped(p.color);
        // The tint scales the colour channels, while the node's opacity scales alpha alone.
        const Color4B color{toByte(c.r * tr), toByte(c.g * tg), toByte(c.b * tb), toByte(c.a * opacity)};
        if (color.a == 0) continue;
        const float h = p.size * 0.5f;
        const float rad = -p.rotation * kDegToRad;  // clockwise
        const float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
        const Vec2 centre = p.start + p.offset;
        auto corner = [&](float x, float y) { return m.apply({centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}); };
        const Vertex tl{corner(-1.f, 1.f), {0.f, 0.f}, color};
        const Vertex bl{corner(-1.f, -1.f), {0.f, 1.f}, color};
        const Vertex br{corner(1.f, -1.f), {1.f, 1.f}, color};
        const Vertex trv{corner(1.f, 1.f), {1.f, 0.f}, color};
        if (!onScreen({tl.position, bl.position, br.position, trv.position})) continue;
        vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, trv});
    }
    // At most 10000 particles with 6 vertices each, so the count fits an int.
    if (!vertices_.empty()) ctx.drawTriangles(texture, vertices_.data(), static_cast<int>(vertices_.size()));
}

}  // namespace engine
