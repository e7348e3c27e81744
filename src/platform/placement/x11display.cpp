#include "x11display.h"

#include <QtGlobal>
#include <xcb/xcb.h>

namespace platform {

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
