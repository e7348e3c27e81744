/*
 * Logs draws and reseeds in one string while it replaces the platform's random source.
 */
#include "fakerandom.h"

FakeRandom::FakeRandom(const QList<float> &values)
    : m_values(values)
    , m_previous(platform::setRandomSource(this))
{ }

FakeRandom::~FakeRandom()
{
    platform::setRandomSource(m_previous);
}

void FakeRandom::reseed()
{
    // The values go on from where they stood.
    ++m_reseeds;
    m_log += QLatin1Char('S');
}

float FakeRandom::next()
{
    m_log += QLatin1Char('N');
    return m_values.size() > 1 ? m_values.takeFirst() : m_values.constFirst();
}
