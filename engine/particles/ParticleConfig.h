#pragma once
// What an emitter does, as read from its ".plist" file (key set in docs/particles.md).
// Every field has the default it takes when the file leaves the key out.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class PropertyList;

struct ParticleColor {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;  // 0..1
};

struct ParticleConfig {
    enum class EmitterMode { Gravity, Radius };
    // Where living particles are kept: Free in the world (they stay where they were emitted
    // when the emitter moves), Relative to the emitter's parent, Grouped with the emitter.
    enum class PositionType { Free, Relative, Grouped };

    // What a file may ask for is bounded by what can ever show on the 960 x 640 screen.
    static constexpr int kMaxParticlesCap = 10000;
    // A particle wider than the screen's diagonal (1154) shows nothing more.
    static constexpr float kMaxSize = 1200.f;
    // All of an emitter's particles at their largest cover at most eight screens; sizes are
    // scaled down to fit (the shipped effects cover a twentieth of one).
    static constexpr float kMaxCoveredArea = 8.f * 960.f * 640.f;
    static constexpr float kMaxLife = 60.f;  // seconds, spread included
    // More than the whole count again every frame (at 60 frames a second) shows nothing more.
    static constexpr float kMaxRefillsPerSecond = 60.f;

    int maxParticles = 0;
    float duration = -1.f;        // seconds of emission; negative: endless
    float emissionRate = 0.f;     // particles per second (derived when the file has none)
    float life = 1.f, lifeVariance = 0.f;                    // seconds
    float angle = 90.f, angleVariance = 0.f;                 // degrees, 0 = right, counter-clockwise
    float startSize = 16.f, startSizeVariance = 0.f;         // diameter, design units
    float finishSize = -1.f, finishSizeVariance = 0.f;       // negative: keeps the start size
    ParticleColor startColor{}, startColorVariance{0.f, 0.f, 0.f, 0.f};
    ParticleColor finishColor{1.f, 1.f, 1.f, 0.f}, finishColorVariance{0.f, 0.f, 0.f, 0.f};
    float startSpin = 0.f, startSpinVariance = 0.f;          // degrees, clockwise
    float finishSpin = 0.f, finishSpinVariance = 0.f;
    Vec2 positionVariance;                                    // half extent of the source box
    PositionType positionType = PositionType::Free;
    EmitterMode mode = EmitterMode::Gravity;

    // Gravity mode.
    Vec2 gravity;                                             // units / s^2
    float speed = 0.f, speedVariance = 0.f;                   // units / s
    float radialAcceleration = 0.f, radialAccelerationVariance = 0.f;
    float tangentialAcceleration = 0.f, tangentialAccelerationVariance = 0.f;

    // Radius mode: particles circle the source while the radius goes from start to finish.
    float startRadius = 0.f, startRadiusVariance = 0.f;
    float finishRadius = 0.f, finishRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;  // degrees / s, counter-clockwise

    std::string textureFileName;  // "" (or a missing picture): soft round dots

    // Reads the keys of a parsed file; out-of-range values are clamped to something sane.
    static ParticleConfig fromPropertyList(const PropertyList& plist);
    // This configuration within the bounds above (count, sizes and spreads, life, rate).
    ParticleConfig bounded() const;
};

}  // namespace engine
