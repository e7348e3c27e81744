#pragma once

#include <QString>

// The four short notes of the Help menu: a question for the title and its answer.
namespace help {

struct Note
{
    QString title;
    QString text;
};

const Note &whatNote();
const Note &autoStartNote();
const Note &reducedSizeNote();
const Note &customNote();

} // namespace help
