/*
 * Pairs a word with its definition, both empty until set.
 */
#pragma once

#include <QString>

namespace vocabulary {

struct WordEntry
{
    QString word;
    QString definition;
};

} // namespace vocabulary
