#include "timer.h"

namespace platform {

Timer::Timer(int intervalMs, QObject *parent)
    : QTimer(parent)
{
    // Coarse: Qt may move a tick by up to 5 % so that it falls on a round
    // fraction of the second, where the coarse timers of this and other
    // programs fall too, and the processor wakes once for all of them. A
    // precise timer would keep its own moment; a very coarse one could bring
    // the first tick half a second early or late. Still one tick per interval.
    setTimerType(Qt::CoarseTimer);
    setInterval(intervalMs);
    start();
}

} // namespace platform
