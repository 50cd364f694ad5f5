#include "host/QuietSoundLibrary.h"

#include <dlfcn.h>

namespace host {

namespace {

// The shape of ALSA's snd_lib_error_handler_t.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void sayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool silenceSoundLibraryMessages() {
    // Loaded here and kept: SDL loads the same library later and finds the handler set.
    void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return false;
    auto set = reinterpret_cast<SetErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"));
    if (!set) return false;
    set(&sayNothing);
    return true;
}

}  // namespace host
