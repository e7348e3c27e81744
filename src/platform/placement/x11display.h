#pragma once

namespace platform {

// Qt says it could not connect to the X11 display whatever the reason;
// libxcb tells a display it could not reach from one it had no memory for.
// False where no display is named.
bool x11DisplayNeedsMoreMemory();

// Whether Qt's X11 connection has ended because libxcb had no memory for
// what the server sent: from the moment Qt makes it, in the application
// object's constructor, and after Qt has let it go. It only reads what
// libxcb keeps, so a signal handler may ask it.
bool x11ConnectionLostForMemory() noexcept;

} // namespace platform
