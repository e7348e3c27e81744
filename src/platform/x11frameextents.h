#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace platform::x11 {

// On X11 the window manager draws a window's frame, and only it knows how wide
// the frame is. These read the frame extents that the manager publishes on the
// window, and ask it to publish them before the window is first mapped, so the
// window can be placed by its outer rectangle before anyone sees it.
// Elsewhere both do nothing.

bool isX11();
// In device-independent pixels.
std::optional<QMargins> frameExtents(const QWidget *window);
void requestFrameExtents(QWidget *window);

} // namespace platform::x11
