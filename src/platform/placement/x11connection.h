#pragma once

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace platform::x11 {

// Qt's own connection to the X server, or none where Qt runs on another
// platform: the room's X11 readers ask what Qt's windows are on it.
inline xcb_connection_t *connection()
{
    const auto *native
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

inline xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

} // namespace platform::x11
