#include "x11frameextents.h"

#include "placementlog.h"
#include "x11connection.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

// The bit the server sets in an event's type when a client sent the event
// (SendEvent), as a manager sends its own ConfigureNotify. xcb has no name for it.
constexpr uint8_t sentByAClient = 0x80;

// Every reply of xcb is a malloc'd block that the caller frees.
template<class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template<class Reply> Owned<Reply> own(Reply *reply)
{
    return {reply, &std::free};
}

struct Atoms
{
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t virtualRoots = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t maximizedVert = XCB_ATOM_NONE;
    xcb_atom_t maximizedHorz = XCB_ATOM_NONE;
    xcb_atom_t fullScreen = XCB_ATOM_NONE;
};

// Start-up waits on every round trip to the server, so the names are asked
// for together and their answers collected after.
const Atoms &atoms(xcb_connection_t *c)
{
    static const Atoms result = [c] {
        const char *names[] = {"_NET_FRAME_EXTENTS",
                               "_NET_REQUEST_FRAME_EXTENTS",
                               "_NET_SUPPORTED",
                               "_NET_VIRTUAL_ROOTS",
                               "_NET_WM_STATE",
                               "_NET_WM_STATE_MAXIMIZED_VERT",
                               "_NET_WM_STATE_MAXIMIZED_HORZ",
                               "_NET_WM_STATE_FULLSCREEN"};
        constexpr int count = int(std::size(names));
        xcb_intern_atom_cookie_t cookies[count];
        for (int i = 0; i < count; ++i)
            cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(names[i])), names[i]);
        xcb_atom_t values[count];
        for (int i = 0; i < count; ++i) {
            const auto reply = own(xcb_intern_atom_reply(c, cookies[i], nullptr));
            values[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        return Atoms {values[0], values[1], values[2], values[3],
                      values[4], values[5], values[6], values[7]};
    }();
    return result;
}

xcb_get_property_cookie_t askExtents(xcb_connection_t *c, xcb_window_t window)
{
    return xcb_get_property(c, 0, window, atoms(c).frameExtents, XCB_ATOM_CARDINAL, 0, 4);
}

std::optional<QMargins> extentsAnswer(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    const auto reply = own(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

std::optional<QMargins> readExtents(xcb_connection_t *c, xcb_window_t window)
{
    return extentsAnswer(c, askExtents(c, window));
}

// Whether a property that lists atoms (_NET_SUPPORTED, _NET_WM_STATE) holds
// any of these.
bool listsAny(xcb_connection_t *c, xcb_get_property_cookie_t cookie,
              std::initializer_list<xcb_atom_t> wanted)
{
    const auto reply = own(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *list = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find_first_of(list, list + count, wanted.begin(), wanted.end()) != list + count;
}

// A window of 32 bits a pixel carries an alpha channel: the only depth
// with room for one besides its 24 bits of colour.
bool hasAlpha(xcb_connection_t *c, xcb_window_t id)
{
    const auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    return geometry && geometry->depth == 32;
}

// The manager counts device pixels; the program's pixels are independent of the scale.
QRect independent(const QWidget *window, const QRect &r)
{
    const qreal ratio = window->devicePixelRatioF();
    return {qRound(r.x() / ratio), qRound(r.y() / ratio), qRound(r.width() / ratio),
            qRound(r.height() / ratio)};
}

std::optional<QMargins> independent(const QWidget *window, const std::optional<QMargins> &extents)
{
    if (!extents)
        return std::nullopt;
    const qreal ratio = window->devicePixelRatioF();
    return QMargins(qRound(extents->left() / ratio), qRound(extents->top() / ratio),
                    qRound(extents->right() / ratio), qRound(extents->bottom() / ratio));
}

xcb_get_property_cookie_t askVirtualRoots(xcb_connection_t *c)
{
    return xcb_get_property(c, 0, rootOf(c), atoms(c).virtualRoots, XCB_ATOM_WINDOW, 0, 1024);
}

// The windows a manager puts in place of the root for its virtual desktops
// (_NET_VIRTUAL_ROOTS): its frames are their children, as other managers'
// are the root's.
std::vector<xcb_window_t> virtualRootsAnswer(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    const auto reply = own(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW)
        return {};
    const auto *list = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_window_t));
    return {list, list + count};
}

// The child of the root, or of a virtual root, that holds the window: the
// manager's frame, or the window itself while no manager has taken it.
xcb_window_t topLevelOf(xcb_connection_t *c, xcb_window_t id,
                        const std::vector<xcb_window_t> &virtualRoots)
{
    for (;;) {
        const auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE
            || std::find(virtualRoots.begin(), virtualRoots.end(), tree->parent)
                != virtualRoots.end())
            return id;
        id = tree->parent;
    }
}

// A window's rectangle on the root, its own border included.
std::optional<QRect> rootRect(xcb_connection_t *c, xcb_window_t id, bool withBorder)
{
    const xcb_window_t root = rootOf(c);
    const auto geometryCookie = xcb_get_geometry(c, id);
    const auto originCookie = xcb_translate_coordinates(c, id, root, 0, 0);
    const auto geometry = own(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    const auto origin = own(xcb_translate_coordinates_reply(c, originCookie, nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    const int border = withBorder ? geometry->border_width : 0;
    return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

// Some managers list the frame request as supported and leave it unanswered
// until the window is mapped (fluxbox), or for good; others answer late on a
// busy desktop. The request itself has no reply to wait for, so another one
// follows it that every manager answers: a window of the program's, at the top
// level and never mapped, is asked for another width, which the manager
// decides as it does for any window it does not manage yet. A manager reads
// what it is sent in the order it was sent, so once the width has changed the
// request for the frame has been read, and any answer to it published. (With
// no manager running, it changes at once.) The one window serves every
// request for as long as the program runs: a top-level window that comes and
// goes can make a tool that walks the windows (xdotool search) fail on it.
placement::FrameAsked askForEcho(xcb_connection_t *c)
{
    static xcb_window_t echo = XCB_WINDOW_NONE;
    static uint16_t width = 1;
    if (echo == XCB_WINDOW_NONE) {
        echo = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, echo, rootOf(c), -1, -1, width, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    // A width the window has not had for a while: an earlier request the
    // manager has not read yet leaves it the one before that.
    width = width % 64 + 1;
    const uint32_t value = width;
    xcb_configure_window(c, echo, XCB_CONFIG_WINDOW_WIDTH, &value);
    return {QDeadlineTimer(), echo, width};
}

bool echoed(xcb_connection_t *c, const placement::FrameAsked &request)
{
    if (!request.echo)
        return false;
    const auto geometry
        = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, request.echo), nullptr));
    return geometry && geometry->width == request.echoWidth;
}

} // namespace

std::optional<QMargins> frameExtents(const QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    return independent(window, readExtents(c, xcb_window_t(window->winId())));
}

placement::FrameAsked requestFrameExtents(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    const auto id = xcb_window_t(window->winId());
    const Atoms &names = atoms(c);

    // Whether the frame is known already and whether the manager would
    // answer the request: one round trip for both.
    const auto known = askExtents(c, id);
    const auto supported
        = xcb_get_property(c, 0, rootOf(c), names.supported, XCB_ATOM_ATOM, 0, 1024);
    const auto extents = extentsAnswer(c, known);
    const bool answers = listsAny(c, supported, {names.requestFrameExtents});
    if (!answers || extents) {
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(window) << "frame not asked for:"
            << (extents ? QStringLiteral("published already, %1")
                              .arg(placement::describe(independent(window, extents)))
                        : QStringLiteral("no manager that tells it before the map"));
        return {};
    }

    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = names.requestFrameExtents;
    xcb_send_event(c, 0, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    placement::FrameAsked asked = askForEcho(c);
    xcb_flush(c);
    // The echo ends the wait as soon as the manager has read the request, so
    // this bounds only a manager that has not read it yet: one busy for tens
    // of milliseconds on a loaded machine, worth waiting for, or one stopped,
    // which maps nothing until it comes back anyway. Counted from the request,
    // so the time the program spends building the window is not waited again.
    asked.due = QDeadlineTimer(250);
    qCDebug(lcPlacement).noquote() << placement::nameOf(window) << "frame asked for";
    return asked;
}

std::optional<QMargins> waitForFrameExtents(const QWidget *window,
                                            const placement::FrameAsked &request)
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    std::optional<QMargins> extents;
    bool read = false;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // The echo first: the manager answers before it reads the next
        // request, so an answer sent before the echo is read with it.
        read = echoed(c, request);
        extents = readExtents(c, id);
        if (extents || read || request.due.hasExpired())
            break;
        // Most managers answer within a few milliseconds; one still busy after
        // that is asked less often, so as to leave it the machine.
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(waited.elapsed() < 8 ? 100us : 1ms);
    }
    const auto frame = independent(window, extents);
    if (request.echo)
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(window)
            << (extents    ? "frame answered:"
                    : read ? "frame request read, not answered:"
                           : "frame request unread in time, the manager taken for stopped:")
            << placement::describe(frame) << "after" << waited.elapsed() << "ms";
    return frame;
}

std::optional<placement::Sighting> placement(const QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const auto extentsCookie = askExtents(c, id);
    const auto stateCookie = xcb_get_property(c, 0, id, atoms(c).state, XCB_ATOM_ATOM, 0, 64);
    const auto virtualRootsCookie = askVirtualRoots(c);
    const auto attributesCookie = xcb_get_window_attributes(c, id);
    const auto client = rootRect(c, id, false);
    const xcb_window_t frameWindow = topLevelOf(c, id, virtualRootsAnswer(c, virtualRootsCookie));
    const auto frame = rootRect(c, frameWindow, true);
    const auto extents = extentsAnswer(c, extentsCookie);
    const auto attributes = own(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
    // Maximised or full screen, by the manager's own word.
    const Atoms &names = atoms(c);
    const bool fills
        = listsAny(c, stateCookie, {names.maximizedVert, names.maximizedHorz, names.fullScreen});
    if (!client || !frame)
        return std::nullopt;
    // The extents a manager publishes are its word on the frame; its frame
    // window may lag behind while it resizes it, or be larger (invisible borders).
    // A compositor that draws the frame itself (KWin 6.7's Wayland session)
    // puts no frame window around the client at all: a window on screen with
    // extents published is in the frame they tell. One not yet mapped may
    // carry the answer to a request for them, which no frame holds yet.
    const bool onScreen = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    QRect outer = *frame;
    if (extents && (*client != *frame || onScreen))
        outer = client->marginsAdded(*extents);
    const bool seen = extents || frameWindow == id || !hasAlpha(c, frameWindow);
    // The frame is converted on its own, as the extents are: converted as the
    // difference of two rectangles, each rounded where it lies, a frame of an
    // odd number of device pixels would come out a pixel wider or narrower
    // with every move, and a window placed by it would never rest.
    const QMargins around(client->left() - outer.left(), client->top() - outer.top(),
                          outer.right() - client->right(), outer.bottom() - client->bottom());
    const QRect independentClient = independent(window, *client);
    return placement::Sighting {independentClient,
                                independentClient.marginsAdded(*independent(window, around)),
                                frameWindow, fills, seen};
}

bool isFrameEvent(const QWidget *window, const void *xcbEvent)
{
    const auto *event = static_cast<const xcb_generic_event_t *>(xcbEvent);
    switch (event->response_type & ~sentByAClient) {
    case XCB_MAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
    case XCB_CONFIGURE_NOTIFY:
        return true;
    case XCB_PROPERTY_NOTIFY: {
        xcb_connection_t *c = connection();
        const auto *property = static_cast<const xcb_property_notify_event_t *>(xcbEvent);
        return c && property->window == xcb_window_t(window->winId())
            && property->atom == atoms(c).frameExtents;
    }
    default:
        return false;
    }
}

quint32 requestMark()
{
    xcb_connection_t *c = connection();
    return c ? xcb_no_operation(c).sequence : 0;
}

bool sentAfter(const void *xcbEvent, quint32 mark)
{
    // The server stamps an event with the last of our requests it had handled.
    const auto *event = static_cast<const xcb_generic_event_t *>(xcbEvent);
    return qint32(event->full_sequence - mark) > 0;
}

bool isManagersSizeNotice(const QWidget *window, const void *xcbEvent)
{
    const auto *event = static_cast<const xcb_configure_notify_event_t *>(xcbEvent);
    return event->response_type == (XCB_CONFIGURE_NOTIFY | sentByAClient)
        && event->window == xcb_window_t(window->winId());
}

QSize noticedSize(const QWidget *window, const void *xcbEvent)
{
    const auto *event = static_cast<const xcb_configure_notify_event_t *>(xcbEvent);
    return independent(window, QRect(0, 0, event->width, event->height)).size();
}

void setNoticedSize(const QWidget *window, void *xcbEvent, const QSize &size)
{
    auto *event = static_cast<xcb_configure_notify_event_t *>(xcbEvent);
    const qreal ratio = window->devicePixelRatioF();
    event->width = uint16_t(qRound(size.width() * ratio));
    event->height = uint16_t(qRound(size.height() * ratio));
}

void askGeometry(const QWidget *window, const QRect &client)
{
    xcb_connection_t *c = connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return;
    // Where Qt itself would send the window: it keeps each screen's origin
    // where the X server has it, and scales the rest.
    const qreal ratio = window->devicePixelRatioF();
    const QPoint origin = window->screen()->geometry().topLeft();
    const QPoint place = origin + (client.topLeft() - origin) * ratio;
    const QSize size = client.size() * ratio;
    const uint32_t values[] = {uint32_t(place.x()), uint32_t(place.y()), uint32_t(size.width()),
                               uint32_t(size.height())};
    xcb_configure_window(c, xcb_window_t(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                             | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
}

} // namespace platform::x11
