#pragma once
// ALSA's library prints its own lines on standard error while SDL looks for a sound device
// ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'" and eight more), before our
// one clear "no sound device" line. This hands the library an error handler that says
// nothing. Where libasound is not installed there is nothing to silence.

namespace host {

// Call before the audio starts. Returns whether the library was there to be silenced.
bool silenceSoundLibraryMessages();

}  // namespace host
