#include "application.h"

#include "form.h"
#include "twips.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <algorithm>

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

// A window cannot place itself on Wayland; unless the user chose a platform,
// prefer X11 (XWayland) and fall back to Wayland where it is missing.
void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// Qt's accessibility bridge asks the session bus for the accessibility bus.
// With no session bus named, libdbus would start one of its own (dbus-launch
// --autolaunch), which writes its address under ~/.dbus: the program starts
// no other program and writes no file. Name the per-user bus, where libdbus
// looks first, or no bus at all; a bus started just now could hold no screen
// reader anyway.
void keepToTheSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            runtimeDir.isEmpty() ? QByteArray("disabled:") : "unix:path=" + runtimeDir + "/bus");
}

// Glossamer stays on screen all day and repaints one small label a second:
// what it costs at rest and at start matters more than drawing speed.
void configureQt()
{
    // With MIT-SHM the back buffer is shared with the X server, and before Qt
    // paints again where the server may still be reading, it waits for the
    // server's answer to a round trip. Every tick paints the same label, so
    // every tick would pay that round trip, whose answer wakes both the main
    // thread and Qt's X event reader. A label's repaint is a few kilobytes,
    // cheap to send in the request itself; the back buffer, of the same size,
    // then lies in the program's own memory. A value the user set stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // Every menu bar stays inside its window (Form turns native menu bars
    // off), so the question to the session bus whether a global menu service
    // runs, which the first menu bar would otherwise ask and wait for, is
    // start-up time spent for nothing.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

// The window a modal one belongs to: the active one, or else the first
// window on screen (the program has one main window).
QWidget *owningWindow(const QWidget *modal)
{
    if (QWidget *active = QApplication::activeWindow(); active && active != modal)
        return active;
    const auto windows = QApplication::topLevelWidgets();
    const auto shown = std::find_if(windows.begin(), windows.end(), [modal](QWidget *window) {
        return window != modal && window->isVisible() && window->windowType() == Qt::Window;
    });
    return shown == windows.end() ? nullptr : *shown;
}

QRect screenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

int run(int argc, char **argv, const std::function<std::unique_ptr<Form>()> &createStartupForm)
{
    preferX11();
    keepToTheSessionBus();
    configureQt();
    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Glossamer"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glossamer.Glossamer"));

    std::unique_ptr<Form> startup = createStartupForm();
    loadAndShow(startup.get());
    const int status = QApplication::exec();
    delete endedFilter;
    endedFilter = nullptr;
    return status;
}

void loadAndShow(Form *form)
{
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
    form->setParent(form->parentWidget() ? form->parentWidget() : owningWindow(form),
                    (form->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->load();
    if (!guard)
        return;
    QEventLoop loop;
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    loop.exec(QEventLoop::DialogExec);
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
