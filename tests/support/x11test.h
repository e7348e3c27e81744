#pragma once

#include <QImage>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Looks at windows and drives input the way a user would: through the X
// server, with real window-manager frames and real (XTEST) mouse events.
namespace x11test {

// A test class that derives from this as well as from QObject takes X11 the
// way the program does, by the program's own start-up rules, also in a
// Wayland session: Qt Test calls initMain before it makes the application.
struct StartsAsTheProgram
{
    static void initMain();
};

// Returns once the X server has handled every request Qt sent, and once Qt's
// connection holds every event the server sent before: the next pass of the
// event loop handles what another program changed on the server meanwhile.
void sync();

// A rectangle as a test's message gives it: "WxH at X,Y".
QString describe(const QRect &r);

// The window's outer rectangle on the screen, frame included, as the X server
// has it: the window manager's frame window, or the window itself when
// unmanaged, less any invisible border the manager keeps around its frame;
// where the manager draws the frame with no frame window (KWin 6.7 in its
// Wayland session), the window with the extents published on it.
QRect frameRect(const QWidget *window);
// The window's own rectangle on the screen as the X server has it, in device
// pixels, frame left out: Qt's geometry is the one it last asked for or heard.
QRect clientRect(const QWidget *window);
// What the X server shows of the window, frame left out, as the screen has it
// (ImageMagick's import reads it from the server).
QImage windowImage(const QWidget *window);
// A rectangle the X server has, in device pixels, in the window's own pixels,
// as the program measures: each edge divided by the window's device pixel
// ratio and rounded, so a frame of an odd number of device pixels comes out
// within half a pixel of where it lies.
QRect inWindowPixels(const QRect &device, const QWidget *window);
// A point in Qt's global coordinates, as the X server counts it: in device
// pixels from the origin of the screen it lies on.
QPoint toDevice(const QPoint &global);
// The frame window itself (the child of the root that holds the window), its
// X id and its rectangle, invisible border and all.
quint32 frameWindowId(const QWidget *window);
QRect frameWindowRect(const QWidget *window);
// The windows at the top level, children of the root, in stacking order.
QList<quint32> topLevelWindows();
// The band some managers (mutter) keep around the frame they publish in
// _NET_FRAME_EXTENTS, to grab for resizing, that shows nothing.
QMargins invisibleBorder(const QWidget *window);

// Mouse input at a point in Qt's global (screen) coordinates. A click's press and
// release, and a double-click's two clicks, come a few milliseconds apart,
// stamped by the X server as it handles them, as a user's do: well inside the
// double-click interval.
void moveTo(const QPoint &global);
void click(const QPoint &global);
void doubleClick(const QPoint &global);

// The primary monitor as RandR reports it (xrandr --listmonitors): the one
// marked primary, or else the first.
QRect primaryMonitor();

// How far a rectangle's centre lies from the screen's on each axis, doubled so
// that a half pixel counts as 1.
QPoint twiceOffCentre(const QRect &outer, const QRect &screen);

// The centre of the part of a widget that the window shows, where a user would
// click it, in global coordinates.
QPoint centreOf(const QWidget *widget);

// Keys typed with xdotool, e.g. "alt+f", "Escape": each key alone as the
// keyboard gives it, with no modifier but those named.
bool keys(const QString &keySequence);

// Sends the window the request a window manager sends when the user asks to
// close it (WM_DELETE_WINDOW), straight to the window.
void sendDeleteWindow(const QWidget *window);

// Sends the window a ConfigureNotify as a window manager sends one, saying
// that the window has that place (on the root) and size, in the window's own
// pixels, whatever it has.
void sendGeometryNotice(const QWidget *window, const QRect &geometry);

// Asks for a size, in the window's own pixels, for the window the way a
// client does, past Qt, which sends nothing for the size it believes the
// window already has.
void askSize(const QWidget *window, const QSize &size);

} // namespace x11test
