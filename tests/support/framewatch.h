#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <optional>

class QSocketNotifier;
class QWidget;
struct xcb_connection_t;

// Watches, from a connection of its own, every top-level window of the screen
// as the X server reports it: where each frame window was at each moment, and
// when it was first mapped. So a test sees what the user saw, also in the
// milliseconds before the program could look.
class FrameWatch : public QObject
{
    Q_OBJECT

public:
    FrameWatch();
    ~FrameWatch() override;

    // The size the window was made at, as the server announced it to a watch
    // begun before.
    std::optional<QSize> createdSize(const QWidget *window);
    // When the window was first seen in its frame, in ms since the watch began.
    std::optional<qint64> mappedAt(const QWidget *window);
    // The window's outer rectangle at that moment plus `after` ms: the frame
    // window, less any invisible border the manager keeps around its frame,
    // or the window and the extents published on it where it has no frame
    // window.
    // At 0 ms, the frame as that very event left it.
    std::optional<QRect> outerAt(const QWidget *window, qint64 after);
    qint64 elapsed() const { return m_clock.elapsed(); }

private:
    struct Change
    {
        qint64 at = 0;
        QRect rect;
        bool mapped = false;
        // The frame published on the window, as _NET_FRAME_EXTENTS has it.
        std::optional<QMargins> extents;
    };
    using History = QList<Change>;
    void readEvents();
    Change &next(qint64 at, quint32 window);
    void watchExtents(qint64 at, quint32 window);
    std::optional<QMargins> readExtents(quint32 window);
    History outerHistory(const QWidget *window) const;
    QSize clientSize(const QWidget *window);
    History::const_iterator firstSight(const QSize &bare, const History &history);

    xcb_connection_t *m_connection;
    quint32 m_extentsAtom = 0;
    QSocketNotifier *m_notifier;
    QElapsedTimer m_clock;
    QHash<quint32, History> m_history;
};
