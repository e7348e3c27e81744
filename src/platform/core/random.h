#pragma once

#include <QtGlobal>
#include <cmath>
#include <cstdint>

namespace platform {

// A pseudo-random generator of single-precision values, uniform in [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // Starts a new sequence from the time of day.
    virtual void reseed() = 0;
    virtual float next() = 0;
};

// Installs a generator (nullptr: the system generator again) and returns the one it replaces.
RandomSource *setRandomSource(RandomSource *source);

void randomize();
float rnd();

// The largest whole number not above x, held as a signed 16-bit integer.
inline qint16 floorInt(float x)
{
    return static_cast<qint16>(std::floor(x));
}

// The generator behind rnd(): a SplitMix64 sequence seeded with the time of
// day in nanoseconds, so two reseeds a moment apart give different draws.
class SplitMixRandom : public RandomSource
{
public:
    void reseed() override;
    float next() override;
    void seed(std::uint64_t state) { m_state = state; }

private:
    std::uint64_t m_state = 0;
};

} // namespace platform
