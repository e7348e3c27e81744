/*
 * Turns a window's state into lines of text, one for each named control, menu and item, so that a
 * test can compare two snapshots as string lists. The window's own line comes first, then the
 * controls, then the menus. Two helpers stand apart from the snapshot: one fires the window's
 * timer at once, the other finds controls that overrun their area.
 */
#include "mainwindowstate.h"

#include "platform/core/timer.h"
#include "platform/platform.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

QString shown(bool visible)
{
    return visible ? QStringLiteral("shown") : QStringLiteral("hidden");
}

QString describe(const QWidget *control, const QWidget *window)
{
    const QRect r = platform::bounds(control);
    // Visibility is taken relative to the window, so a control not itself hidden counts as shown
    // even while the window is off screen. A line reads like "lblTime at 10,20 size 80x16 shown".
    QString line = QStringLiteral("%1 at %2,%3 size %4x%5 %6")
                       .arg(control->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(shown(control->isVisibleTo(window)));
    if (const auto *label = qobject_cast<const QLabel *>(control))
        line += QStringLiteral(" \"%1\" %2pt").arg(label->text()).arg(label->font().pointSizeF());
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        line += QStringLiteral(" \"%1\"").arg(button->text());
    return line;
}

void describeMenus(const QMenuBar *bar, QStringList &state)
{
    state << QStringLiteral("menu bar %1").arg(shown(bar->isVisible()));
    const auto menus = bar->actions();
    for (const QAction *menu : menus) {
        state << QStringLiteral("menu %1 %2").arg(menu->text(), shown(menu->isVisible()));
        // Every action on the bar must carry a menu, since its items are read without a check.
        const auto items = menu->menu()->actions();
        for (const QAction *item : items)
            state << QStringLiteral("  item %1 %2%3")
                         .arg(item->text(), shown(item->isVisible()),
                              item->isChecked() ? QStringLiteral(" checked") : QString());
    }
}

} // namespace

QStringList mainWindowState(const QWidget *window)
{
    // The window must be a platform::Form: the cast gives null for any other widget.
    const auto *form = qobject_cast<const platform::Form *>(window);
    QStringList state;
    state << QStringLiteral("window %1,%2 size %3x%4")
                 .arg(form->outerLeft())
                 .arg(form->outerTop())
                 .arg(form->outerWidth())
                 .arg(form->outerHeight());
    // The search is recursive, so controls nested inside frames are listed too.
    const auto controls = form->clientArea()->findChildren<QWidget *>();
    for (const QWidget *control : controls)
        if (!control->objectName().isEmpty())
            state << describe(control, window);
    if (form->menuBar())
        describeMenus(form->menuBar(), state);
    return state;
}

bool tick(QWidget &window)
{
    auto *timer = window.findChild<platform::Timer *>(QStringLiteral("Timer1"));
    // Invoked by name through the meta-object; the result is also false when the call fails.
    return timer && QMetaObject::invokeMethod(timer, "timeout");
}

QStringList controlsOutside(const QWidget *clientArea)
{
    QStringList names;
    // Direct children only, because geometry() is relative to the parent and compares with rect()
    // just at this level. In an area 200 wide, a control at x 150 and 60 wide ends at 209, past
    // the last column 199, and is named.
    const auto controls = clientArea->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *control : controls) {
        if (control->isVisible() && !clientArea->rect().contains(control->geometry()))
            names << control->objectName();
    }
    return names;
}
