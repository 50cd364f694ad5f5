#pragma once
// A small deterministic generator (SplitMix64) for emitters: the same seed gives the same
// particles on every machine, so headless runs repeat byte for byte.

#include <cstdint>

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed = 0) : state_(seed) {}

    void seed(std::uint64_t s) { state_ = s; }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    float minusOneToOne() {
        return static_cast<float>(static_cast<double>(next() >> 11) * 0x1.0p-52 - 1.0);
    }

private:
    std::uint64_t state_;
};

}  // namespace engine
