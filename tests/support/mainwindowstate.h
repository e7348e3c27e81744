#pragma once

#include <QStringList>

class QWidget;

// Everything a user could see change in a window: its outer place and size,
// each named control's place, size, visibility and text, and the menu bar with
// its menus, items and check marks. Two snapshots compare line by line.
QStringList mainWindowState(const QWidget *window);
