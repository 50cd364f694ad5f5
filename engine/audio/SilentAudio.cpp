/*
 * Start and stop calls only update the fields the header's queries read; a non-looping effect adds
 * nothing to loops_.
 */
#include "engine/audio/SilentAudio.h"

namespace engine {

void SilentAudio::startMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
}

void SilentAudio::haltMusic() {
    musicPath_.clear();
    musicLoop_ = false;
}

void SilentAudio::startEffect(EffectId id, const std::string&, const EffectParams& params) {
    if (params.loop) loops_.insert(id);
}

}  // namespace engine
