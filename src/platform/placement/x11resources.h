#pragma once

#include <optional>

namespace platform::x11 {

// The desktop's scale as its X resources give it (Xft.dpi on the root
// window's RESOURCE_MANAGER, which Plasma's session merges anew when the user
// changes the scale of XWayland's programs). Qt reads them once, at start,
// and never follows a change; a window that follows the manager's resize for
// the new scale is then cut off or left too large.

// The Xft.dpi the resources give now, read as Qt reads it at start; none
// where it is not set or there is no X11 display.
std::optional<int> resourceDpi();
// Whether an xcb event tells that the X resources were changed.
bool isResourcesChange(const void *xcbEvent);

} // namespace platform::x11
