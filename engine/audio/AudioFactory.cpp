/*
 * Picks the sound backend: headless returns before SdlMixerAudio::open, which would load the mixer
 * library, and a failed open falls back to silence with its reason logged.
 */
#include "engine/audio/AudioFactory.h"

#include "engine/audio/SdlMixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AudioEngine> createAudioEngine(bool headless) {
    if (headless) return std::make_unique<SilentAudio>();
    std::string error;
    if (auto sdl = SdlMixerAudio::open(&error)) return sdl;
    logWarning("audio: no sound device (%s); playing silently", error.c_str());
    return std::make_unique<SilentAudio>();
}

}  // namespace engine
