#pragma once

#include <QString>

class QWidget;

// What a screen reader learns of the program's windows, beyond what Qt tells
// it by itself: windows as frames and dialogs, controls hidden and shown,
// clocks that do not chatter, and texts read out when they change.
namespace platform {

// Installs the program's accessible interfaces and event filter; once is
// enough, later calls do nothing. Every window does it as it is created.
void setUpAccessibility();

// The control's text changes too often to be read out each time (a clock):
// a screen reader reads it when asked, and hears no news of each change.
void setQuiet(QWidget *control);

// Reads the text out to a screen reader, as news of the window: now if the
// window is active, else as soon as it is.
void announce(QWidget *window, const QString &text);

} // namespace platform
