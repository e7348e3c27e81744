/*
 * Hands out queued times in place of the platform's clock, which it puts back when destroyed, so
 * fakes must nest.
 */
#include "fakeclock.h"

FakeClock::FakeClock(const QDateTime &time)
    : m_readings {time}
    , m_previous(platform::setClock(this))
{ }

FakeClock::~FakeClock()
{
    platform::setClock(m_previous);
}

QDateTime FakeClock::now() const
{
    ++m_reads;
    return m_readings.size() > 1 ? m_readings.takeFirst() : m_readings.constFirst();
}
