#pragma once

#include <QStringList>

class QWidget;

// Everything a user could see change in a window: its outer place and size,
// each named control's place, size, visibility and text, and the menu bar with
// its menus, items and check marks. Two snapshots compare line by line.
QStringList mainWindowState(const QWidget *window);

// One tick of the main window's clock (its Timer1), delivered the way the
// running timer delivers it, without waiting a second for it. False when the
// window has no such timer.
[[nodiscard]] bool tick(QWidget &window);

// The shown controls of a client area that reach outside it, by name.
QStringList controlsOutside(const QWidget *clientArea);
