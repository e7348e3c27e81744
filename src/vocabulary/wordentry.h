#pragma once

#include <QLatin1String>

namespace vocabulary {

struct WordEntry
{
    QLatin1String word;
    QLatin1String definition;
};

} // namespace vocabulary
