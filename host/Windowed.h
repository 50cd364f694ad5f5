#pragma once

namespace host {

struct Options;

// The windowed run: a 960 x 640 window, sound, the mouse as the touch, Escape / Backspace
// as the back keys. Returns the exit code; 1 (with a line saying so) where no display is
// available.
int runWindowed(const Options& options);

}  // namespace host
