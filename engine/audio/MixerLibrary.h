#pragma once
// SDL2_mixer, loaded when sound is first wanted instead of with the program: a run without a
// sound device (headless: QA, CI, the tests) never plays a sound, and the mixer brings its
// decoders' libraries with it (MIDI synthesis, FLAC, Vorbis, Opus, MP3, module music: a
// tenth of the program's libraries). Loaded once for the process and kept, as libcurl's
// global set-up is; the functions keep the types of SDL_mixer.h.

#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_SetPanning) SetPanning;

    // The library, loaded on the first call; nullptr (and why in `error`) when it cannot be.
    static const MixerLibrary* get(std::string* error = nullptr);
};

}  // namespace engine
