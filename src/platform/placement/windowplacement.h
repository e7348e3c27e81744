#pragma once

#include "decisions.h"

#include <QObject>
#include <functional>
#include <optional>

class QTimer;
class QWidget;

namespace platform {

// Where a top-level window is and how large its frame is. The frame is the
// window manager's: not every manager tells it before the window is mapped,
// a manager may come after the window, change its mind about the frame as it
// takes the window in, or be replaced by another while the program runs. So
// the frame is followed for as long as the window lives, and the window is put
// where the program placed it the first time it is seen in a frame, however
// late that is. After that its place is the user's, or the manager's.
//
// Lengths are in the program's pixels, on the whole desktop; "the screen" is
// the primary monitor, its origin included.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // `placed` gives the outer top-left the program placed the window at, for
    // an outer size (a centred window's place depends on it), or nothing while
    // the program never placed it.
    using Placed = std::function<std::optional<QPoint>(QSize outer)>;
    // `laidOut` gives the client size the window's layout takes at the scale
    // it has now, in the frame it has now.
    using LaidOut = std::function<QSize()>;
    WindowPlacement(QWidget *window, Placed placed, LaidOut laidOut);

    // The primary monitor: the program's screen, the origin of its places.
    static QRect screen();
    // The frame of the window in the state it is in, or is about to be in.
    QMargins frame() const;

    // Creates the native window and asks the manager for its frame, without
    // waiting for the answer.
    void askFrame();
    // Before the first show: waits until the manager has read the request
    // and answered it or not, or guesses the frame from the last window seen
    // framed.
    void awaitFrame();
    // Before the program asks for a size. Qt sends the request at once, and
    // the manager may answer it before the server has anything the program
    // sends after it: the mark that tells the answers from older notices
    // must come before the request.
    void askingSize();
    // The program asked for a size (not the server telling one).
    void sizeAsked(const QSize &size);
    // Follows an xcb event of the window, before Qt handles it. A manager's
    // notice from before the last size request is made to tell the size
    // asked for: Qt 6.11 resizes the window to what a manager's notice says,
    // and a busy manager's notice of the old size would undo the request
    // until the manager answers it (Qt 6.4 and 6.8 keep the size asked).
    void nativeEvent(void *xcbEvent);

    // Gives a top-level window the client size `client` in the scale it is
    // drawn at now, with the centre of its outer rectangle where it is on the
    // screen, kept on its monitor. For a window whose scale changed: Qt keeps
    // its native window as many device pixels large as before.
    static void keepWhole(QWidget *window, const QSize &client);

    placement::Stage stage() const { return m_track.stage; }
    bool frameGuessed() const { return m_track.frameGuessed; }

private:
    std::optional<placement::Sighting> seenInItsOwnFrame() const;
    void sight();
    void frameStayed();
    void take(const placement::Followed &followed);
    void place(const placement::Sighting &server);
    void askGeometry(const QRect &client);
    void scaleChanged(qreal from, qreal to);
    void layOutAgain();
    void keepWhole(const QSize &client);
    // Puts a window that has a native one where keepWhole says, in that
    // frame, with the centre of `around` (by default its outer rectangle as
    // the server has it), and gives the client rectangle asked for.
    static QRect moveWhole(QWidget *window, const QSize &client, const QMargins &frame,
                           std::optional<QRect> around = std::nullopt);
    void settle();
    void takeServersSize();

    QWidget *m_window;
    Placed m_placed;
    LaidOut m_laidOut;
    // None until the frame is asked for.
    std::optional<placement::FrameAsked> m_frameAsked;
    placement::Track m_track;
    // Ends the taking in, a while after the window was first framed.
    QTimer *m_settle;
    // Takes a changed frame once it has stayed a moment.
    QTimer *m_frameChanged;
    // Runs takeServersSize once the manager has said its last on the size.
    QTimer *m_sizeCheck;
    // Runs for a moment after the window was laid out at a new scale.
    QTimer *m_rescaling;
    placement::SizeAsked m_sizeAsked;
    std::optional<quint32> m_markBeforeAsk;
    // The outer size the window was last placed by.
    std::optional<QSize> m_placedFor;
    // Laid out at a new scale before its taking in was over.
    bool m_rescaledWhileTakingIn = false;
    // The outer rectangle the window was last laid out in at the scale it
    // has, while the manager may still draw its frame anew for that scale.
    std::optional<QRect> m_rescaledOuter;
};

} // namespace platform
