#pragma once
// Sound through SDL2_mixer (loaded when first opened: MixerLibrary.h). Effects are decoded
// once per file and play on free mixer channels; music streams from its file. Pitch is accepted but not applied: the game plays
// everything at 1.0 and SDL_mixer has no cheap per-channel rate change.

#include <SDL2/SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerLibrary.h"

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
    // The library stays loaded for the process: freeing needs no instance.
    struct ChunkFree { void operator()(Mix_Chunk* c) const { MixerLibrary::get()->FreeChunk(c); } };
    struct MusicFree { void operator()(Mix_Music* m) const { MixerLibrary::get()->FreeMusic(m); } };

    explicit SdlMixerAudio(const MixerLibrary& mix) : mix_(mix) {}
    Mix_Chunk* chunkFor(const std::string& path);
    int freeChannelPlay(Mix_Chunk* chunk, bool loop);
    int channelOf(EffectId id) const;
    void reportOnce(const std::string& path, const char* what);

    const MixerLibrary& mix_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;  // null: undecodable
    std::unique_ptr<Mix_Music, MusicFree> music_;
    std::vector<EffectId> channelOwner_;  // the effect each channel last played
    std::unordered_set<std::string> reported_;
    float volume_ = 1.0f;
};

}  // namespace engine
