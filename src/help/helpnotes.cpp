/*
 * Supplies the help texts, each a question paired with its answer. Every function builds its note
 * on the first call and returns a reference to that same object afterwards, so callers can keep
 * the reference while the program runs and need not free anything.
 */
#include "helpnotes.h"

#include "help/installedfiles.h"

namespace help {

const Note &whatNote()
{
    static const Note note {
        QStringLiteral("What does Glossamer do?"),
        QStringLiteral("Increase your vocabulary by learning one new word a day. Keep Glossamer "
                       "on the screen for easy reference throughout the day. Try to use the new "
                       "word in daily conversation today.")};
    return note;
}

// The installed path replaces %1 once, when the note is built, and is decoded as UTF-8 so that
// non-ASCII characters survive.
const Note &autoStartNote()
{
    static const Note note {
        QStringLiteral("How do I auto-start Glossamer?"),
        QStringLiteral("Add Glossamer to the startup applications of your desktop, or copy the "
                       "file %1 into the folder ~/.config/autostart. Glossamer will start "
                       "automatically every time you log in.")
            .arg(QString::fromUtf8(installed::desktopEntry))};
    return note;
}

const Note &reducedSizeNote()
{
    static const Note note {
        QStringLiteral("What does the \"Reduced size\" option do?"),
        QStringLiteral("Reduces the size of the program and displays only the time and the word "
                       "for the day. Drag the program to an area of the screen where it can be "
                       "seen throughout the day.")};
    return note;
}

// As in autoStartNote, %1 is filled on the first call; here it is a folder, and the file name
// stands in the text.
const Note &customNote()
{
    // The note only names the template file; the program never opens it.
    static const Note note {
        QStringLiteral("Will you make me a custom Glossamer?"),
        QStringLiteral("Yes! Use a text editor to open the file TEMPLATE.TXT in the folder %1. "
                       "Follow the instructions on the top of the template form.")
            .arg(QString::fromUtf8(installed::templateFolder))};
    return note;
}

} // namespace help
