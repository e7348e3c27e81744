/*
 * Names the controls of each layout and triggers menu actions by object name.
 */
#include "mainwindowcontrols.h"

#include <QAction>
#include <QWidget>

QStringList fullLayoutControls()
{
    return {QStringLiteral("fraWord"), QStringLiteral("lblWord"), QStringLiteral("lblDef"),
            QStringLiteral("fraTime"), QStringLiteral("lblTime"), QStringLiteral("lblDate"),
            QStringLiteral("cmdExit")};
}

QStringList reducedLayoutControls()
{
    return {QStringLiteral("lblTimeSm"), QStringLiteral("lblWordSm")};
}

// The name must belong to an action under the window, as the lookup's result is used unchecked.
void chooseMenuItem(const QWidget *window, QAnyStringView name)
{
    window->findChild<QAction *>(name.toString())->trigger();
}
