#include "host/Windowed.h"

#include <cstdio>

#include "host/CommandLine.h"

namespace host {

int runWindowed(const Options&) {
    // The window comes with the SDL renderer; until then there is no display to open.
    std::fprintf(stderr,
                 "fawncare: no display: the window arrives with the renderer; "
                 "run with --headless\n");
    return 1;
}

}  // namespace host
