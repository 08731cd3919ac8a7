#pragma once

#include <string>

namespace kwhost
{
// A virtual frame buffer reports no refresh rate, and the framework then runs its display
// frames at 100 Hz, more often than the 60 Hz of a usual desktop. For an X server of our
// own only (never a user's): gives its screen a mode of the same size at `hz` and the work
// area a window manager would set, so the framework frames at that rate as on a desktop.
// Must run before the framework first reads the displays. False, with a reason, when the
// server refuses.
bool setPrivateDisplayRate (int hz, std::string& error);

// The refresh rate the display reports as the framework reads it (0 when it reports none).
int reportedDisplayRate();
} // namespace kwhost
