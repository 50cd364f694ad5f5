/*
 * Turns the public sound calls into calls on a backend. A play request is traced first, then its
 * file name is looked up through the current engine, and only a found path reaches the backend's
 * virtual methods, with the numbers already clamped. The object keeps the music volume, the last
 * effect id and the names already reported missing.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

// std::clamp would hand NaN straight back, since its comparisons with NaN are false, so NaN is
// caught first and takes the fallback.
float clampOr(float v, float lo, float hi, float fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}

void emit(const char* ev, TraceFields fields) {
    if (Engine* e = Engine::current()) e->trace().emit(ev, std::move(fields));
}

}  // namespace

std::string AudioEngine::resolve(const std::string& file) {
    std::string path;
    if (Engine* e = Engine::current()) path = e->files().fullPathForFilename(file);
    // Without a current engine the path stays empty too, and the request ends like one for a
    // missing file.
    if (path.empty() && reportedMissing_.insert(file).second) logWarning("audio: missing sound %s", file.c_str());
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    emit("music", {{"file", file}, {"loop", loop}});
    std::string path = resolve(file);
    if (path.empty()) {
        haltMusic();
        return;
    }
    startMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() { haltMusic(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampOr(volume, 0.0f, 1.0f, 0.0f);
    // Three decimals, so 0.8f reads 0.8 in the trace rather than its float expansion.
    emit("music-volume", {{"volume", std::round(static_cast<double>(musicVolume_) * 1000.0) / 1000.0}});
    applyMusicVolume(musicVolume_);
}

AudioEngine::EffectId AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                              float gain) {
    EffectId id = ++lastId_;
    if (id == 0) id = ++lastId_;  // 0 is never an id, even after wrapping
    emit("effect", {{"file", file}, {"loop", loop}});
    std::string path = resolve(file);
    if (path.empty()) return id;
    EffectParams params;
    params.loop = loop;
    params.pitch = clampOr(pitch, 0.01f, 100.0f, 1.0f);
    params.pan = clampOr(pan, -1.0f, 1.0f, 0.0f);
    params.gain = clampOr(gain, 0.0f, 1.0f, 1.0f);
    startEffect(id, path, params);
    return id;
}

void AudioEngine::stopEffect(EffectId id) {
    // SdlMixerAudio marks a channel without an owner with 0, so 0 must not be passed on as an
    // effect.
    if (id != 0) haltEffect(id);
}

void AudioEngine::stopAllEffects() {
    emit("effects-stop", TraceFields::object());
    haltAllEffects();
}

}  // namespace engine
