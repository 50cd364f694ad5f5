// Particle property lists: parse, configure an emitter, run it a little.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PropertyList.h"
#include "fuzz/FuzzEngine.h"

// Parses the input bytes as a property list and stops there if that fails; otherwise one emitter
// is built from the result and advanced.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fuzzEngine();
    std::string error;
    auto plist = engine::PropertyList::parse({reinterpret_cast<const char*>(data), size}, &error);
    if (!plist) return 0;
    auto emitter = engine::ParticleSystem::createWithConfig(engine::ParticleConfig::fromPropertyList(*plist));
    // The size is the seed, so one input gives one seed on each run.
    emitter->setRandomSeed(size);
    for (int i = 0; i < 4; ++i) emitter->update(0.25f);
    return 0;
}
