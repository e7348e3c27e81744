#pragma once

#include "vocabulary/wordentry.h"

#include <QtGlobal>

namespace vocabulary {

// The built-in list of words, addressed by position 1 to size(). The draw maps
// onto positions, so the order is part of the program's behaviour.
class WordTable
{
public:
    static constexpr int size() { return 30; }
    static const WordEntry &at(int position);
};

// The position that a random value r in [0, 1) draws: floor(30 r) + 1, worked
// in single precision, so every r below 1 gives 1 to 30.
qint16 drawPosition(float r);

} // namespace vocabulary
