#pragma once

#include <QString>
#include <memory>

namespace platform {
class Label;
}

// The main window's word and definition labels, and the strip's word, sized
// and set in the fonts the main window gives them, so that a text can be
// measured as they will draw it before it is built into the program.
namespace wordlist {

std::unique_ptr<platform::Label> newWordLabel();
std::unique_ptr<platform::Label> newDefinitionLabel();
std::unique_ptr<platform::Label> newStripWordLabel();

// How a text lies in a label that wraps it at its width: the room it takes
// and the number of lines.
struct TextFit
{
    int width = 0;
    int height = 0;
    int lines = 0;
    int roomWidth = 0;
    int roomHeight = 0;

    bool fits() const { return width <= roomWidth && height <= roomHeight; }
};

TextFit measure(const platform::Label &label, const QString &text);

// The first character of the text that the label's own font has no glyph
// for (another font would stand in, at other sizes), or an empty string.
QString missingGlyph(const platform::Label &label, const QString &text);

} // namespace wordlist
