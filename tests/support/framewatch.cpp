#include "framewatch.h"

#include "x11test.h"

#include <QSocketNotifier>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

template<class Reply> std::unique_ptr<Reply, decltype(&std::free)> own(Reply *reply)
{
    return {reply, &std::free};
}

// A window's rectangle in its parent, its border included.
QRect outline(int x, int y, int width, int height, int border)
{
    return {x, y, width + 2 * border, height + 2 * border};
}

} // namespace

FrameWatch::FrameWatch()
    : m_connection(xcb_connect(nullptr, nullptr))
{
    m_clock.start();
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the server has taken the mask before any window is made.
    std::free(xcb_request_check(m_connection,
                                xcb_change_window_attributes_checked(m_connection, screen->root,
                                                                     XCB_CW_EVENT_MASK, &mask)));
    static const char name[] = "_NET_FRAME_EXTENTS";
    const auto atom = own(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr));
    m_extentsAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    m_notifier
        = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FrameWatch::readEvents);
}

FrameWatch::~FrameWatch()
{
    delete m_notifier;
    xcb_disconnect(m_connection);
}

void FrameWatch::readEvents()
{
    const qint64 now = m_clock.elapsed();
    while (auto event = own(xcb_poll_for_event(m_connection))) {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_create_notify_event_t *>(event.get());
            next(now, e->window).rect = outline(e->x, e->y, e->width, e->height, e->border_width);
            watchExtents(now, e->window);
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(event.get());
            next(now, e->window).rect = outline(e->x, e->y, e->width, e->height, e->border_width);
            break;
        }
        case XCB_MAP_NOTIFY:
            next(now, reinterpret_cast<xcb_map_notify_event_t *>(event.get())->window).mapped
                = true;
            break;
        case XCB_UNMAP_NOTIFY:
            next(now, reinterpret_cast<xcb_unmap_notify_event_t *>(event.get())->window).mapped
                = false;
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_property_notify_event_t *>(event.get());
            if (e->atom == m_extentsAtom)
                next(now, e->window).extents = readExtents(e->window);
            break;
        }
        default:
            break;
        }
    }
}

// A window's next state: as it was, changed by the caller as the event says.
FrameWatch::Change &FrameWatch::next(qint64 at, quint32 window)
{
    History &history = m_history[window];
    history << (history.isEmpty() ? Change {} : history.last());
    history.last().at = at;
    return history.last();
}

// A manager that draws the frame with no frame window of its own tells it in
// the extents alone, published once the window is made: each change is
// followed from the window's making, and the extents it had before the watch
// could follow them are read at once.
void FrameWatch::watchExtents(qint64 at, quint32 window)
{
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    if (const auto extents = readExtents(window))
        next(at, window).extents = extents;
}

std::optional<QMargins> FrameWatch::readExtents(quint32 window)
{
    const auto reply = own(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, m_extentsAtom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom
    const auto *e = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

// The outer rectangle of the window through time: its frame window's, or,
// where it has none (KWin 6.7's Wayland session draws the frame itself), the
// window's own with the extents published on it while it is on screen.
FrameWatch::History FrameWatch::outerHistory(const QWidget *window) const
{
    const auto id = xcb_window_t(window->winId());
    const quint32 frame = x11test::frameWindowId(window);
    History history = m_history.value(frame);
    if (frame != id)
        return history;
    for (Change &change : history) {
        if (change.mapped && change.extents)
            change.rect = change.rect.marginsAdded(*change.extents);
    }
    return history;
}

// The window's own size, with the events that came while the server answered
// read at once: xcb keeps them in its queue, and the socket, drained by the
// answer, wakes the watch again only for later ones. Left there, the events
// of a window framed during the answer, and the move that centres it, would
// be read only at the next look, hundreds of milliseconds later, and taken for
// that late.
QSize FrameWatch::clientSize(const QWidget *window)
{
    const auto id = xcb_window_t(window->winId());
    const auto client
        = own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr));
    readEvents();
    return client ? QSize(client->width, client->height) : QSize();
}

// The first moment the user sees the window: its frame mapped and drawn
// around it. A compositing manager maps its frame window at the size of the
// window it holds and gives it its decoration before the first picture.
FrameWatch::History::const_iterator FrameWatch::firstSight(const QSize &bare,
                                                           const History &history)
{
    const auto framed = std::find_if(history.begin(), history.end(), [&](const Change &change) {
        // A frame window smaller than the window (KWin's first, 1x1) is no frame yet.
        return change.mapped && change.rect.size() != bare
            && change.rect.size().expandedTo(bare) == change.rect.size();
    });
    if (framed != history.end())
        return framed;
    return std::find_if(history.begin(), history.end(),
                        [](const Change &change) { return change.mapped; });
}

std::optional<QSize> FrameWatch::createdSize(const QWidget *window)
{
    readEvents();
    const History history = m_history.value(xcb_window_t(window->winId()));
    return history.isEmpty() ? std::nullopt : std::optional<QSize>(history.first().rect.size());
}

std::optional<qint64> FrameWatch::mappedAt(const QWidget *window)
{
    const QSize bare = clientSize(window);
    const History history = outerHistory(window);
    const auto seen = firstSight(bare, history);
    return seen == history.end() ? std::nullopt : std::optional<qint64>(seen->at);
}

std::optional<QRect> FrameWatch::outerAt(const QWidget *window, qint64 after)
{
    const QSize bare = clientSize(window);
    const History history = outerHistory(window);
    const auto seen = firstSight(bare, history);
    if (seen == history.end())
        return std::nullopt;
    // The frame as it was first seen, then as it was `after` ms later. Events
    // read together carry one time, that of their reading; a change that came
    // after the first sight in the same batch is later all the same, so it
    // never counts as seen at once.
    QRect rect = seen->rect;
    for (auto change = std::next(seen);
         after > 0 && change != history.end() && change->at <= seen->at + after; ++change)
        rect = change->rect;
    return rect.marginsRemoved(x11test::invisibleBorder(window));
}
