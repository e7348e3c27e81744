#pragma once

#include <QString>

class QWidget;

// What a screen reader learns of the program's windows, beyond what Qt tells
// it by itself: windows as frames and dialogs, check marks that can be
// there or not, controls hidden and shown, and news read out.
namespace platform {

// Installs the program's accessible interfaces, a handler that adds the
// visible state to Qt's events, and the watch for readers that start later;
// once is enough, later calls do nothing. Every window does it as it is
// created. While Qt's bridge is off the bus, Qt sends no events and none of
// this runs.
void setUpAccessibility();

// Reads the text out to a screen reader, as news of the window: now if the
// window is active, else as soon as it is.
void announce(QWidget *window, const QString &text);

} // namespace platform
