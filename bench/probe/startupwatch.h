#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>
#include <xcb/xcb.h>

// Starts a program and measures the time from its exec to its first
// top-level window becoming viewable (mapped, with every ancestor mapped,
// i.e. on screen under the window manager's frame). The watch is an X client
// of its own: it follows CreateNotify on the root window and MapNotify on the
// new windows and their frames, so nothing runs inside the measured program.
class StartupWatch
{
public:
    StartupWatch();
    ~StartupWatch();
    StartupWatch(const StartupWatch &) = delete;
    StartupWatch &operator=(const StartupWatch &) = delete;

    bool connected() const { return m_connection != nullptr; }

    // Forks and execs argv; returns the child's pid, or -1.
    pid_t launch(char **argv);

    // Waits until the child's window is viewable. Returns false when the child
    // exits first or the timeout passes.
    bool waitViewable(std::chrono::milliseconds timeout);

    xcb_window_t window() const { return m_window; }
    double startupMs() const;
    // CPU time the program had used (all threads) when its window became viewable.
    double startupCpuMs() const { return m_cpuMsAtViewable; }

    // Lets go of the X server, so the watch no longer takes part in anything.
    void disconnect();

private:
    void handle(xcb_generic_event_t *event);
    void watchWindow(xcb_window_t window);
    bool isViewableWindowOfChild(xcb_window_t window);
    void checkCandidates();
    xcb_atom_t atom(const char *name);

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_pidAtom = XCB_NONE;
    pid_t m_child = -1;
    bool m_childExited = false;
    std::vector<xcb_window_t> m_candidates;
    xcb_window_t m_window = XCB_NONE;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_viewable;
    double m_cpuMsAtViewable = 0;
};
