#pragma once
// "Forget everything" of the grown-ups' corner: every setting, the photos (the kept ones and
// the last capture), the promotion pictures downloaded from the feeds, the copies of a
// damaged settings file, and the device identifier (the host is asked to forget its own).
// Only files the game itself names are deleted, whatever else the writable folder holds.
// The caller then starts the game again from the splash, as on a first run.

namespace game {

// False when something could not be forgotten (each failure logged); what could be, was.
bool forgetEverything();

}  // namespace game
