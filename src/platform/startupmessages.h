#pragma once

namespace platform {

// Holds what Qt says while the application object is made. Where Qt finds
// no platform to show windows on, it ends the program with a page of advice
// for developers and an abort (a core dump); a user needs one line saying
// that no display could be opened, and an exit status that says it failed.
// Whatever else Qt said goes out as usual once the start is over.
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
