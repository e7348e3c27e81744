#pragma once

#include <QAnyStringView>
#include <QStringList>

class QWidget;

// The named controls the main window's full layout shows, in the order the
// window makes them: the word's frame with the word and its definition, the
// time's frame with the time and date, and the Exit button.
QStringList fullLayoutControls();
// Those the reduced layout, the strip, shows: the small time and word.
QStringList reducedLayoutControls();

// Chooses the window's menu item of that name, as a click on it does.
void chooseMenuItem(const QWidget *window, QAnyStringView name);
