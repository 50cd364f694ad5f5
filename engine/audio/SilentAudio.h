#pragma once
// Plays nothing: the headless backend, and the fallback where no audio device opens. It
// keeps what a real device would be doing, so tests can ask.

#include <string>
#include <unordered_set>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SilentAudio : public AudioEngine {
public:
    // The resolved path of the music asked for last ("" when none or stopped).
    const std::string& currentMusic() const { return musicPath_; }
    bool musicLoops() const { return musicLoop_; }

protected:
    void startMusic(const std::string& path, bool loop) override;
    void haltMusic() override;
    void applyMusicVolume(float) override {}
    // Without sound there is no length: a one-shot effect ends at once, a loop runs until stopped.
    void startEffect(EffectId id, const std::string& path, const EffectParams& params) override;
    void haltEffect(EffectId id) override { loops_.erase(id); }
    void haltAllEffects() override { loops_.clear(); }
    bool effectActive(EffectId id) const override { return loops_.contains(id); }

private:
    std::string musicPath_;
    bool musicLoop_ = false;
    std::unordered_set<EffectId> loops_;
};

}  // namespace engine
