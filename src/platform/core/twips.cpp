/*
 * Converts lengths with rounding, so 100 twips at 15 per pixel become 7 pixels and return as 105.
 */
#include "twips.h"

#include <cmath>

namespace platform {

double twipsPerPixelAt(double dpi)
{
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int toPixels(double twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

int toTwips(int pixels, double twipsPerPixel)
{
    return static_cast<int>(std::lround(pixels * twipsPerPixel));
}

} // namespace platform
