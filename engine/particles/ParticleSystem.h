#pragma once
// A particle emitter node. The definition comes from a ".plist" file (keys in
// docs/particles.md); the node's position is the source. It simulates in update() with the
// frame step it is given and draws all its particles as one batch of triangles.
//
// A new emitter is active: it starts emitting as soon as it runs. stopSystem() ends the
// emission and lets the living particles finish their lives; resetSystem() clears them and
// starts over. An emitter whose file is missing or broken logs one line and emits nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Reads the file through the search paths. Never null.
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
    static std::unique_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config);

    // Ends the emission; living particles move on until their life is over.
    void stopSystem();
    // Removes every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    // True while emitting (a finite duration ends it; a broken definition never starts).
    bool isActive() const { return active_; }

    std::size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return config_.maxParticles; }
    // False when the definition could not be read (the emitter stays empty).
    bool isValid() const { return valid_; }
    const ParticleConfig& getConfig() const { return config_; }
    const std::string& getFileName() const { return fileName_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    // Emitters are seeded from a per-engine counter; a test may pin the seed.
    void setRandomSeed(std::uint64_t seed) { random_.seed(seed); }

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderContext& ctx, const AffineTransform& transform) override;
    // The scene-file type name.
    const char* typeName() const override { return "Particle"; }

private:
    struct Particle {
        Vec2 start;   // the source when it was emitted, in the reference space
        Vec2 offset;  // from `start`
        Vec2 velocity;
        float radialAcceleration, tangentialAcceleration;
        float angle, degreesPerSecond, radius, deltaRadius;  // radius mode (angle in degrees)
        ParticleColor color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };

    void configure(const ParticleConfig& config, const std::string& plistFile);
    void emit(Vec2 source);
    void advance(Particle& p, float dt) const;
    // The source point in the space particles are kept in (see PositionType).
    Vec2 sourceInReferenceSpace() const;
    AffineTransform referenceToDesign(const AffineTransform& nodeToDesign) const;

    ParticleConfig config_;
    std::string fileName_;
    bool valid_ = false;
    bool active_ = false;
    double elapsed_ = 0.0;
    double emitCounter_ = 0.0;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;  // reused every draw
    std::shared_ptr<Texture> texture_;
    ParticleRandom random_;
};

}  // namespace engine
