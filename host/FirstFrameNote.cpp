/*
 * Writes the current wall-clock time into a file, replacing what it held.
 */
#include "host/FirstFrameNote.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace host {

const char* firstFrameFile() { return std::getenv("FAWNCARE_FIRST_FRAME_FILE"); }

void noteFirstFrame(const char* path) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (std::FILE* f = std::fopen(path, "w")) {
        // Nine padded digits keep the place value: 5 s and 42 ns give 5000000042.
        std::fprintf(f, "%lld%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fclose(f);
    }
}

}  // namespace host
