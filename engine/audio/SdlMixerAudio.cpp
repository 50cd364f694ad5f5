/*
 * Plays music and effects through the SDL2_mixer function table. open() brings up the library, SDL
 * audio and the device in that order, and the destructor takes them down in reverse. An effect
 * goes from its cached chunk to a free channel, and channelOwner_ records which id that channel
 * was given. Stopping or querying an effect searches that table, so its size has to match the
 * mixer's channel count.
 */
#include "engine/audio/SdlMixerAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 16;
constexpr int kMaxChannels = 64;

// Scales 0..1 to the mixer's 0..128, rounding to the nearest step: 0.8 gives 102.4, so 102.
int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string* error) {
    auto fail = [&](const char* stage) -> std::unique_ptr<SdlMixerAudio> {
        if (error) *error = std::string(stage) + ": " + SDL_GetError();
        return nullptr;
    };
    std::string missing;
    const MixerLibrary* mix = MixerLibrary::get(&missing);
    if (!mix) {
        if (error) *error = missing;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio init");
    // MP3 and Ogg come from built-in decoders where the loaders are missing; carry on either way.
    mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is built before the clean-up, because the calls below could change what
        // SDL_GetError returns.
        auto result = fail("open device");
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio(*mix));
    // Sized by the count the mixer reports, not the one asked for; 0 means no effect has the
    // channel.
    audio->channelOwner_.assign(static_cast<std::size_t>(mix->AllocateChannels(kChannels)), 0);
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    // Channels and music must be quiet before their samples are freed.
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    // Freed here by hand: members are destroyed only after this body, when the mixer would already
    // be closed.
    chunks_.clear();
    music_.reset();
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::reportOnce(const std::string& path, const char* what) {
    // The key joins the failure and the path, so one file can be reported once for each kind of
    // failure.
    if (reported_.insert(std::string(what) + '\n' + path).second)
        logWarning("audio: cannot %s %s: %s", what, path.c_str(), SDL_GetError());
}

void SdlMixerAudio::startMusic(const std::string& path, bool loop) {
    haltMusic();
    music_.reset(mix_.LoadMUS(path.c_str()));
    if (!music_) {
        reportOnce(path, "decode music");
        return;
    }
    // Uses the volume kept by applyMusicVolume, so a level set while nothing was playing holds for
    // this track.
    mix_.VolumeMusic(mixerVolume(volume_));
    if (mix_.PlayMusic(music_.get(), loop ? -1 : 0) != 0) reportOnce(path, "play music");
}

void SdlMixerAudio::haltMusic() {
    mix_.HaltMusic();
    music_.reset();
}

void SdlMixerAudio::applyMusicVolume(float volume) {
    volume_ = volume;
    mix_.VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        // The final 1 makes the mixer close the file handle itself. A failed decode is stored as
        // null, so the file is not read again on the next request.
        it = chunks_.emplace(path, std::unique_ptr<Mix_Chunk, ChunkFree>(mix_.LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1))).first;
        if (!it->second) reportOnce(path, "decode sound");
    }
    return it->second.get();
}

int SdlMixerAudio::freeChannelPlay(Mix_Chunk* chunk, bool loop) {
    int channel = mix_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    // With all channels busy the pool doubles, 16 to 32 to 64, and the play is tried once more. At
    // 64 it stops growing and the caller gets a negative channel.
    if (channel < 0 && channelOwner_.size() < kMaxChannels) {
        int count = mix_.AllocateChannels(static_cast<int>(channelOwner_.size()) * 2);
        channelOwner_.resize(static_cast<std::size_t>(count), 0);
        channel = mix_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    }
    return channel;
}

void SdlMixerAudio::startEffect(EffectId id, const std::string& path, const EffectParams& params) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return;
    int channel = freeChannelPlay(chunk, params.loop);
    if (channel < 0) {
        reportOnce("<channels>", "find a free channel for");  // every channel busy: drop this one
        return;
    }
    // Overwrites the id of the effect that last used this channel, so that older id no longer
    // finds it.
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    mix_.Volume(channel, mixerVolume(params.gain));
    // Full volume on the near side, the far side fades out towards the edge.
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - params.pan)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + params.pan)));
    mix_.SetPanning(channel, left, right);
}

int SdlMixerAudio::channelOf(EffectId id) const {
    for (std::size_t c = 0; c < channelOwner_.size(); ++c)
        if (channelOwner_[c] == id) return static_cast<int>(c);
    return -1;
}

void SdlMixerAudio::haltEffect(EffectId id) {
    // A finished effect's channel may since carry another one: only the owner stops it.
    int channel = channelOf(id);
    if (channel < 0) return;
    mix_.HaltChannel(channel);
    channelOwner_[static_cast<std::size_t>(channel)] = 0;
}

void SdlMixerAudio::haltAllEffects() {
    mix_.HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

bool SdlMixerAudio::effectActive(EffectId id) const {
    int channel = channelOf(id);
    // A finished effect still owns its channel until another takes it, so the mixer is asked
    // whether it is playing.
    return channel >= 0 && mix_.Playing(channel) != 0;
}

void SdlMixerAudio::pauseOutput() {
    // -1 covers every effect channel but not the music, which has its own call.
    mix_.Pause(-1);
    mix_.PauseMusic();
}

void SdlMixerAudio::resumeOutput() {
    mix_.Resume(-1);
    mix_.ResumeMusic();
}

}  // namespace engine
