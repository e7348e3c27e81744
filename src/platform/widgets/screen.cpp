#include "screen.h"

#include "platform/core/twips.h"
#include "platform/placement/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

double twipsPerPixel()
{
    // Qt's logical dpi stays at 96 on a scaled screen (the scale goes into the
    // device pixel ratio), so a layout in twips keeps its proportions at any scale.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsPerPixelAt(screen ? screen->logicalDotsPerInchY() : 96.0);
}

int toPixels(double twips)
{
    return platform::toPixels(twips, twipsPerPixel());
}

int toTwips(int pixels)
{
    return platform::toTwips(pixels, twipsPerPixel());
}

int screenWidth()
{
    return toTwips(WindowPlacement::screen().width());
}

int screenHeight()
{
    return toTwips(WindowPlacement::screen().height());
}

} // namespace platform
