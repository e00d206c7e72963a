// Every test lays the rectangle on each standard print, first lengthwise and then crosswise, and
// looks at how far its sides are off, as shares of the print's.

#include "imagelib/finders/photo/core/print_sizes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// Of a print's side.
constexpr double kTolerance = 0.025;
constexpr double kCutSideTolerance = 0.05;
constexpr double kSameAspectTolerance = 0.04;

constexpr double kAspectTolerance = 0.01;  // Of a print's aspect.
constexpr double kLeastSideInches = 1e-6;
constexpr double kFullScoreSquareInches = 1.0;

struct PrintSide {
  double inches;
  // Must stay one divided by `inches`: Deviation multiplies by it instead of dividing, so a change
  // to either value needs the other changed too.
  double reciprocal;

  double Deviation(double measuredInches) const {
    return std::abs(measuredInches - inches) * reciprocal;
  }
};

struct Print {
  PrintSide longSide;
  PrintSide shortSide;
  double aspect;  // Short over long.
  double bonus;   // For an exact fit.
};

constexpr std::array<Print, 3> kPrints{{
    {{5.0, 0.2}, {3.5, 0.2857142857142857}, 0.7, 5.0},
    {{6.0, 0.16666666666666666}, {4.0, 0.25}, 0.666667, 5.0},
    // 150 x 100 mm.
    {{5.905511811023622, 0.16933333333333334}, {3.937007874015748, 0.254}, 0.666667, 4.0},
}};

struct Deviations {
  double width;
  double height;

  bool AreWithin(double tolerance) const { return width <= tolerance && height <= tolerance; }
};

// Each result keeps to the measured width and height, not to the print's long and short side, so
// callers can give the two sides different tolerances whichever way the print lies.
std::array<Deviations, 2> DeviationsEitherWay(InchSize size, const Print& print) {
  return {{{print.longSide.Deviation(size.width), print.shortSide.Deviation(size.height)},
           {print.shortSide.Deviation(size.width), print.longSide.Deviation(size.height)}}};
}

}  // namespace

InchSize ToInches(Size pixels, Resolution dpi) {
  return {Share(std::abs(pixels.width), dpi.x), Share(std::abs(pixels.height), dpi.y)};
}

bool MatchPrintSize(Size pixels, Resolution dpi, CutSides cut) {
  const InchSize size = ToInches(pixels, dpi);
  // At 300 dpi a width of 1720 pixels is 5.73 inches, 0.044 short of a 6 inch side: too far off
  // for a whole side, but accepted for a cut one.
  const double widthTolerance = cut.width ? kCutSideTolerance : kTolerance;
  const double heightTolerance = cut.height ? kCutSideTolerance : kTolerance;
  for (const Print& print : kPrints) {
    for (const Deviations off : DeviationsEitherWay(size, print)) {
      if (off.width <= widthTolerance && off.height <= heightTolerance) return true;
    }
  }
  return false;
}

bool MatchPrintSizeOrAspect(InchSize size) {
  // Keeps the division below from a zero divisor, as ToInches gives 0 for an axis without
  // resolution.
  if (size.width < kLeastSideInches || size.height < kLeastSideInches) return false;
  const double aspect = std::min(size.width, size.height) / std::max(size.width, size.height);
  for (const Print& print : kPrints) {
    // A size of 6.2 x 4.13 is about 0.033 off on both sides, yet its aspect of 0.666 lets it pass;
    // 6.2 x 4.0 has 0.645 and does not.
    const bool hasItsAspect = std::abs(aspect - print.aspect) / print.aspect < kAspectTolerance;
    for (const Deviations off : DeviationsEitherWay(size, print)) {
      if (off.AreWithin(kTolerance)) return true;
      // Only a width that is off gets the second chance.
      if (off.width > kTolerance && hasItsAspect && off.AreWithin(kSameAspectTolerance)) {
        return true;
      }
    }
  }
  return false;
}

PrintScore ScorePrintSize(InchSize size, double edgeEvidence) {
  bool isPrintSize = false;
  double bonus = 0;
  for (const Print& print : kPrints) {
    for (const Deviations off : DeviationsEitherWay(size, print)) {
      // Without this skip, two sides beyond the tolerance would give two negative factors, whose
      // product is a positive bonus.
      if (!off.AreWithin(kTolerance)) continue;
      isPrintSize = true;
      // The best fit counts, not the sum, since one size can match both 6 x 4 and 150 x 100 mm. At
      // 6.06 x 4 the width is off by 0.01, which leaves 0.6 of the bonus of 5, so 3.
      bonus = std::max(
          bonus, print.bonus * (1.0 - off.width / kTolerance) * (1.0 - off.height / kTolerance));
    }
  }
  const double score = edgeEvidence + bonus;
  const bool isSmall = size.width * size.height < kFullScoreSquareInches;
  // The factor reaches 1 at one square inch, so the score does not jump there.
  return {.score = isSmall ? score * size.width * size.height : score, .isPrintSize = isPrintSize};
}

}  // namespace vesparol::imagelib
