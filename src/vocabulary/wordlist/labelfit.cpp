/*
 * Builds unshown labels with fixed bounds and fonts, and measures texts against them. The caller
 * owns each label and passes it to the glyph check and the measuring along with a text. The glyph
 * check belongs first, because a character drawn from a substitute font would distort the measured
 * size.
 */
#include "labelfit.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"

#include <QRawFont>

namespace wordlist {

namespace {

const QString sansSerif = QStringLiteral("MS Sans Serif");

} // namespace

std::unique_ptr<platform::Label> newWordLabel()
{
    auto label = std::make_unique<platform::Label>(nullptr);
    platform::setBounds(label.get(), 120, 240, 4815, 495);
    platform::setFont(label.get(), sansSerif, 18, true);
    return label;
}

std::unique_ptr<platform::Label> newDefinitionLabel()
{
    auto label = std::make_unique<platform::Label>(nullptr);
    platform::setBounds(label.get(), 120, 960, 5295, 1095);
    platform::setFont(label.get(), sansSerif, 13.5, false, true);
    return label;
}

std::unique_ptr<platform::Label> newStripWordLabel()
{
    auto label = std::make_unique<platform::Label>(nullptr);
    platform::setBounds(label.get(), 2000, 40, 1800, 350);
    platform::setFont(label.get(), sansSerif, 14, true);
    return label;
}

TextFit measure(const platform::Label &label, const QString &text)
{
    // The layout the label draws with: its alignment, wrapped at words, in the
    // room inside its margins.
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | Qt::TextWordWrap;
    const QFontMetrics metrics = label.fontMetrics();
    // The height of 1 << 20 leaves the text free to run past the label's own height, so that
    // fits() can notice it. A word wider than the room is not broken and shows up as excess width.
    const QRect taken
        = metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 1 << 20)), flags, text);
    const int lineHeight = metrics
                               .boundingRect(QRect(room.topLeft(), QSize(room.width(), 1 << 20)),
                                             flags, QStringLiteral("x"))
                               .height();
    // Half a line is added to round to the nearest count: 59 pixels at 20 a line give (59 + 10) /
    // 20 = 3.
    return {taken.width(), taken.height(), (taken.height() + lineHeight / 2) / lineHeight,
            room.width(), room.height()};
}

QString missingGlyph(const platform::Label &label, const QString &text)
{
    // A raw font is one physical font without the fallbacks a QFont draws on, so a missing glyph
    // shows.
    const QRawFont font = QRawFont::fromFont(label.font());
    // Walks code points, so a character stored as a surrogate pair is tested whole.
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isSpace(c) && !font.supportsCharacter(c))
            return QString::fromUcs4(&c, 1);
    }
    return {};
}

} // namespace wordlist
