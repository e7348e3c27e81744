/*
 * Turns rectangles, frames, stages and sightings into short text for the placement log. The
 * overloads build on one another: a sighting is written through the rectangle one, which joins a
 * size and a top-left. They keep no state.
 */
#include "placementlog.h"

#include <QWidget>

namespace platform {

// Debug lines start below this threshold, and while they are off qCDebug does not evaluate what is
// streamed into it, describe calls included.
Q_LOGGING_CATEGORY(lcPlacement, "glossamer.placement", QtWarningMsg)

namespace placement {

QString describe(const QRect &rect)
{
    return describe(rect.size()) + describe(rect.topLeft());
}

QString describe(const QPoint &point)
{
    // The forced sign also separates the numbers: (444, -5) gives +444-5.
    return QString::asprintf("%+d%+d", point.x(), point.y());
}

QString describe(const QSize &size)
{
    return QString::asprintf("%dx%d", size.width(), size.height());
}

QString describe(const QMargins &frame)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(frame.left())
        .arg(frame.top())
        .arg(frame.right())
        .arg(frame.bottom());
}

QString describe(const std::optional<QMargins> &frame)
{
    return frame ? describe(*frame) : QStringLiteral("none");
}

QString describe(Stage stage)
{
    switch (stage) {
    case Stage::Unframed:
        return QStringLiteral("unframed");
    case Stage::TakingIn:
        return QStringLiteral("taking in");
    case Stage::Settled:
        return QStringLiteral("settled");
    }
    // Reached only by a value without a case above, which logs as empty text.
    return QString();
}

QString describe(const Sighting &seen)
{
    // The last two places stay empty in the ordinary case, so they bring their own commas.
    return QStringLiteral("client %1, outer %2, frame window 0x%3%4%5")
        .arg(describe(seen.client), describe(seen.outer), QString::number(seen.frameWindow, 16),
             seen.fillsScreen ? QStringLiteral(", maximised or full screen") : QString(),
             seen.outerSeen ? QString() : QStringLiteral(", outer guessed (no extents, alpha)"));
}

QString nameOf(const QWidget *window)
{
    const QString name = window->objectName();
    return name.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : name;
}

} // namespace placement

} // namespace platform
