#pragma once

#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine {

// The SDL_mixer backend when an audio device opens; otherwise (and always when headless)
// a SilentAudio. A device that fails to open is logged once.
std::unique_ptr<AudioEngine> createAudioEngine(bool headless);

}  // namespace engine
