#pragma once

namespace platform {

// Qt says it could not connect to the X11 display whatever the reason;
// libxcb tells a display it could not reach from one it had no memory for.
// False where no display is named.
bool x11DisplayNeedsMoreMemory();

} // namespace platform
