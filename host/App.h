#pragma once

namespace host {

// The whole program: parses the command line and the script, then runs headless or in a
// window. Returns the exit code of the automation contract: 0 normal end, 1 could not start
// (no display, missing assets, trace not writable), 2 bad command line or bad script.
int runMain(int argc, char** argv);

}  // namespace host
