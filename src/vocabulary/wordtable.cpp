#include "wordtable.h"

#include "platform/core/random.h"

namespace vocabulary {

// WordTable::at() is generated from the word list (CMakeLists.txt).

qint16 drawPosition(float r)
{
    return qint16(platform::floorInt(float(WordTable::size()) * r) + 1);
}

} // namespace vocabulary
