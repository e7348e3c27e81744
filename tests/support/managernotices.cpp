#include "managernotices.h"

#include <QDeadlineTimer>
#include <QWidget>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

ManagerNotices::ManagerNotices(const QWidget *window)
    : m_connection(xcb_connect(nullptr, nullptr))
    , m_window(quint32(window->winId()))
{
    // Every client picks its own events on a window: the program's are not touched.
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_window, XCB_CW_EVENT_MASK, &mask);
    clear();
}

ManagerNotices::~ManagerNotices()
{
    xcb_disconnect(m_connection);
}

void ManagerNotices::clear()
{
    // A round trip: every event sent before it has arrived.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (takeNotice()) { }
}

bool ManagerNotices::waitForNext(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    pollfd fd {xcb_get_file_descriptor(m_connection), POLLIN, 0};
    while (!takeNotice()) {
        if (deadline.hasExpired() || xcb_connection_has_error(m_connection))
            return false;
        ::poll(&fd, 1, int(deadline.remainingTime()));
    }
    return true;
}

// Takes the events already read, up to and including the first notice.
bool ManagerNotices::takeNotice()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
        const auto *notice = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        if (event->response_type == (XCB_CONFIGURE_NOTIFY | 0x80) && notice->window == m_window)
            return true;
    }
    return false;
}
