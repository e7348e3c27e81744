#pragma once

namespace platform {

// Holds what Qt says while the application object and the accessibility
// bridge are made. Where Qt finds no platform to show windows on, it ends the
// program with a page of advice for developers and an abort (a core dump); a
// user needs one line saying that no display could be opened, or, where the
// display is there, what kept Qt from showing windows on it, and an exit
// status that says it failed. A thread Qt could not make ends the start the
// same way, where Qt would wait for it for ever. Whatever else Qt said goes
// out as usual once the start is over.
class StartupMessages
{
public:
    // Quiet about the runtime folder: what Qt says of the stand-ins that
    // QtStarting gives it is of no use to anyone.
    explicit StartupMessages(bool quiet = false);
    ~StartupMessages();
    StartupMessages(const StartupMessages &) = delete;
    StartupMessages &operator=(const StartupMessages &) = delete;
};

// The program's line for a start whose X11 connection libxcb ended for want
// of memory, also inside QApplication's constructor, or null where it is up
// or ended otherwise, which Qt says as it ends the program. A static string:
// a signal handler may write it.
const char *brokenConnectionLine() noexcept;

// From the application object's making on. Short of memory, libxcb can end
// Qt's X11 connection as the window is made or first drawn: Qt and libX11
// then say so in lines of their own and end the program, or, where the
// connection ended under the main thread's wait for an answer, say nothing
// and wait for ever (see run()). Here Qt's word of a connection broken for
// want of memory becomes the program's one line: that it could not start,
// or, once the window is shown, that it cannot go on.
class WindowMessages
{
public:
    WindowMessages();
    ~WindowMessages();
    WindowMessages(const WindowMessages &) = delete;
    WindowMessages &operator=(const WindowMessages &) = delete;

    void windowShown();
};

} // namespace platform
