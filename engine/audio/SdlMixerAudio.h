#pragma once
// Sound through SDL2_mixer. Effects are decoded once per file and play on free mixer
// channels; music streams from its file. Pitch is accepted but not applied: the game plays
// everything at 1.0 and SDL_mixer has no cheap per-channel rate change.

#include <SDL2/SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SdlMixerAudio : public AudioEngine {
public:
    // Opens the default audio device; nullptr (and the reason in `error`) when none opens.
    static std::unique_ptr<SdlMixerAudio> open(std::string* error = nullptr);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

protected:
    void startMusic(const std::string& path, bool loop) override;
    void haltMusic() override;
    void applyMusicVolume(float volume) override;
    void startEffect(EffectId id, const std::string& path, const EffectParams& params) override;
    void haltEffect(EffectId id) override;
    void haltAllEffects() override;
    bool effectActive(EffectId id) const override;
    void pauseOutput() override;
    void resumeOutput() override;

private:
    struct ChunkFree { void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); } };
    struct MusicFree { void operator()(Mix_Music* m) const { Mix_FreeMusic(m); } };

    SdlMixerAudio() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    int freeChannelPlay(Mix_Chunk* chunk, bool loop);
    int channelOf(EffectId id) const;
    void reportOnce(const std::string& path, const char* what);

    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;  // null: undecodable
    std::unique_ptr<Mix_Music, MusicFree> music_;
    std::vector<EffectId> channelOwner_;  // the effect each channel last played
    std::unordered_set<std::string> reported_;
    float volume_ = 1.0f;
};

}  // namespace engine
