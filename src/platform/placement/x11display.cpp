#include "x11display.h"

#include <QtGlobal>
#include <atomic>
#include <dlfcn.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

std::atomic<xcb_connection_t *> noted {nullptr};
std::atomic<bool> endedForMemory {false};

template<class Function> Function *libxcbs(const char *name)
{
    return reinterpret_cast<Function *>(::dlsym(RTLD_NEXT, name));
}

} // namespace

bool x11ConnectionLostForMemory() noexcept
{
    if (endedForMemory.load())
        return true;
    xcb_connection_t *connection = noted.load();
    return connection && xcb_connection_has_error(connection) == XCB_CONN_CLOSED_MEM_INSUFFICIENT;
}

bool x11DisplayNeedsMoreMemory()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return error == XCB_CONN_CLOSED_MEM_INSUFFICIENT;
}

} // namespace platform

// Qt's X11 connection is noted the moment it is made (libX11 makes it for Qt
// through these), not once the application object stands: short of memory,
// libxcb can end it inside QApplication's constructor, whose platform then
// waits for ever for its reader thread, and where the connection is known
// the start watch says so at once. The first connection is Qt's; the program
// links libxcb and exports these two, so they come before libxcb's own.
extern "C" xcb_connection_t *xcb_connect(const char *displayName, int *screen)
{
    static auto *const connect = platform::libxcbs<decltype(xcb_connect)>("xcb_connect");
    xcb_connection_t *made = connect(displayName, screen);
    xcb_connection_t *none = nullptr;
    platform::noted.compare_exchange_strong(none, made);
    return made;
}

// What the ended connection had run short of outlives it: Qt frees a
// connection it could not use before it says it found no display.
extern "C" void xcb_disconnect(xcb_connection_t *connection)
{
    static auto *const disconnect = platform::libxcbs<decltype(xcb_disconnect)>("xcb_disconnect");
    xcb_connection_t *ending = connection;
    if (connection && platform::noted.compare_exchange_strong(ending, nullptr)
        && xcb_connection_has_error(connection) == XCB_CONN_CLOSED_MEM_INSUFFICIENT)
        platform::endedForMemory.store(true);
    disconnect(connection);
}
