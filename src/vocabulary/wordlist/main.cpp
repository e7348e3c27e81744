// Builds the word table into the program from a word list (TEMPLATE.TXT's
// form), after checking that every entry can be shown as the main window
// shows it. Faults are printed as FILE:LINE: message, as compilers print
// theirs, and end the build.
//
//   glossamer-wordtable WORDS OUTPUT [STALE...]
//
// On a fault, OUTPUT and every STALE file (the program built from an earlier
// list) are removed, so no program with the wrong words is left behind.

#include "labelfit.h"
#include "platform/widgets/label.h"
#include "wordlist.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>

namespace {

// WordTable::size(), which the tool cannot link to: it builds that table.
constexpr int tableSize = 30;
const QString labelFace = QStringLiteral("Liberation Sans");

// A C++ string literal of the text: ASCII as it is, the rest by code point,
// so the generated source does not depend on the compiler's input charset.
QString literal(const QString &text)
{
    QString out = QStringLiteral("QStringLiteral(\"");
    for (const char32_t c : text.toUcs4()) {
        if (c == U'"' || c == U'\\')
            out += QLatin1Char('\\') + QChar(c);
        else if (c >= 0x20 && c < 0x7f)
            out += QChar(c);
        else
            out += QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
    }
    return out + QStringLiteral("\")");
}

QByteArray tableSource(const QList<wordlist::Entry> &entries, const QString &listName)
{
    QString source;
    QTextStream out(&source);
    out << "// Generated from " << listName
        << " by glossamer-wordtable; edit the list, not this file.\n"
        << "#include \"vocabulary/wordtable.h\"\n\n#include <array>\n\n"
        << "namespace vocabulary {\n\n"
        << "const WordEntry &WordTable::at(int position)\n{\n"
        << "    static const std::array<WordEntry, WordTable::size()> entries {{\n";
    for (const wordlist::Entry &entry : entries)
        out << "        {" << literal(entry.word) << ", " << literal(entry.definition) << "},\n";
    out << "    }};\n"
        << "    Q_ASSERT(position >= 1 && position <= size());\n"
        << "    return entries[std::size_t(position - 1)];\n"
        << "}\n\n} // namespace vocabulary\n";
    return source.toUtf8();
}

// Why a text does not fit: too wide for the label (a word cannot be broken),
// or too many lines for its height.
QString misfit(const wordlist::TextFit &fit)
{
    if (fit.width > fit.roomWidth)
        return QStringLiteral("it is %1 pixels wide, the label %2")
            .arg(fit.width)
            .arg(fit.roomWidth);
    return QStringLiteral("it takes %1 lines, %2 pixels high, the label %3")
        .arg(fit.lines)
        .arg(fit.height)
        .arg(fit.roomHeight);
}

// The faults of entries the main window could not show as it is laid out.
QList<wordlist::Fault> faultsOfShowing(const QList<wordlist::Entry> &entries)
{
    const auto wordLabel = wordlist::newWordLabel();
    const auto definitionLabel = wordlist::newDefinitionLabel();
    const auto stripWordLabel = wordlist::newStripWordLabel();
    QList<wordlist::Fault> faults;
    for (const wordlist::Entry &entry : entries) {
        const QString wordGlyph = wordlist::missingGlyph(*wordLabel, entry.word);
        const QString definitionGlyph = wordlist::missingGlyph(*definitionLabel, entry.definition);
        if (!wordGlyph.isEmpty() || !definitionGlyph.isEmpty()) {
            const QString glyph = wordGlyph.isEmpty() ? definitionGlyph : wordGlyph;
            faults.append({entry.line,
                           QStringLiteral("the labels' font (%1) cannot draw \"%2\" (%3)")
                               .arg(labelFace, glyph, wordlist::codePoint(glyph))});
            continue;
        }
        // The strip's word is the smaller of the two: a word it cannot show
        // whole would stay cut in the layout kept in view all day.
        const wordlist::TextFit word = wordlist::measure(*wordLabel, entry.word);
        const wordlist::TextFit stripWord = wordlist::measure(*stripWordLabel, entry.word);
        if (!word.fits() || word.lines > 1)
            faults.append({entry.line,
                           QStringLiteral("the word \"%1\" does not fit on one line of "
                                          "the word label: %2")
                               .arg(entry.word, misfit(word))});
        else if (!stripWord.fits() || stripWord.lines > 1)
            faults.append({entry.line,
                           QStringLiteral("the word \"%1\" does not fit on one line of "
                                          "the reduced size's word label: %2")
                               .arg(entry.word, misfit(stripWord))});
        const wordlist::TextFit definition = wordlist::measure(*definitionLabel, entry.definition);
        if (!definition.fits())
            faults.append({entry.line,
                           QStringLiteral("the definition does not fit in the "
                                          "definition label: %1")
                               .arg(misfit(definition))});
    }
    return faults;
}

QList<wordlist::Fault> faultsOfCount(const wordlist::WordList &list)
{
    if (list.entries.size() > tableSize)
        return {{list.entries.at(tableSize).line,
                 QStringLiteral("entry %1: the list holds exactly %2 entries")
                     .arg(tableSize + 1)
                     .arg(tableSize)}};
    if (list.entries.size() < tableSize)
        return {{qMax(list.lines, 1),
                 QStringLiteral("%1 entries: the list needs exactly %2")
                     .arg(list.entries.size())
                     .arg(tableSize)}};
    return {};
}

void removeAll(const QStringList &paths)
{
    for (const QString &path : paths)
        QFile::remove(path);
}

// The tool speaks through its own faults; Qt's notes about the environment
// (no runtime folder and the like) would only crowd the build's output.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    // Measured as the labels draw on a screen of 96 dpi, the design's, with no display needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (arguments.size() < 2) {
        err << "usage: glossamer-wordtable WORDS OUTPUT [STALE...]\n";
        return 2;
    }
    const QString listPath = arguments.takeFirst();
    const QString outputPath = arguments.takeFirst();

    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly)) {
        err << listPath << ": " << file.errorString() << '\n';
        removeAll(arguments << outputPath);
        return 1;
    }
    // Measuring in a stand-in face would say nothing of how the program draws.
    const auto probe = wordlist::newWordLabel();
    if (QFontInfo(probe->font()).family() != labelFace) {
        err << listPath << ": the labels' font " << labelFace
            << " is not installed (Debian: fonts-liberation2); the words cannot be measured\n";
        removeAll(arguments << outputPath);
        return 1;
    }

    const wordlist::WordList list = wordlist::parse(file.readAll());
    // Every fault at once, in the order of the lines; the count only where
    // every line could be read, or it would count the faulty ones out.
    QList<wordlist::Fault> faults = list.faults + faultsOfShowing(list.entries);
    if (list.faults.isEmpty())
        faults += faultsOfCount(list);
    std::stable_sort(
        faults.begin(), faults.end(),
        [](const wordlist::Fault &a, const wordlist::Fault &b) { return a.line < b.line; });
    if (!faults.isEmpty()) {
        for (const wordlist::Fault &fault : faults)
            err << listPath << ':' << fault.line << ": " << fault.message << '\n';
        removeAll(arguments << outputPath);
        return 1;
    }

    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly)
        || output.write(tableSource(list.entries, QFileInfo(listPath).fileName())) < 0
        || !output.commit()) {
        err << outputPath << ": " << output.errorString() << '\n';
        return 1;
    }
    return 0;
}
