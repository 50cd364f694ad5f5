#pragma once

namespace host {

struct Options;
struct Script;

// The windowed run: a 960 x 640 window (resizable, stretched to fit), sound, the mouse as
// the touch, Escape / Backspace as the back keys, frames paced at the director's interval
// of real time. A script, when given, is played at its frames as in a headless run (input
// from the window still counts). Returns the exit code; 1 (with a line saying "no display")
// where no window can be opened.
int runWindowed(const Options& options, const Script* script);

}  // namespace host
