#pragma once

#include "platform/core/clock.h"

#include <QList>

// A clock that tells the times it is given, one per reading; the last one
// repeats. Installed for its lifetime.
class FakeClock : public platform::Clock
{
public:
    explicit FakeClock(const QDateTime &time = QDateTime(QDate(2026, 12, 13), QTime(18, 53, 19)));
    ~FakeClock() override;

    void set(const QDateTime &time) { m_readings = {time}; }
    void setReadings(const QList<QDateTime> &readings) { m_readings = readings; }
    int readCount() const { return m_reads; }

    QDateTime now() const override;

private:
    mutable QList<QDateTime> m_readings;
    mutable int m_reads = 0;
    platform::Clock *m_previous;
};
