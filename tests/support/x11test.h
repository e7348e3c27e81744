#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// Looks at windows and drives input the way a user would: through the X
// server, with real window-manager frames and real (XTEST) mouse events.
namespace x11test {

// The window's outer rectangle on the screen, frame included, as the X server
// has it: the window manager's frame window, or the window itself when unmanaged.
QRect frameRect(const QWidget *window);

// Mouse input at a point in global (screen) coordinates.
void click(const QPoint &global);
void doubleClick(const QPoint &global);

// The centre of a widget, in global coordinates.
QPoint centreOf(const QWidget *widget);

// Keys typed with xdotool, e.g. "alt+f", "Escape".
bool keys(const QString &keySequence);

// Sends the window the request a window manager sends when the user asks to
// close it (WM_DELETE_WINDOW), straight to the window.
void sendDeleteWindow(const QWidget *window);

} // namespace x11test
