/*
 * Asks the X server, over the connection Qt already holds, how wide a frame the window manager
 * puts around a window. A caller requests the extents for a window not yet mapped, then waits for
 * the manager to publish them as a property; they can also be read once at any time. Questions are
 * sent and answered in separate steps, so several can share one round trip. Without an X11
 * connection the request is refused and the reads give no value.
 */
#include "x11frameextents.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <thread>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

// Null while there is no application object or Qt runs on another platform, which is how the
// public functions know to do nothing. Qt owns the connection, so it is never closed here.
xcb_connection_t *connection()
{
    const auto *native
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

struct Atoms
{
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
};

// Start-up waits on every round trip to the server, so the three names are
// asked for together and their answers collected after.
const Atoms &atoms(xcb_connection_t *c)
{
    // Filled once, on the first call; later calls get the same atoms whatever connection they
    // pass.
    static const Atoms result = [c] {
        const char *names[]
            = {"_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTED"};
        xcb_intern_atom_cookie_t cookies[3];
        // The 0 has the server create a name it does not know yet, so NONE is left only where a
        // reply fails.
        for (int i = 0; i < 3; ++i)
            cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(names[i])), names[i]);
        xcb_atom_t values[3];
        for (int i = 0; i < 3; ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
            values[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(reply);
        }
        return Atoms {values[0], values[1], values[2]};
    }();
    return result;
}

// Sends the question without waiting; the cookie goes to extentsAnswer, which blocks for the reply
// and frees it. The length 4 counts 32-bit units, one for each side.
xcb_get_property_cookie_t askExtents(xcb_connection_t *c, xcb_window_t window)
{
    return xcb_get_property(c, 0, window, atoms(c).frameExtents, XCB_ATOM_CARDINAL, 0, 4);
}

std::optional<QMargins> extentsAnswer(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    std::optional<QMargins> result;
    // A property that is not set still gets a reply, with format 0, so format and size together
    // tell a published frame from none. The values 1, 2, 30, 4 become left 1, top 30, right 2,
    // bottom 4.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // left, right, top, bottom
        result = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    free(reply);
    return result;
}

std::optional<QMargins> readExtents(xcb_connection_t *c, xcb_window_t window)
{
    return extentsAnswer(c, askExtents(c, window));
}

bool supportsAnswer(xcb_connection_t *c, xcb_get_property_cookie_t cookie, xcb_atom_t request)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto *list = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The length is in bytes: 240 bytes hold 60 atoms.
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        found = std::find(list, list + count, request) != list + count;
    }
    free(reply);
    return found;
}

// The manager counts device pixels; the program's pixels are independent of the scale.
std::optional<QMargins> independent(const QWidget *window, const std::optional<QMargins> &extents)
{
    if (!extents)
        return std::nullopt;
    // At a ratio of 2, a title bar of 60 device pixels gives a top margin of 30.
    const qreal ratio = window->devicePixelRatioF();
    return QMargins(qRound(extents->left() / ratio), qRound(extents->top() / ratio),
                    qRound(extents->right() / ratio), qRound(extents->bottom() / ratio));
}

} // namespace

bool isX11()
{
    return connection() != nullptr;
}

std::optional<QMargins> frameExtents(const QWidget *window)
{
    xcb_connection_t *c = connection();
    // Tested before winId() is called, since that would create the native window as a side effect
    // of a mere read.
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    return independent(window, readExtents(c, xcb_window_t(window->winId())));
}

bool requestFrameExtents(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    // Creates the native window if there is none yet, so that the manager has an id to publish the
    // extents on.
    const auto id = xcb_window_t(window->winId());
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const Atoms &names = atoms(c);

    // Whether the frame is known already and whether the manager would
    // answer the request: one round trip for both.
    const auto known = askExtents(c, id);
    const auto supported
        = xcb_get_property(c, 0, screen->root, names.supported, XCB_ATOM_ATOM, 0, 1024);
    const bool hasExtents = extentsAnswer(c, known).has_value();
    // The supports answer stands on the left so that its reply is collected and freed even when
    // the extents are already known.
    if (!supportsAnswer(c, supported, names.requestFrameExtents) || hasExtents)
        return false;

    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = names.requestFrameExtents;
    // The manager is the client that selects substructure redirection on the root window, so an
    // event sent there with these masks reaches it.
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    // No reply is awaited here that would push the event out of xcb's buffer, so it is flushed by
    // hand.
    xcb_flush(c);
    return true;
}

std::optional<QMargins> waitForFrameExtents(const QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    // The manager answers within a millisecond or so; should it not answer,
    // the window is placed as if it had no frame.
    const auto id = xcb_window_t(window->winId());
    const QDeadlineTimer deadline(500);
    std::optional<QMargins> extents = readExtents(c, id);
    // The first read came before any sleep, so a frame already published costs no delay; each
    // further pass is a full round trip.
    while (!extents && !deadline.hasExpired()) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        extents = readExtents(c, id);
    }
    return independent(window, extents);
}

} // namespace platform::x11
