#pragma once

namespace platform {

// Qt says it could not connect to the X11 display whatever the reason;
// libxcb tells a display it could not reach from one it had no memory for.
// False where no display is named.
bool x11DisplayNeedsMoreMemory();

// Notes the X11 connection Qt has made, where the platform is X11.
void noteX11Connection();

// Whether the noted connection has ended because libxcb had no memory for
// what the server sent. It only reads what libxcb keeps, so a signal
// handler may ask it.
bool x11ConnectionLostForMemory() noexcept;

} // namespace platform
