// The previews that `make demo` analyses, drawn at 75 dpi with the levels of an image file, gamma
// and all, so that they look as a scanner's preview would.

#pragma once

#include <array>

#include "services/rgb_image.h"

namespace demo {

inline constexpr int kDpi = 75;

// Three prints of hills at dusk, dropped a little askew on the glass under a light lid.
vesparol::RgbImage DrawPrints();

// A letter with a heading, a picture and two columns of print, laid on the glass a little askew.
vesparol::RgbImage DrawPage();

// A strip of colour negatives on the dark holder of the transparency adapter.
vesparol::RgbImage DrawFilm();

using Colour = std::array<double, 3>;

// What a picture of hills shows: a sky and ridges of hills that grow darker as they come nearer.
struct Hills {
  double phase;  // Shapes the ridges, so that pictures differ.
  Colour sky;
  Colour hills;
};

// The picture at (u, v), which run from 0 to 1 across and down; levels may leave 0 to 255.
Colour HillsAt(const Hills& hills, double u, double v);

}  // namespace demo
