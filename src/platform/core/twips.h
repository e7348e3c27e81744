#pragma once

// Twips are the program's unit of length: 1440 to the inch, 20 to the point.
// Only the platform layer knows about pixels; the screen's measures
// (widgets/screen.h) convert with its twips per device-independent pixel.

namespace platform {

// 15 at 96 dpi.
double twipsPerPixelAt(double dpi);

// Nearest whole pixel; a half pixel rounds away from zero, as the window
// system would place it.
int toPixels(double twips, double twipsPerPixel);
int toTwips(int pixels, double twipsPerPixel);

} // namespace platform
