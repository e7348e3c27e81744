#include "x11test.h"

#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace x11test {

namespace {

xcb_connection_t *connection()
{
    const auto *native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Q_ASSERT_X(native, "x11test", "these helpers need the xcb platform");
    return native->connection();
}

xcb_window_t root(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, false, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

void fake(uint8_t type, uint8_t detail, const QPoint &at = {})
{
    xcb_connection_t *c = connection();
    xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root(c), int16_t(at.x()),
                        int16_t(at.y()), 0);
}

void pressAndRelease()
{
    fake(XCB_BUTTON_PRESS, 1);
    fake(XCB_BUTTON_RELEASE, 1);
}

} // namespace

QRect frameRect(const QWidget *window)
{
    xcb_connection_t *c = connection();
    xcb_window_t id = xcb_window_t(window->winId());
    // Climb to the child of the root: the manager's frame around our window.
    for (;;) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        if (!tree)
            return {};
        const bool topmost = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (topmost)
            break;
        id = parent;
    }
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!g)
        return {};
    const int border = g->border_width;
    const QRect rect(g->x, g->y, g->width + 2 * border, g->height + 2 * border);
    free(g);
    return rect;
}

void click(const QPoint &global)
{
    fake(XCB_MOTION_NOTIFY, 0, global);
    pressAndRelease();
    xcb_flush(connection());
}

void doubleClick(const QPoint &global)
{
    fake(XCB_MOTION_NOTIFY, 0, global);
    pressAndRelease();
    pressAndRelease();
    xcb_flush(connection());
}

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

bool keys(const QString &keySequence)
{
    return QProcess::execute(
               QStringLiteral("xdotool"),
               {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keySequence})
        == 0;
}

void sendDeleteWindow(const QWidget *window)
{
    xcb_connection_t *c = connection();
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, false, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

} // namespace x11test
