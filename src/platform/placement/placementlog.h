#pragma once

#include "decisions.h"

#include <QLoggingCategory>

class QWidget;

namespace platform {

// Where a window goes, and why: what the server showed of it, the frame
// learnt, each move the program made or chose not to make. Off unless a user
// turns it on to report a window in the wrong place:
// QT_LOGGING_RULES="glossamer.placement.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPlacement)

namespace placement {

// Rectangles as X writes them (392x262+444+381), frames as left, top, right,
// bottom: short enough that a sighting fits on a line.
QString describe(const QRect &rect);
QString describe(const QPoint &point);
QString describe(const QSize &size);
QString describe(const QMargins &frame);
QString describe(const std::optional<QMargins> &frame);
QString describe(Stage stage);
QString describe(const Sighting &seen);
// The window a line is about, by the name the program gave it.
QString nameOf(const QWidget *window);

} // namespace placement

} // namespace platform
