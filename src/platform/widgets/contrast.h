#pragma once

#include <QColor>

// How well a text colour reads on a background, as the Web Content
// Accessibility Guidelines measure it: relative luminance and the contrast
// ratio between two colours, from 1:1 (the same) to 21:1 (black on white).
namespace platform {

// The least contrast at which the program's coloured texts count as
// readable: the floor for large text, which the word and the strip's word
// are, and what the definition has on the design's own grey.
constexpr double readableContrast = 3.0;

// 0 for black to 1 for white, from the colour's sRGB components.
double relativeLuminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);

// The window grey of Qt's own light palette: the ground the program's fixed
// text colours were designed on.
QColor designedGround();

// Whether text in the colour fore, on the ground back, would read better on
// the designed grey: back gives it less than readableContrast, the grey more.
bool needsDesignedGround(const QColor &fore, const QColor &back);

} // namespace platform
