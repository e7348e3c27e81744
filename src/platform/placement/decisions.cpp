#include "decisions.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace placement {

bool fillsScreen(Qt::WindowStates states)
{
    return states & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

std::optional<QMargins> frameOf(const Sighting &seen)
{
    const QRect &c = seen.client, &o = seen.outer;
    if (c == o || !o.contains(c))
        return std::nullopt; // not in a frame, or not yet all of it
    return QMargins(c.left() - o.left(), c.top() - o.top(), o.right() - c.right(),
                    o.bottom() - c.bottom());
}

std::optional<QMargins> frameBeforeMap(const std::optional<QMargins> &answer,
                                       const std::optional<QMargins> &lastFramed)
{
    if (answer && !answer->isNull())
        return answer;
    return lastFramed ? lastFramed : answer;
}

Followed follow(const Track &track, const Sighting &seen)
{
    const auto frame = frameOf(seen);
    // A maximised window has another frame, and is where the manager keeps it.
    if (!frame || seen.fillsScreen)
        return {track, false};
    Track next = track;
    next.frame = frame;
    next.frameWindow = seen.frameWindow;
    next.frameGuessed = !seen.outerSeen;
    switch (track.stage) {
    case Stage::Unframed:
        next.stage = Stage::TakingIn;
        return {next, true};
    case Stage::TakingIn:
        return {next, frame != track.frame || seen.frameWindow != track.frameWindow};
    case Stage::Settled:
        break;
    }
    return {next, false};
}

std::optional<QPoint> correction(const Sighting &seen, const QPoint &wanted, const QRect &screen)
{
    if (seen.outer.topLeft() == wanted || !screen.contains(QRect(wanted, seen.outer.size())))
        return std::nullopt;
    return seen.client.topLeft() + wanted - seen.outer.topLeft();
}

std::optional<Sighting> atSizeAsked(const Sighting &seen, const QSize &asked, const QMargins &frame)
{
    if (!asked.isValid() || seen.client.size() == asked)
        return std::nullopt;
    Sighting resized = seen;
    resized.client.setSize(asked);
    resized.outer = resized.client.marginsAdded(frame);
    return resized;
}

namespace {

// The start of a span of `length` centred where `centre2` / 2 is, kept
// within [low, high) where it fits, at `low` where it does not.
int keptWithin(int centre2, int length, int low, int high)
{
    // Half a pixel of an odd difference goes to the left and the top.
    const auto start = int(std::floor((centre2 - length) / 2.0));
    return std::max(low, std::min(start, high - length));
}

} // namespace

QRect rescaled(const QRect &outerNow, const QSize &client, const QMargins &frame,
               const QRect &monitor)
{
    const QSize outer = client.grownBy(frame);
    // Twice the centre, so that an odd length loses nothing.
    const int x = keptWithin(2 * outerNow.x() + outerNow.width(), outer.width(), monitor.x(),
                             monitor.x() + monitor.width());
    const int y = keptWithin(2 * outerNow.y() + outerNow.height(), outer.height(), monitor.y(),
                             monitor.y() + monitor.height());
    return QRect(QPoint(x + frame.left(), y + frame.top()), client);
}

float centred(int screenLength, int outerLength)
{
    return float(screenLength - outerLength) / 2.0f;
}

// A manager that keeps the window at a size of its own (KWin holds a client
// at least as tall as its decoration's borders) says so in a notice of the
// size the window already had, which Qt takes for no news; and a notice that
// answers an older request can come after the answer to the last one. Either
// way the window would go on believing a size it does not have, and size
// itself from there. So once the manager has gone quiet, the window takes the
// size the X server has: the one it asked for, or one the manager chose after
// it was asked. Any other is old, with the request still on its way to a slow
// manager (mutter can take longer than the wait), and asking for it again
// would undo the request.
bool takesServersSize(const QSize &server, const QSize &current, const SizeAsked &asked)
{
    return server != current && (server == asked.size || asked.answered);
}

bool noticeUndoesRequest(const QSize &noticed, bool sentAfterRequest, const SizeAsked &asked)
{
    return !sentAfterRequest && !asked.answered && asked.size.isValid() && noticed != asked.size;
}

} // namespace placement

} // namespace platform
