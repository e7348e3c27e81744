#include "application.h"

#include "platform/accessibility/buswatch.h"
#include "platform/core/identity.h"
#include "platform/core/twips.h"
#include "platform/widgets/form.h"
#include "startupenvironment.h"
#include "startupmessages.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <unistd.h>

namespace platform {

namespace {

// Once the program has ended, events may still be queued (a timer tick, a
// second click); this filter swallows them so no handler runs.
class EndedFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *) override { return true; }
};

EndedFilter *endedFilter = nullptr;

// The window loadAndShow last showed: the program's main window.
QPointer<Form> mainWindow;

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
// display's reader thread will never hand over, or for that thread to end
// where it could not make the connection it needs. A start that has not
// shown the window in a minute (valgrind's is the slowest, a few seconds)
// will not show it: better said and ended than left hanging.
constexpr unsigned startLimitSeconds = 60;

void giveUpOnHungStart(int)
{
    static const char line[]
        = "glossamer: gave up starting: the window did not come up within a minute\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line, sizeof line - 1);
    ::_exit(EXIT_FAILURE);
}

QRect screenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

int run(int argc, char **argv, const std::function<std::unique_ptr<Form>()> &createStartupForm)
{
    sayWhenMemoryRunsOut();
    std::signal(SIGALRM, giveUpOnHungStart);
    ::alarm(startLimitSeconds);
    configureQt();
    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    // Greeted now, the session bus has the time Qt takes to start to answer.
    BusWatch::greetSessionBus();
    std::optional<QtStarting> qtStarting(std::in_place);
    std::optional<StartupMessages> starting(std::in_place, qtStarting->standsIn());
    QApplication app(qtArgc, argv);
    qtStarting.reset();
    BusWatch::start(&app);
    starting.reset();
    QApplication::setApplicationName(QLatin1String(identity::name));
    QApplication::setApplicationVersion(QLatin1String(identity::version));
    QGuiApplication::setDesktopFileName(QLatin1String(identity::desktopId));

    std::unique_ptr<Form> startup = createStartupForm();
    loadAndShow(startup.get());
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    const int status = QApplication::exec();
    delete endedFilter;
    endedFilter = nullptr;
    return status;
}

void loadAndShow(Form *form)
{
    mainWindow = form;
    form->load();
    form->show();
}

void showModal(Form *form)
{
    QPointer<Form> guard(form);
    // A dialog of the window it was opened from, so the manager keeps it above
    // that window and taskbars list it with it rather than as a window of its
    // own. Set before the native window exists: the frame the manager is asked
    // for is that of a dialog.
    if (QWidget *owner = modalOwner(); owner && owner != form) {
        QWidget *focus = form->focusWidget();
        form->setParent(owner, (form->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        if (focus)
            focus->setFocus(); // a new parent takes it away
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->load();
    if (!guard)
        return;
    QEventLoop loop;
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    // A box opened by a command takes the keyboard at once, also where the
    // manager would rather leave the focus with the window it belongs to.
    form->activateWindow();
    loop.exec(QEventLoop::DialogExec);
}

// Not the active window: under focus-follows-mouse no window of ours is active
// while the pointer is elsewhere, and a box that belongs to nobody can hide
// behind the window it blocks.
QWidget *modalOwner()
{
    if (QWidget *box = QApplication::activeModalWidget())
        return box;
    if (mainWindow && mainWindow->isVisible())
        return mainWindow;
    return QApplication::activeWindow();
}

void unload(Form *form)
{
    form->hide();
    form->deleteLater();
}

void end()
{
    if (endedFilter)
        return;
    endedFilter = new EndedFilter;
    qApp->installEventFilter(endedFilter);
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QCoreApplication::exit(0);
}

bool hasEnded()
{
    return endedFilter != nullptr;
}

int screenWidth()
{
    return toTwips(screenGeometry().width());
}

int screenHeight()
{
    return toTwips(screenGeometry().height());
}

} // namespace platform
