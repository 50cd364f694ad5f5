#pragma once

namespace host {
// The whole program: parses the command line, runs headless or in a window, returns the
// exit code of the automation contract.
int runMain(int argc, char** argv);
}  // namespace host
