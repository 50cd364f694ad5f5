/*
 * Turns a parsed property list into emitter settings and, as a separate step, cuts settings down
 * to what the engine will simulate and draw. Reading treats values mostly one by one and fills
 * gaps from the struct's defaults. Bounding works on a copy and also limits combinations, such as
 * count times size, that no single-value clamp can catch. ParticleSystem bounds every
 * configuration it is given, whether read or built in code.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/PropertyList.h"

namespace engine {

namespace {

// Nothing a sane file holds is bigger; clamping first keeps the float conversion defined.
constexpr double kLimit = 1e6;

float number(const PropertyList& p, const char* key, float fallback) {
    return static_cast<float>(std::clamp(p.getNumber(key, fallback), -kLimit, kLimit));
}

float nonNegative(float v) { return v > 0.f ? v : 0.f; }

// Keys are the prefix plus a channel name, as in "startColorVarianceRed". Each missing channel
// falls back on its own, and a negative variance becomes 0 through the clamp.
ParticleColor color(const PropertyList& p, const char* prefix, ParticleColor fallback) {
    const std::string base(prefix);
    auto channel = [&](const char* name, float def) {
        return std::clamp(number(p, (base + name).c_str(), def), 0.f, 1.f);
    };
    return {channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
            channel("Alpha", fallback.a)};
}

}  // namespace

ParticleConfig ParticleConfig::fromPropertyList(const PropertyList& p) {
    ParticleConfig c;
    const double maxParticles = p.getNumber("maxParticles", 0.0);
    // Clamped as a double before the cast, because converting a value beyond int's range is
    // undefined: 1e12 gives 10000 and 250.7 gives 250.
    c.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.0, static_cast<double>(kMaxParticlesCap)));
    c.duration = number(p, "duration", c.duration);
    if (c.duration < 0.f) c.duration = -1.f;

    c.life = nonNegative(number(p, "particleLifespan", c.life));
    c.lifeVariance = nonNegative(number(p, "particleLifespanVariance", 0.f));
    c.emissionRate = nonNegative(number(p, "emissionRate", 0.f));
    // Without the key the rate is the one that keeps the emitter full: 100 particles living 2
    // seconds give 50 a second. An explicit 0 is kept, and a zero life skips the division.
    if (!p.has("emissionRate") && c.life > 0.f) c.emissionRate = static_cast<float>(c.maxParticles) / c.life;

    c.angle = number(p, "angle", c.angle);
    c.angleVariance = number(p, "angleVariance", 0.f);
    c.startSize = nonNegative(number(p, "startParticleSize", c.startSize));
    c.startSizeVariance = number(p, "startParticleSizeVariance", 0.f);
    // Not floored at 0 like the start size, because a negative value is the marker for keeping
    // that size.
    c.finishSize = number(p, "finishParticleSize", c.finishSize);
    c.finishSizeVariance = number(p, "finishParticleSizeVariance", 0.f);

    c.startColor = color(p, "startColor", c.startColor);
    c.startColorVariance = color(p, "startColorVariance", c.startColorVariance);
    c.finishColor = color(p, "finishColor", c.finishColor);
    c.finishColorVariance = color(p, "finishColorVariance", c.finishColorVariance);

    c.startSpin = number(p, "rotationStart", 0.f);
    c.startSpinVariance = number(p, "rotationStartVariance", 0.f);
    // Falls back to the start spin read above, so a file with only rotationStart tilts particles
    // without turning them.
    c.finishSpin = number(p, "rotationEnd", c.startSpin);
    c.finishSpinVariance = number(p, "rotationEndVariance", 0.f);

    c.positionVariance = {std::fabs(number(p, "sourcePositionVariancex", 0.f)),
                          std::fabs(number(p, "sourcePositionVariancey", 0.f))};
    switch (static_cast<int>(number(p, "positionType", 0.f))) {
        case 1: c.positionType = PositionType::Relative; break;
        case 2: c.positionType = PositionType::Grouped; break;
        default: c.positionType = PositionType::Free; break;
    }
    c.mode = static_cast<int>(number(p, "emitterType", 0.f)) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;

    c.gravity = {number(p, "gravityx", 0.f), number(p, "gravityy", 0.f)};
    c.speed = number(p, "speed", 0.f);
    c.speedVariance = number(p, "speedVariance", 0.f);
    c.radialAcceleration = number(p, "radialAcceleration", 0.f);
    c.radialAccelerationVariance = number(p, "radialAccelVariance", 0.f);
    c.tangentialAcceleration = number(p, "tangentialAcceleration", 0.f);
    c.tangentialAccelerationVariance = number(p, "tangentialAccelVariance", 0.f);

    c.startRadius = nonNegative(number(p, "maxRadius", 0.f));
    c.startRadiusVariance = number(p, "maxRadiusVariance", 0.f);
    c.finishRadius = nonNegative(number(p, "minRadius", 0.f));
    c.finishRadiusVariance = number(p, "minRadiusVariance", 0.f);
    c.rotatePerSecond = number(p, "rotatePerSecond", 0.f);
    c.rotatePerSecondVariance = number(p, "rotatePerSecondVariance", 0.f);

    c.textureFileName = p.getString("textureFileName");
    return c;
}

ParticleConfig ParticleConfig::bounded() const {
    ParticleConfig c = *this;
    c.maxParticles = std::clamp(c.maxParticles, 0, kMaxParticlesCap);
    // std::clamp would hand a NaN straight back, since comparisons with it are false; here it
    // becomes the lower bound.
    auto within = [](float v, float low, float high) { return std::isnan(v) ? low : std::clamp(v, low, high); };
    c.life = within(c.life, 0.f, kMaxLife);
    c.lifeVariance = within(c.lifeVariance, -kMaxLife, kMaxLife);
    // Relies on the count clamped above: 100 particles allow at most 6000 a second.
    c.emissionRate = within(c.emissionRate, 0.f, static_cast<float>(c.maxParticles) * kMaxRefillsPerSecond);

    c.startSize = within(c.startSize, 0.f, kMaxSize);
    c.startSizeVariance = within(c.startSizeVariance, -kMaxSize, kMaxSize);
    // Written as a negated test so that NaN lands here too.
    if (!(c.finishSize >= 0.f)) {
        c.finishSize = -1.f;  // keeps the start size
    } else {
        c.finishSize = within(c.finishSize, 0.f, kMaxSize);
    }
    c.finishSizeVariance = within(c.finishSizeVariance, -kMaxSize, kMaxSize);
    const float largest = std::min(kMaxSize, std::max(c.startSize + std::fabs(c.startSizeVariance),
                                                      c.finishSize + std::fabs(c.finishSizeVariance)));
    const double covered = static_cast<double>(c.maxParticles) * largest * largest;
    if (covered > kMaxCoveredArea) {
        // Area grows with the square of the size, hence the root: 10000 particles of size 100
        // cover 1e8 against a limit of 4915200, so k is about 0.22 and the size drops to about 22.
        const auto k = static_cast<float>(std::sqrt(kMaxCoveredArea / covered));
        c.startSize *= k;
        c.startSizeVariance *= k;
        if (c.finishSize >= 0.f) c.finishSize *= k;
        c.finishSizeVariance *= k;
    }
    return c;
}

}  // namespace engine
