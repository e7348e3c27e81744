#include "windows.h"

#include "form.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

namespace platform {

namespace {

// Once the program has ended, events may still be queued (a timer tick, a
// second click); this filter swallows them so no handler runs, until the
// event loop has returned: what Qt sends its windows as it closes goes through.
class EndedFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *) override { return true; }
};

QPointer<EndedFilter> endedFilter;

// The window loadAndShow last showed: the program's main window.
QPointer<Form> mainWindow;

} // namespace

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
    endedFilter = new EndedFilter(qApp);
    qApp->installEventFilter(endedFilter);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, endedFilter, [] { delete endedFilter; });
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QCoreApplication::exit(0);
}

bool hasEnded()
{
    return !endedFilter.isNull();
}

} // namespace platform
