#pragma once

// The screen the program's windows are laid out on, in twips: the primary
// monitor, whose logical dpi converts twips to pixels.

namespace platform {

double twipsPerPixel();
int toPixels(double twips);
int toTwips(int pixels);

// The whole screen.
int screenWidth();
int screenHeight();

} // namespace platform
