// Straight lines through the edges of a shape. An edge profile holds, for each row or column, the
// position of the shape's first or last pixel on it, kNone where it has none. Cleaning drops what
// cannot belong to one straight edge: jumps, steep ramps, all but the longest unbroken stretch,
// and the shorter side of a bend. The fit then drops points outside a 1.96-sigma band until it is
// stable.

#pragma once

#include <span>

namespace vesparol::zoning {

// Rejects points in place and returns how many remain. A profile with too few points, or too
// short a span, is left as it is and the count of its points returned; one whose longest clean
// stretch is too short is left as it is and 0 returned. `unit` is one inch in pixels.
int CleanEdgeProfile(std::span<int> profile, int unit);

struct EdgeLineFit {
  double slope = 0;      // Change of position per index.
  double intercept = 0;  // Position at index 0.
  int used = 0;          // Points in the final fit.
  double variance = 0;   // Of its residuals, at least 0.5 / 1.96².
};

// Cleans the profile, then fits. Points rejected on the way are kNone afterwards.
EdgeLineFit FitEdgeLine(std::span<int> profile, int unit);

}  // namespace vesparol::zoning
