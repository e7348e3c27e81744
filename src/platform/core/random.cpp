/*
 * Draws come from whichever source is installed, at first a built-in generator whose state starts
 * at zero, so without a reseed each run repeats the same sequence. An installed source is not
 * owned here and must outlive its use.
 */
#include "random.h"

#include <chrono>

namespace platform {

namespace {

SplitMixRandom systemRandom;
RandomSource *currentRandom = &systemRandom;

} // namespace

RandomSource *setRandomSource(RandomSource *source)
{
    // The built-in generator is reported as null, which this function takes back to reinstall it.
    RandomSource *previous = currentRandom == &systemRandom ? nullptr : currentRandom;
    currentRandom = source ? source : &systemRandom;
    return previous;
}

void randomize()
{
    currentRandom->reseed();
}

float rnd()
{
    return currentRandom->next();
}

void SplitMixRandom::reseed()
{
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    seed(std::uint64_t(duration_cast<nanoseconds>(sinceEpoch % hours(24)).count()));
}

float SplitMixRandom::next()
{
    m_state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // 24 bits fill a float's mantissa exactly: the largest value is 1 - 2^-24.
    return float(z >> 40) * (1.0f / 16777216.0f);
}

} // namespace platform
