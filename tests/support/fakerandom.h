#pragma once

#include "platform/core/random.h"

#include <QList>

// A generator that gives the values it is given, in turn; the last one
// repeats. Counts reseeds. Installed for its lifetime.
class FakeRandom : public platform::RandomSource
{
public:
    explicit FakeRandom(const QList<float> &values = {0.0f});
    ~FakeRandom() override;

    void setValues(const QList<float> &values) { m_values = values; }
    int reseedCount() const { return m_reseeds; }
    // Reseeds and draws, in the order they happened: 'S' for a reseed, 'N' for a draw.
    QString log() const { return m_log; }

    void reseed() override;
    float next() override;

private:
    QList<float> m_values;
    int m_reseeds = 0;
    QString m_log;
    platform::RandomSource *m_previous;
};
