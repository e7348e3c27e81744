#pragma once

// Twips are the program's unit of length: 1440 to the inch, 20 to the point.
// Only this layer knows about pixels; it converts with the screen's twips per
// device-independent pixel (15 at 96 dpi).

namespace platform {

double twipsPerPixel();

// Nearest whole pixel; a half pixel rounds away from zero, as the window
// system would place it.
int toPixels(double twips);
int toTwips(int pixels);

} // namespace platform
