#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A word list as a user writes it: lines of "word|definition", with lines
// starting with "#" for instructions. Read at build time only; the program
// carries the list compiled in.
namespace wordlist {

struct Entry
{
    int line = 0;
    QString word;
    QString definition;
};

// A fault in the list, at a line (1 for the first) of the file.
struct Fault
{
    int line = 0;
    QString message;
};

struct WordList
{
    QList<Entry> entries;
    QList<Fault> faults;
    int lines = 0;
};

// Splits the text into entries, and notes each line that cannot be one:
// no "|", an empty word or definition, a control character, bytes that are
// not UTF-8. The number of entries is left to the caller.
WordList parse(const QByteArray &text);

// A character as "U+XXXX", the way a user can look it up.
QString codePoint(const QString &character);

} // namespace wordlist
