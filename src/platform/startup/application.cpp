#include "application.h"

#include "platform/accessibility/buses.h"
#include "platform/core/identity.h"
#include "platform/widgets/form.h"
#include "platform/widgets/windows.h"
#include "startupenvironment.h"
#include "startupmessages.h"

#include <QApplication>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <sys/time.h>
#include <unistd.h>

namespace platform {

namespace {

// Glossamer stays on screen all day and repaints one small label a second:
// what it costs at rest and at start matters more than drawing speed.
void configureQt()
{
    applyStartupEnvironment();
    // Every menu bar stays inside its window (Form turns native menu bars
    // off), so the question to the session bus whether a global menu service
    // runs, which the first menu bar would otherwise ask and wait for, is
    // start-up time spent for nothing.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

// Qt does not catch a failed allocation: it ends in std::terminate, whose
// abort leaves a core dump and no word of the cause.
void sayWhenMemoryRunsOut()
{
    static const std::terminate_handler abortAsUsual = std::set_terminate([] {
        try {
            if (const std::exception_ptr thrown = std::current_exception())
                std::rethrow_exception(thrown);
        } catch (const std::bad_alloc &) {
            std::fputs("glossamer: not enough memory to go on\n", stderr);
            std::_Exit(EXIT_FAILURE);
        } catch (...) { }
        abortAsUsual();
    });
}

// Short of memory, Qt's start on X11 can wait for ever: for an answer the
// display's reader thread will never hand over, for that thread to end
// where it could not make the connection it needs, or on a connection
// libxcb has ended (its reader thread had no memory for what the server
// sent, and goes on waiting for the server): the main thread, waiting for an
// answer, is never woken, and a platform that lets the ended connection go
// in QApplication's constructor waits for the reader thread to end. The
// last two are said at once: the start is looked at five times a second. A
// start that has not shown the window in a minute (valgrind's is the
// slowest, a few seconds) will not show it: better said and ended than left
// hanging.
constexpr long lookMicroseconds = 200'000;
constexpr int startLimitLooks = 60 * 5;

void say(const char *line)
{
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line, std::strlen(line));
    ::_exit(EXIT_FAILURE);
}

void lookAtStart(int)
{
    static volatile std::sig_atomic_t looks = 0;
    if (const char *line = brokenConnectionLine())
        say(line);
    looks = looks + 1;
    if (looks >= startLimitLooks)
        say("glossamer: gave up starting: the window did not come up within a minute\n");
}

void watchStart(bool on)
{
    if (on)
        std::signal(SIGALRM, lookAtStart);
    const timeval every {0, on ? lookMicroseconds : 0};
    const itimerval timer {every, every};
    ::setitimer(ITIMER_REAL, &timer, nullptr);
    if (!on)
        std::signal(SIGALRM, SIG_DFL);
}

} // namespace

int run(int argc, char **argv, const std::function<std::unique_ptr<Form>()> &createStartupForm)
{
    sayWhenMemoryRunsOut();
    watchStart(true);
    configureQt();
    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    // Before the application object, which asks the session bus for its
    // desktop services as it is made.
    greetSessionBus();
    std::optional<QtStarting> qtStarting(std::in_place);
    std::optional<StartupMessages> starting(std::in_place, qtStarting->standsIn());
    QApplication app(qtArgc, argv);
    qtStarting.reset();
    watchBuses(&app);
    starting.reset();
    WindowMessages showing;
    QApplication::setApplicationName(QLatin1String(identity::name));
    QApplication::setApplicationVersion(QLatin1String(identity::version));
    QGuiApplication::setDesktopFileName(QLatin1String(identity::desktopId));

    std::unique_ptr<Form> startup = createStartupForm();
    loadAndShow(startup.get());
    showing.windowShown();
    watchStart(false);
    return QApplication::exec();
}

} // namespace platform
