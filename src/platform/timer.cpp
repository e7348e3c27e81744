/*
 * A QTimer that is already running when its constructor returns.
 */
#include "timer.h"

namespace platform {

Timer::Timer(int intervalMs, QObject *parent)
    : QTimer(parent)
{
    setInterval(intervalMs);
    start();
}

} // namespace platform
