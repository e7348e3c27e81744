#include "x11display.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <atomic>
#include <xcb/xcb.h>

namespace platform {

namespace {

std::atomic<xcb_connection_t *> noted {nullptr};

} // namespace

void noteX11Connection()
{
    const auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    noted.store(x11 ? x11->connection() : nullptr);
}

bool x11ConnectionLostForMemory() noexcept
{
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
