/*
 * Loads SDL2_mixer at run time and fills a table of its functions. The first get() runs load(),
 * which opens the library and looks each function up by name. The outcome, a full table or the
 * reason for the failure, stays in a static that later calls read. A failure is kept as well, so
 * loading is not tried again.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

namespace engine {

namespace {

struct Loaded {
    std::optional<MixerLibrary> library;
    std::string error;
};

template <typename F>
bool resolve(void* handle, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    // Only the first missing name is reported: once error holds text, later misses leave it alone.
    if (!into && error.empty()) error = std::string("no ") + name + " in SDL2_mixer";
    return into != nullptr;
}

Loaded load() {
    Loaded loaded;
    // The library's own name, the one its package installs (the version SDL_mixer.h is of).
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("cannot load SDL2_mixer: ") + (why ? why : "not found");
        return loaded;
    }
    MixerLibrary m{};
    std::string& e = loaded.error;
    bool ok = true;
    // &= does not short-circuit: one miss leaves ok false for good, while the remaining lookups
    // still run.
    ok &= resolve(handle, "Mix_Init", m.Init, e);
    ok &= resolve(handle, "Mix_Quit", m.Quit, e);
    ok &= resolve(handle, "Mix_OpenAudio", m.OpenAudio, e);
    ok &= resolve(handle, "Mix_CloseAudio", m.CloseAudio, e);
    ok &= resolve(handle, "Mix_AllocateChannels", m.AllocateChannels, e);
    ok &= resolve(handle, "Mix_LoadMUS", m.LoadMUS, e);
    ok &= resolve(handle, "Mix_FreeMusic", m.FreeMusic, e);
    ok &= resolve(handle, "Mix_PlayMusic", m.PlayMusic, e);
    ok &= resolve(handle, "Mix_HaltMusic", m.HaltMusic, e);
    ok &= resolve(handle, "Mix_PauseMusic", m.PauseMusic, e);
    ok &= resolve(handle, "Mix_ResumeMusic", m.ResumeMusic, e);
    ok &= resolve(handle, "Mix_VolumeMusic", m.VolumeMusic, e);
    ok &= resolve(handle, "Mix_LoadWAV_RW", m.LoadWAV_RW, e);
    ok &= resolve(handle, "Mix_FreeChunk", m.FreeChunk, e);
    ok &= resolve(handle, "Mix_PlayChannelTimed", m.PlayChannelTimed, e);
    ok &= resolve(handle, "Mix_HaltChannel", m.HaltChannel, e);
    ok &= resolve(handle, "Mix_Playing", m.Playing, e);
    ok &= resolve(handle, "Mix_Pause", m.Pause, e);
    ok &= resolve(handle, "Mix_Resume", m.Resume, e);
    ok &= resolve(handle, "Mix_Volume", m.Volume, e);
    ok &= resolve(handle, "Mix_SetPanning", m.SetPanning, e);
    // A table with even one null pointer is not handed out, so callers may call its functions
    // without checking each one.
    if (ok) loaded.library = m;
    // Kept loaded either way: what it set up may still be referred to.
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    // Callers on other threads wait here until the first one has finished loading, so none reads a
    // half-filled result.
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.library && error) *error = loaded.error;
    // Points into the static, so the table outlives the call; SdlMixerAudio keeps a reference to
    // it.
    return loaded.library ? &*loaded.library : nullptr;
}

}  // namespace engine
