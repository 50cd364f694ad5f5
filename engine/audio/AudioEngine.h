#pragma once
// Background music and sound effects. The public calls resolve files through the search
// paths, keep the shared state (volume, effect ids) and write the trace, so every backend
// reports the same; backends only make the sound.
//
// Trace: "music" {file, loop} and "effect" {file, loop} for every request, with the file
// name as the caller gave it (also when the file is missing: nothing plays then);
// "music-volume" {volume} for every volume set; "effects-stop" {} for stopAllEffects.
//
// Installed under this interface type: engine.setService<AudioEngine>(createAudioEngine(headless)).

#include <string>
#include <unordered_set>

#include "engine/core/Service.h"

namespace engine {

class AudioEngine : public Service {
public:
    using EffectId = unsigned;

    struct EffectParams {
        bool loop = false;
        float pitch = 1.0f;  // playback speed factor, > 0
        float pan = 0.0f;    // -1 left .. 0 centre .. 1 right
        float gain = 1.0f;   // 0 .. 1
    };

    // Replaces whatever music was playing. A missing file logs once and stops the music.
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    // Clamped to 0..1 (NaN counts as 0). Kept across tracks; the music goes on playing at 0.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Always returns a fresh id (1, 2, 3, ...), also for a missing file (which logs once).
    // Pitch, pan and gain are clamped to their ranges.
    EffectId playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // Stopping an id that has finished or never played does nothing.
    void stopEffect(EffectId id);
    void stopAllEffects();
    // A one-shot effect stops playing when its sound ends; a looping one when stopped.
    bool isEffectPlaying(EffectId id) const { return effectActive(id); }

    // Holds / continues every sound (music and effects) without forgetting it.
    void pauseAll() { pauseOutput(); }
    void resumeAll() { resumeOutput(); }

protected:
    // `path` is the resolved full path of an existing file.
    virtual void startMusic(const std::string& path, bool loop) = 0;
    virtual void haltMusic() = 0;
    virtual void applyMusicVolume(float volume) = 0;
    virtual void startEffect(EffectId id, const std::string& path, const EffectParams& params) = 0;
    virtual void haltEffect(EffectId id) = 0;
    virtual void haltAllEffects() = 0;
    virtual bool effectActive(EffectId id) const = 0;
    virtual void pauseOutput() {}
    virtual void resumeOutput() {}

private:
    std::string resolve(const std::string& file);

    float musicVolume_ = 1.0f;
    EffectId lastId_ = 0;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
