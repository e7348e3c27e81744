#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace platform::x11 {

// On X11 the window manager draws a window's frame, and only it knows how wide
// the frame is. These read the frame extents that the manager publishes on the
// window, and ask it to publish them before the window is first mapped, so the
// window can be placed by its outer rectangle before anyone sees it.
// Elsewhere they do nothing.

bool isX11();
// In device-independent pixels.
std::optional<QMargins> frameExtents(const QWidget *window);
// Creates the native window and asks the manager for its frame, without
// waiting for the answer. True when an answer is to come.
bool requestFrameExtents(QWidget *window);
// Waits, for half a second at most, until the manager has published the
// frame, and returns it as frameExtents() would.
std::optional<QMargins> waitForFrameExtents(const QWidget *window);

} // namespace platform::x11
