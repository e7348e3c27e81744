/*
 * Times a child program from just before its fork until a window carrying its pid is viewable, as
 * seen by a separate X client. The constructor selects events on the root window, so it must run
 * before launch, and waitViewable follows launch. While waiting, new top-level windows become
 * candidates, and map events or a quiet poll make checkCandidates test them. A match fills
 * m_window, which ends the wait, together with the time and CPU figures that the accessors return.
 */
#include "startupwatch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Owns a reply that xcb allocated with malloc and frees it at the end of the scope. A null reply
// is allowed, but test for it before using the arrow. Do not copy one: both copies would free the
// same pointer.
template<class Reply> struct Freed
{
    Reply *reply;
    ~Freed() { free(reply); }
    Reply *operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

} // namespace

StartupWatch::StartupWatch()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        // xcb_connect returns an object even on failure, and it still has to be released. The null
        // pointer left behind is what connected() tests.
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // The display name may pick a screen other than the first, so this steps to that screen's
    // root.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    m_pidAtom = atom("_NET_WM_PID");

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so the selection holds before the program starts.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

StartupWatch::~StartupWatch()
{
    disconnect();
}

// May be called more than once: the pointer is cleared, so the destructor does nothing after an
// explicit call.
void StartupWatch::disconnect()
{
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
}

xcb_atom_t StartupWatch::atom(const char *name)
{
    // The 0 asks the server to create the atom if no client has named it yet.
    const auto cookie = xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name);
    Freed<xcb_intern_atom_reply_t> reply {xcb_intern_atom_reply(m_connection, cookie, nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

pid_t StartupWatch::launch(char **argv)
{
    // Taken before the fork, so the measured time includes the fork and the exec.
    m_started = std::chrono::steady_clock::now();
    m_child = fork();
    if (m_child == 0) {
        // The program must not inherit the watch's X connection.
        close(xcb_get_file_descriptor(m_connection));
        execvp(argv[0], argv);
        // Reached only if execvp fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and 127 is the shell's status for a command not found.
        _exit(127);
    }
    return m_child;
}

bool StartupWatch::waitViewable(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd fd {xcb_get_file_descriptor(m_connection), POLLIN, 0};
    while (m_window == XCB_NONE && !m_childExited) {
        // Empty the queue before polling: xcb may already have read events off the socket while
        // waiting for a reply, and poll would not report those.
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            handle(event);
            free(event);
        }
        if (m_window != XCB_NONE || xcb_connection_has_error(m_connection))
            break;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            break;
        // Events drive the watch; the short poll is a fallback for a map that
        // happened before the watch had selected the new window's events.
        poll(&fd, 1, m_candidates.empty() ? 20 : 5);
        if (!m_candidates.empty() && !(fd.revents & POLLIN))
            checkCandidates();
        int status = 0;
        // WNOHANG keeps the loop running while the child lives. A child that has exited is reaped
        // here, and the wait ends.
        if (waitpid(m_child, &status, WNOHANG) == m_child)
            m_childExited = true;
    }
    return m_window != XCB_NONE;
}

void StartupWatch::handle(xcb_generic_event_t *event)
{
    // The mask drops the top bit, which marks events sent by another client: 0x90 becomes 0x10, a
    // CreateNotify.
    switch (event->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
        // Override-redirect windows, such as menus and tooltips, bypass the window manager and are
        // not taken as the program's main window.
        if (created->parent == m_root && !created->override_redirect)
            watchWindow(created->window);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto *destroyed = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
        // The same destroy can arrive twice, through the root's selection and the window's own.
        // Erasing an absent window changes nothing.
        m_candidates.erase(std::remove(m_candidates.begin(), m_candidates.end(), destroyed->window),
                           m_candidates.end());
        break;
    }
    case XCB_MAP_NOTIFY:
        // The window itself, or the frame the manager put around it.
        checkCandidates();
        break;
    default:
        break;
    }
}

void StartupWatch::watchWindow(xcb_window_t window)
{
    // Once a manager moves the window into a frame, the root's selection no longer reports its
    // map, so the window needs a selection of its own.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    m_candidates.push_back(window);
}

void StartupWatch::checkCandidates()
{
    for (xcb_window_t window : m_candidates) {
        if (isViewableWindowOfChild(window)) {
            // The time is read before the CPU clock so that the extra calls do not add to it. If
            // the CPU clock cannot be read, the CPU figure stays 0.
            m_viewable = std::chrono::steady_clock::now();
            clockid_t clock;
            timespec cpu {};
            if (clock_getcpuclockid(m_child, &clock) == 0 && clock_gettime(clock, &cpu) == 0)
                m_cpuMsAtViewable = double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6;
            m_window = window;
            return;
        }
    }
}

// Viewable means that the window and all its ancestors are mapped. A window destroyed meanwhile
// yields a null reply and counts as no match.
bool StartupWatch::isViewableWindowOfChild(xcb_window_t window)
{
    Freed<xcb_get_window_attributes_reply_t> attributes {xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr)};
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return false;
    Freed<xcb_get_property_reply_t> pid {xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr)};
    // The pid must be a single 32-bit item, hence 4 bytes. A missing property has format 0 and
    // fails before its value is read.
    return pid && pid->format == 32 && xcb_get_property_value_length(pid.reply) == 4
        && *static_cast<const uint32_t *>(xcb_get_property_value(pid.reply)) == uint32_t(m_child);
}

// Meaningful only after waitViewable has returned true, since m_viewable is set on a match.
double StartupWatch::startupMs() const
{
    return std::chrono::duration<double, std::milli>(m_viewable - m_started).count();
}
