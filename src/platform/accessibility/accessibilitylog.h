#pragma once

#include <QLoggingCategory>

namespace platform {

// What the program does to be heard by a screen reader: the buses it joins,
// the readers it finds and each piece of news it gives them. Off unless a user
// turns it on to report a silent reader:
// QT_LOGGING_RULES="glossamer.accessibility=true" (all its levels).
Q_DECLARE_LOGGING_CATEGORY(lcAccessibility)

} // namespace platform
