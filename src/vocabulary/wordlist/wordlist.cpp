/*
 * Turns the bytes of a word list into entries and faults in one pass over its lines. parse()
 * splits at the line feeds first and decodes line by line, so bytes that are not UTF-8 spoil their
 * own line and the rest is still read. A line is skipped, appended as an entry or noted as a
 * single fault, whichever test it meets first.
 */
#include "wordlist.h"

#include <QStringDecoder>

namespace wordlist {

namespace {

// Editors differ in what they save: a BOM first, CR LF line ends. Neither is
// part of the list.
QByteArray withoutBom(const QByteArray &text)
{
    return text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
}

QString trimmedSpaces(QString text)
{
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The first control character of the text, or an empty string.
QString firstControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return c;
    }
    return {};
}

} // namespace

QString codePoint(const QString &character)
{
    // An empty string gives U+0000; a tab gives U+0009, padded to four digits.
    return QStringLiteral("U+%1")
        .arg(uint(character.toUcs4().value(0)), 4, 16, QLatin1Char('0'))
        .toUpper();
}

WordList parse(const QByteArray &text)
{
    WordList list;
    QList<QByteArray> lines = withoutBom(text).split('\n');
    // split() gives at least one piece, so last() is valid. "a|b\n" splits in two, and the empty
    // piece after the final line feed is not counted as a line.
    if (lines.last().isEmpty())
        lines.removeLast();
    list.lines = int(lines.size());

    for (int index = 0; index < lines.size(); ++index) {
        const int number = index + 1;
        QByteArray bytes = lines.at(index);
        if (bytes.endsWith('\r'))
            bytes.chop(1);

        // Stateless makes a sequence cut off at the end of the line an error here instead of a
        // wait for more bytes.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::ConvertInitialBom
                                   | QStringConverter::Flag::Stateless);
        const QString line = decoder.decode(bytes);
        if (decoder.hasError()) {
            list.faults.append({number, QStringLiteral("not valid UTF-8: save the file as UTF-8")});
            continue;
        }
        if (trimmedSpaces(line).isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;

        const QString control = firstControlCharacter(line);
        if (!control.isEmpty()) {
            list.faults.append(
                {number,
                 QStringLiteral("a control character (%1) in the entry").arg(codePoint(control))});
            continue;
        }
        // The first bar splits the line, so "a|b|c" is the word "a" with the definition "b|c".
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0) {
            list.faults.append(
                {number, QStringLiteral("no \"|\" between the word and its definition")});
            continue;
        }
        const Entry entry {number, trimmedSpaces(line.left(bar)), trimmedSpaces(line.mid(bar + 1))};
        if (entry.word.isEmpty())
            list.faults.append({number, QStringLiteral("the word before the \"|\" is empty")});
        else if (entry.definition.isEmpty())
            list.faults.append({number, QStringLiteral("the definition after the \"|\" is empty")});
        else
            list.entries.append(entry);
    }
    return list;
}

} // namespace wordlist
