#include "helpnotes.h"

namespace help {

Note whatNote()
{
    return {
        QStringLiteral("What does Glossamer do?"),
        QStringLiteral("Increase your vocabulary by learning one new word a day. Keep Glossamer "
                       "on the screen for easy reference throughout the day. Try to use the new "
                       "word in daily conversation today.")};
}

Note autoStartNote()
{
    return {QStringLiteral("How do I auto-start Glossamer?"),
            QStringLiteral("Create a shortcut in your STARTUP group in the start menu. Glossamer "
                           "will start automatically every time you start Windows 95.")};
}

Note reducedSizeNote()
{
    return {
        QStringLiteral("What does the \"Reduced size\" option do?"),
        QStringLiteral("Reduces the size of the program and displays only the time and the word "
                       "for the day. Drag the program to an area of the screen where it can be "
                       "seen throughout the day.")};
}

Note customNote()
{
    // The note only names the template file; the program never opens it.
    return {
        QStringLiteral("Will you make me a custom Glossamer?"),
        QStringLiteral("Yes! Use the Windows Notepad to open the file TEMPLATE.TXT in your "
                       "Glossamer directory. Follow the instructions on the top of the template "
                       "form.")};
}

} // namespace help
