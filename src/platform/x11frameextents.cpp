#include "x11frameextents.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <thread>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

xcb_connection_t *connection()
{
    const auto *native
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

std::optional<QMargins> readExtents(xcb_connection_t *c, xcb_window_t window)
{
    static const xcb_atom_t extentsAtom = atom(c, "_NET_FRAME_EXTENTS");
    const auto cookie = xcb_get_property(c, 0, window, extentsAtom, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    std::optional<QMargins> result;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // left, right, top, bottom
        result = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    free(reply);
    return result;
}

bool managerAnswersRequests(xcb_connection_t *c, xcb_window_t root, xcb_atom_t request)
{
    const auto cookie
        = xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        found = std::find(atoms, atoms + count, request) != atoms + count;
    }
    free(reply);
    return found;
}

} // namespace

bool isX11()
{
    return connection() != nullptr;
}

std::optional<QMargins> frameExtents(const QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto extents = readExtents(c, xcb_window_t(window->winId()));
    if (!extents)
        return std::nullopt;
    // The manager counts device pixels; the program's pixels are independent of the scale.
    const qreal ratio = window->devicePixelRatioF();
    return QMargins(qRound(extents->left() / ratio), qRound(extents->top() / ratio),
                    qRound(extents->right() / ratio), qRound(extents->bottom() / ratio));
}

void requestFrameExtents(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    if (readExtents(c, id))
        return;

    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t requestAtom = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!managerAnswersRequests(c, screen->root, requestAtom))
        return;

    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = requestAtom;
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(c);

    // The manager answers within a few milliseconds; should it not, the window
    // is placed as if it had no frame.
    const QDeadlineTimer deadline(500);
    while (!readExtents(c, id) && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace platform::x11
