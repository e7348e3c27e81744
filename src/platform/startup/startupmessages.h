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

} // namespace platform
