#include "x11test.h"

#include "platform/startup/startupenvironment.h"

#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>
#include <algorithm>
#include <optional>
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

// Each key name (keysym) and the key that gives it with no modifier held, as
// the X server's keymap has them. Given a name, xdotool holds with the key the
// modifiers of the first entry of its key type that maps to the key's first
// level; xkeyboard-config 2.48 (unlike 2.42) lists Alt and Control there for
// the function keys, and xdotool's F10 is Alt+F10. By its code, a key goes
// alone, as a user presses it.
const QHash<QString, int> &plainKeys()
{
    static const QHash<QString, int> found = [] {
        QProcess xmodmap;
        xmodmap.start(QStringLiteral("xmodmap"), {QStringLiteral("-pke")});
        xmodmap.waitForFinished();
        static const QRegularExpression line(QStringLiteral(R"(^keycode\s+(\d+) = (\S+))"),
                                             QRegularExpression::MultilineOption);
        QHash<QString, int> keys;
        auto matches = line.globalMatch(QString::fromLatin1(xmodmap.readAllStandardOutput()));
        while (matches.hasNext()) {
            const auto m = matches.next();
            // The first key that gives it, as xdotool would take. xdotool
            // reads a number as a key code only where it names no key: "9"
            // (Escape's code) is the digit.
            if (m.captured(1).size() > 1 && !keys.contains(m.captured(2)))
                keys.insert(m.captured(2), m.captured(1).toInt());
        }
        return keys;
    }();
    return found;
}

// An event the server takes as the device's own. XTest's time is a delay:
// the server handles the event that many milliseconds after the request,
// and stamps it with its own clock then, as it stamps a device's events.
void fake(uint8_t type, uint8_t detail, const QPoint &at = {}, quint32 delay = 0)
{
    xcb_connection_t *c = connection();
    const QPoint device = toDevice(at);
    xcb_test_fake_input(c, type, detail, delay, root(c), int16_t(device.x()), int16_t(device.y()),
                        0);
}

// How far apart, in milliseconds, a gesture's presses and releases come: a
// few, as a user's do, and never so many that the two clicks of a
// double-click fall outside the double-click interval. Qt 6.11 takes two
// presses for a double-click only when their times differ.
quint32 buttonStep()
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return quint32(std::clamp(interval / 10, 1, 10));
}

// A press and its release; after an earlier gesture, the press comes a step
// after it.
void pressAndRelease(quint32 pressDelay)
{
    fake(XCB_BUTTON_PRESS, 1, {}, pressDelay);
    fake(XCB_BUTTON_RELEASE, 1, {}, buttonStep());
}

// The child of the root that holds the window: the manager's frame.
xcb_window_t frameWindow(xcb_connection_t *c, xcb_window_t id)
{
    for (;;) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        if (!tree)
            return id;
        const bool topmost = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (topmost)
            return id;
        id = parent;
    }
}

std::optional<QRect> geometryOnRoot(xcb_connection_t *c, xcb_window_t id)
{
    const auto geometryCookie = xcb_get_geometry(c, id);
    const auto originCookie = xcb_translate_coordinates(c, id, root(c), 0, 0);
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, geometryCookie, nullptr);
    xcb_translate_coordinates_reply_t *o
        = xcb_translate_coordinates_reply(c, originCookie, nullptr);
    std::optional<QRect> rect;
    if (g && o) {
        const int b = g->border_width;
        rect = QRect(o->dst_x - b, o->dst_y - b, g->width + 2 * b, g->height + 2 * b);
    }
    free(g);
    free(o);
    return rect;
}

// The frame a manager publishes on a window (_NET_FRAME_EXTENTS), if any.
std::optional<QMargins> publishedExtents(xcb_connection_t *c, xcb_window_t id)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> published;
    if (reply && xcb_get_property_value_length(reply) == 16) {
        // left, right, top, bottom
        const auto *e = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        published = QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
    }
    free(reply);
    return published;
}

} // namespace

void StartsAsTheProgram::initMain()
{
    platform::applyStartupEnvironment();
}

void sync()
{
    xcb_connection_t *c = connection();
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QList<quint32> topLevelWindows()
{
    xcb_connection_t *c = connection();
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root(c)), nullptr);
    QList<quint32> children;
    if (tree) {
        const xcb_window_t *list = xcb_query_tree_children(tree);
        children = QList<quint32>(list, list + xcb_query_tree_children_length(tree));
    }
    free(tree);
    return children;
}

QRect inWindowPixels(const QRect &device, const QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    const auto edge = [ratio](int pixels) { return qRound(pixels / ratio); };
    return QRect(
        QPoint(edge(device.left()), edge(device.top())),
        QPoint(edge(device.left() + device.width()) - 1, edge(device.top() + device.height()) - 1));
}

QPoint toDevice(const QPoint &global)
{
    const QScreen *screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Qt keeps each screen's origin where the X server has it and scales
    // the rest.
    const QPoint origin = screen->geometry().topLeft();
    return origin + (global - origin) * screen->devicePixelRatio();
}

quint32 frameWindowId(const QWidget *window)
{
    return frameWindow(connection(), xcb_window_t(window->winId()));
}

QRect clientRect(const QWidget *window)
{
    return geometryOnRoot(connection(), xcb_window_t(window->winId())).value_or(QRect());
}

QImage windowImage(const QWidget *window)
{
    QProcess import;
    import.start(
        QStringLiteral("import"),
        {QStringLiteral("-window"), QString::number(window->winId()), QStringLiteral("png:-")});
    if (!import.waitForFinished())
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

QRect frameWindowRect(const QWidget *window)
{
    xcb_connection_t *c = connection();
    return geometryOnRoot(c, frameWindow(c, xcb_window_t(window->winId()))).value_or(QRect());
}

QMargins invisibleBorder(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const auto id = xcb_window_t(window->winId());
    const auto published = publishedExtents(c, id);
    const xcb_window_t frame = frameWindow(c, id);
    const auto client = geometryOnRoot(c, id);
    const auto drawn = geometryOnRoot(c, frame);
    if (!published || frame == id || !client || !drawn)
        return {};
    const QRect outer = client->marginsAdded(*published);
    return QMargins(outer.left() - drawn->left(), outer.top() - drawn->top(),
                    drawn->right() - outer.right(), drawn->bottom() - outer.bottom());
}

QRect frameRect(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const auto id = xcb_window_t(window->winId());
    if (frameWindow(c, id) != id)
        return frameWindowRect(window).marginsRemoved(invisibleBorder(window));
    // KWin 6.7's Wayland session draws the frame of an XWayland window itself,
    // with no frame window around the client: once the window is on screen,
    // its frame is all in the extents published on it.
    const auto attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    const bool onScreen = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    const auto published = publishedExtents(c, id);
    const QRect client = geometryOnRoot(c, id).value_or(QRect());
    return onScreen && published ? client.marginsAdded(*published) : client;
}

void moveTo(const QPoint &global)
{
    fake(XCB_MOTION_NOTIFY, 0, global);
    sync();
}

void click(const QPoint &global)
{
    fake(XCB_MOTION_NOTIFY, 0, global);
    pressAndRelease(0);
    xcb_flush(connection());
}

void doubleClick(const QPoint &global)
{
    fake(XCB_MOTION_NOTIFY, 0, global);
    pressAndRelease(0);
    pressAndRelease(buttonStep());
    xcb_flush(connection());
}

QRect primaryMonitor()
{
    QProcess xrandr;
    xrandr.start(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
    xrandr.waitForFinished();
    // " 0: *MONITOR1 1920/508x1080/285+1280+0 ", the automatic ones marked +;
    // XWayland under KWin gives the size in millimetres as -1.
    static const QRegularExpression line(
        QStringLiteral(R"(^\s*\d+: \+?(\*?)\S+ (\d+)/-?\d+x(\d+)/-?\d+\+(-?\d+)\+(-?\d+))"),
        QRegularExpression::MultilineOption);
    QRect first;
    auto matches = line.globalMatch(QString::fromLatin1(xrandr.readAllStandardOutput()));
    while (matches.hasNext()) {
        const auto m = matches.next();
        const QRect monitor(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                            m.captured(3).toInt());
        if (!m.captured(1).isEmpty())
            return monitor;
        if (first.isNull())
            first = monitor;
    }
    return first;
}

QPoint twiceOffCentre(const QRect &outer, const QRect &screen)
{
    return QPoint(2 * (outer.x() - screen.x()) + outer.width() - screen.width(),
                  2 * (outer.y() - screen.y()) + outer.height() - screen.height());
}

QPoint centreOf(const QWidget *widget)
{
    // A thick title bar can leave only the top of a control inside the window.
    const QRect shown = widget->visibleRegion().boundingRect();
    return widget->mapToGlobal(shown.isEmpty() ? widget->rect().center() : shown.center());
}

bool keys(const QString &keySequence)
{
    QStringList chord = keySequence.split(QLatin1Char('+'));
    for (QString &key : chord) {
        if (const auto code = plainKeys().find(key); code != plainKeys().end())
            key = QString::number(*code);
    }
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                              chord.join(QLatin1Char('+'))})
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

void sendGeometryNotice(const QWidget *window, const QRect &geometry)
{
    xcb_connection_t *c = connection();
    xcb_configure_notify_event_t event {};
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = event.window = xcb_window_t(window->winId());
    const qreal ratio = window->devicePixelRatioF();
    const QPoint place = toDevice(geometry.topLeft());
    event.x = int16_t(place.x());
    event.y = int16_t(place.y());
    event.width = uint16_t(qRound(geometry.width() * ratio));
    event.height = uint16_t(qRound(geometry.height() * ratio));
    xcb_send_event(c, false, event.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

void askSize(const QWidget *window, const QSize &size)
{
    xcb_connection_t *c = connection();
    const QSize device = size * window->devicePixelRatioF();
    const quint32 values[] {quint32(device.width()), quint32(device.height())};
    xcb_configure_window(c, xcb_window_t(window->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(c);
}

} // namespace x11test
