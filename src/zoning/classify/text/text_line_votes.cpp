// Votes of one or two lines. Each measure casts four votes, for text, drawing, handwriting and
// equations, from the band of its table that the measure falls into: light ink in short runs
// whose edges come often is print; heavy ink, long runs and few edges are a drawing; medium ink
// on a small or long shape leans to handwriting and equations.

#include "zoning/classify/text/text_line_votes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace vesparol::zoning {
namespace {

constexpr double kAbove = std::numeric_limits<double>::infinity();
constexpr double kLeastMeanHeight = 1e-6;
constexpr double kCloseSpread = 0.4;  // Two lines of nearly even height.

// ---- Thresholds of the tables.

constexpr double kThinInk = 0.1;
constexpr double kHeavyInk = 0.75;
constexpr double kSmallSize = 0.1;   // Square inches.
constexpr double kMediumSize = 0.2;  // Square inches.
constexpr double kMediumInkLow = 0.2;
constexpr double kMediumInkHigh = 0.4;
constexpr double kMediumInkLargeSize = 0.5;  // Square inches.
constexpr double kMediumInkBonus = 0.3;
constexpr double kMediumInkBase = 0.1;
constexpr int kSmallTextSize = 6;  // Hundredths of an inch.
constexpr double kDenseInk = 0.5;  // Above this the edge density is taken as it is.
constexpr double kTextSizeScale = 10;
constexpr double kAspectCap = 4;
constexpr double kSquareAspect = 2;
constexpr double kLongAspect = 4;
constexpr double kLongAspectSlope = 0.05;
constexpr double kLongAspectBase = 0.1;
constexpr int kLongSmallTextSize = 5;  // Hundredths of an inch; above it.
constexpr double kOneLineEdgeFactor = 1.0;
constexpr double kTwoLinesEdgeFactor = 2.0;

// ---- The tables.

constexpr LineVotes kEvenVotes{0.25, 0.25, 0.25, 0.25};
constexpr LineVotes kThinInkVotes{0.1, 0.4, 0.4, 0.1};

// A value falls into the first band whose upper limit it does not pass.
struct Band {
  double upTo;
  LineVotes votes;
};

LineVotes FromBands(std::span<const Band> bands, double value) {
  for (const Band& band : bands) {
    if (value <= band.upTo) return band.votes;
  }
  return {};
}

// Heavy ink on one line, by size (rows) and by ink over the box (columns: thin, middling, heavy).
struct HeavyInkRow {
  double sizeUpTo;
  std::array<LineVotes, 3> byBoxInk;
};
constexpr HeavyInkRow kHeavyInkOneLine[] = {
    {kSmallSize, {{{0.1, 0.4, 0.4, 0.1}, {0.55, 0.15, 0.15, 0.15}, {0.25, 0.3, 0.2, 0.2}}}},
    {kMediumSize, {{{0.1, 0.4, 0.4, 0.1}, {0.4, 0.2, 0.2, 0.2}, {0.15, 0.55, 0.15, 0.15}}}},
};
constexpr LineVotes kHeavyInkTwoLines{0.15, 0.55, 0.15, 0.15};

constexpr Band kLongestRunSmallText[] = {{5, kEvenVotes},
                                         {10, {0.2, 0.5, 0.15, 0.15}},
                                         {20, {0.15, 0.65, 0.1, 0.1}},
                                         {kAbove, {0.1, 0.8, 0.05, 0.05}}};
constexpr Band kLongestRunText[] = {{5, kEvenVotes},
                                    {10, {0.35, 0.35, 0.15, 0.15}},
                                    {20, {0.4, 0.4, 0.1, 0.1}},
                                    {kAbove, {0.45, 0.45, 0.05, 0.05}}};
constexpr Band kLongestRunWideSpread[] = {{5, kEvenVotes},
                                          {10, {0.35, 0.35, 0.15, 0.15}},
                                          {20, {0.35, 0.45, 0.1, 0.1}},
                                          {kAbove, {0.4, 0.5, 0.05, 0.05}}};

constexpr Band kMeanRun[] = {{1, kEvenVotes},
                             {2, {0.2, 0.3, 0.2, 0.3}},
                             {4, {0.15, 0.35, 0.15, 0.35}},
                             {kAbove, {0.1, 0.4, 0.1, 0.4}}};

// Edge density; on one line the band from 10 to 20 is left to the aspect.
constexpr double kOneLineAspectBandLow = 10;
constexpr double kOneLineAspectBandHigh = 20;
constexpr Band kEdgeDensity[] = {{20, kEvenVotes},
                                 {30, {0.55, 0.1, 0.15, 0.2}},
                                 {40, {0.65, 0.05, 0.05, 0.15}},
                                 {kAbove, {0.85, 0.05, 0.05, 0.05}}};
constexpr Band kEdgeDensityByAspect[] = {{20, {0.25, 0.15, 0.2, 0.2}},
                                         {30, {0.45, 0.1, 0.15, 0.2}},
                                         {40, {0.55, 0.05, 0.05, 0.15}},
                                         {kAbove, {0.75, 0.05, 0.05, 0.05}}};

LineVotes HeavyInkOneLine(const LineFeatures& features) {
  const double boxInk = features.lines.inkShare * features.boxFill;
  const int column = boxInk < kThinInk ? 0 : boxInk <= kHeavyInk ? 1 : 2;
  for (const HeavyInkRow& row : kHeavyInkOneLine) {
    if (features.size <= row.sizeUpTo) return row.byBoxInk[column];
  }
  return {};
}

LineVotes InkVotes(const LineFeatures& features, bool twoLines) {
  if (features.lines.inkShare < kThinInk) return kThinInkVotes;
  if (features.lines.inkShare <= kHeavyInk) return kEvenVotes;
  return twoLines ? kHeavyInkTwoLines : HeavyInkOneLine(features);
}

// Ink edges per unit of line length and height; small text is scaled down when it is light.
double EdgeDensity(const LineFeatures& features, double lineFactor, bool scaleBySize) {
  if (features.unit <= 0 || features.along <= 0 || features.lines.meanHeight < kLeastMeanHeight)
    return 0;
  double density = static_cast<double>(features.lines.runEnds) * features.unit /
                   (features.lines.meanHeight * lineFactor * features.along);
  if (scaleBySize) density *= features.textSize / kTextSizeScale;
  return density;
}

LineVotes OneLineEdgeVotes(const LineFeatures& features) {
  const double density =
      EdgeDensity(features, kOneLineEdgeFactor, features.lines.inkShare <= kDenseInk);
  if (density <= kOneLineAspectBandLow) return kEvenVotes;
  if (density > kOneLineAspectBandHigh) return FromBands(kEdgeDensity, density);
  const double aspect = std::min(features.aspect, kAspectCap);
  if (aspect < kSquareAspect) return kEvenVotes;
  return FromBands(kEdgeDensityByAspect, std::sqrt(aspect) * density);
}

LineVotes MediumInkVotes(const LineFeatures& features) {
  if (features.lines.inkShare < kMediumInkLow || features.lines.inkShare > kMediumInkHigh)
    return {};
  if (features.size <= kSmallSize) return {0.4, 0.1, 0.4, 0.1};
  if (features.size > kMediumInkLargeSize) return {};
  const double bonus = kMediumInkBonus - (features.size / kMediumInkLargeSize) * kMediumInkBonus;
  return {bonus + kMediumInkBase, kMediumInkBase, bonus + kMediumInkBase, kMediumInkBase};
}

LineVotes LongShapeVotes(const LineFeatures& features) {
  if (features.aspect < kLongAspect) return {};
  const double lead = kLongAspectSlope * features.aspect + kLongAspectBase;
  return {lead, kLongAspectBase, lead, kLongAspectBase};
}

}  // namespace

LineVotes OneLineVotes(const LineFeatures& features) {
  LineVotes votes = InkVotes(features, false);
  votes += FromBands(features.textSize < kSmallTextSize ? kLongestRunSmallText : kLongestRunText,
                     features.longest);
  votes += FromBands(kMeanRun, features.meanRun);
  votes += OneLineEdgeVotes(features);
  votes += MediumInkVotes(features);
  votes += LongShapeVotes(features);
  if (features.size <= kSmallSize && features.aspect >= kLongAspect &&
      features.textSize > kLongSmallTextSize) {
    votes += LongShapeVotes(features);
  }
  return votes;
}

LineVotes TwoUnevenLinesVotes(const LineFeatures& features) {
  const bool close = features.spread <= kCloseSpread;
  LineVotes votes = InkVotes(features, true);
  votes += FromBands(close ? kLongestRunText : kLongestRunWideSpread, features.longest);
  votes += FromBands(kMeanRun, features.meanRun);
  const bool scaleBySize = close && features.lines.inkShare <= kDenseInk;
  votes += FromBands(kEdgeDensity, EdgeDensity(features, kTwoLinesEdgeFactor, scaleBySize));
  return votes;
}

}  // namespace vesparol::zoning
