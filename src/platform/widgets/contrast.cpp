/*
 * Measures the contrast of two colours and decides whether text reads better on a fixed light
 * grey.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double linear(double component)
{
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour goes on top, so argument order does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor designedGround()
{
    return QColor(239, 239, 239);
}

bool needsDesignedGround(const QColor &fore, const QColor &back)
{
    const double onBack = contrastRatio(fore, back);
    // White reads about 1.15:1 on the grey, so on a ground giving it 2:1 it stays.
    return onBack < readableContrast && contrastRatio(fore, designedGround()) > onBack;
}

} // namespace platform
