#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

double twipsPerPixel()
{
    // Qt's logical dpi stays at 96 on a scaled screen (the scale goes into the
    // device pixel ratio), so a layout in twips keeps its proportions at any scale.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

int toTwips(int pixels)
{
    return static_cast<int>(std::lround(pixels * twipsPerPixel()));
}

} // namespace platform
