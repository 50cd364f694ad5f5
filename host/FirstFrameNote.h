#pragma once
// For the start-up benchmarks (bench/bench_startup.cpp, bench/window_cost.sh): when the first
// frame has been drawn (headless) or shown (a window), the program writes the wall clock into
// the file FAWNCARE_FIRST_FRAME_FILE names, to be set against the moment it was started.

namespace host {

// The file named by FAWNCARE_FIRST_FRAME_FILE, or nullptr.
const char* firstFrameFile();
// The wall clock in nanoseconds since the epoch, as `date +%s%N` gives it, into `path`.
void noteFirstFrame(const char* path);

}  // namespace host
