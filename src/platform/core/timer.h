#pragma once

#include <QTimer>

namespace platform {

// A repeating timer that runs from its creation; each interval it emits
// timeout(), the Timer event.
class Timer : public QTimer
{
    Q_OBJECT

public:
    Timer(int intervalMs, QObject *parent);
};

} // namespace platform
