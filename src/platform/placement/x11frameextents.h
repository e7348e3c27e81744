#pragma once

#include "decisions.h"

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

namespace platform::x11 {

// On X11 the window manager draws a window's frame, and only it knows how wide
// the frame is. Qt has no way to ask for it before the window is mapped, nor
// to read what the server has rather than what it last heard: these do. They
// ask the manager for the frame before the window is first mapped,
// so the window can be placed by its outer rectangle before anyone sees it,
// and read the frame the manager really drew once it is mapped. Elsewhere
// they do nothing. All lengths are in device-independent pixels.

// The frame extents the manager publishes on the window, as the server has
// them now. (Qt's xcb plugin reads them again once it has handled the notice
// that they changed, but a widget's frameGeometry() and frameSize() keep the
// frame of the window's last move or resize.)
std::optional<QMargins> frameExtents(const QWidget *window);
// Creates the native window and asks the manager for its frame, without
// waiting for the answer. (Qt never asks.)
placement::FrameAsked requestFrameExtents(QWidget *window);
// Waits for the manager to publish the frame, and returns it as
// frameExtents() would. The wait ends once the manager has read the request,
// answered or not: a manager that claims to answer and does not costs
// start-up little, as the frame is checked after the map anyway. One that has
// not read it in a quarter of a second is taken for stopped.
std::optional<QMargins> waitForFrameExtents(const QWidget *window,
                                            const placement::FrameAsked &request);

// The window as the X server has it on screen: the client area, and the outer
// rectangle that the manager's frame covers: by the frame extents it
// publishes, once it holds the window in a frame window of its own or, where
// it draws the frame with no window of its own (KWin 6.7's Wayland
// session), once the window is on screen; one that publishes none is read
// from its frame window alone. The frame window is the one below the root,
// or below one of the manager's virtual roots (the window itself where there
// is none).
// Qt has the client's place only as last heard, and no frame window at all.
std::optional<placement::Sighting> placement(const QWidget *window);

// Whether the event is one after which the window's frame may have changed:
// the window mapped, reparented or moved, or new frame extents published.
// (Qt tells a widget of none of them but the move.)
bool isFrameEvent(const QWidget *window, const void *xcbEvent);
// A mark after every request sent so far, for sentAfter. (Qt keeps the
// sequence numbers of its requests to itself.)
quint32 requestMark();
// Whether the server had handled a request sent after the mark when it sent
// the event on: only then can the event answer that request.
bool sentAfter(const void *xcbEvent, quint32 mark);
// Whether an xcb event is the manager's own word on the window's size and
// place: a ConfigureNotify it sent, as it does when it keeps the window as it
// was. (Qt makes no difference between the server's notices and the manager's.)
bool isManagersSizeNotice(const QWidget *window, const void *xcbEvent);
// The client size such a notice says, and the notice made to say another
// before Qt reads it, in the program's pixels.
QSize noticedSize(const QWidget *window, const void *xcbEvent);
void setNoticedSize(const QWidget *window, void *xcbEvent, const QSize &size);
// Asks the server for a place and size of the client, in the program's
// pixels, past Qt: Qt sends nothing for the ones it believes the window has,
// and it may not have read the manager's notice of others yet.
void askGeometry(const QWidget *window, const QRect &client);

} // namespace platform::x11
