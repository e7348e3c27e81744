#pragma once

#include <QString>

// The four short notes of the Help menu: a question for the title and its answer.
namespace help {

struct Note
{
    QString title;
    QString text;
};

Note whatNote();
Note autoStartNote();
Note reducedSizeNote();
Note customNote();

} // namespace help
