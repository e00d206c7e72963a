// Three looks of junk that a region shows by itself. A speck is tiny and holds little ink. A
// scratch born as text is one thin stroke in short runs, far thinner than the line it would
// have to be. A cut-out of background holds hardly a pixel off its own gray level inside its
// margins; ink close to other regions is taken to belong with them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_sets.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/classify/geometry/geometry_rules.h"
#include "zoning/classify/geometry/region_measures.h"

namespace vesparol::zoning {
namespace {

// clang-format off
//                                   JUNK TEXT PHOT DRAW HAND CART TABL GRAP BUSI BACK EQUA
constexpr ClassRow kTinySpeck       {0.5, 0.1, 0,   0.1, 0.1, 0,   0,   0.1, 0,   0,   0.1};
constexpr ClassRow kThinTextMark    {0.5, 0.1, 0,   0.1, 0.1, 0,   0,   0.1, 0,   0,   0.1};
constexpr ClassRow kNoOffLevelInk   {0.5, 0.1, 0,   0.1, 0.1, 0,   0,   0.1, 0,   0,   0.1};
// clang-format on

// Cut-outs of background with less weighted off-level ink than these fractions of a speck gain
// this much more JUNK, each step on top of the one before; and this much per whole square inch.
struct JunkStep {
  int speckDivisor;
  double junk;
};
constexpr std::array<JunkStep, 3> kNoInkSteps{{{2, 0.5}, {4, 1.0}, {8, 2.0}}};
constexpr double kNoInkJunkPerSquareInch = 0.1;

constexpr double kSpeckMaxInkShare = 0.15;  // Of a thin text-born mark.
constexpr double kMaxLineExtentRatio = 0.05;
constexpr double kMaxLineExtentRatioOnBorder = 0.2;
constexpr double kMaxOffLevelShare = 0.1;
constexpr double kMaxWeightedOffLevelShare = 0.025;
constexpr double kNeighbourSearchShare = 0.7;
constexpr int kOffLevelWeightDivisor = 128;

struct OffLevelInk {
  std::int64_t count = 0;
  int weighted = 0;  // By how far each pixel lies off the band.
};

OffLevelInk MeasureOffLevelInk(std::span<const int> histogram, Range band) {
  std::int64_t count = 0;
  std::int64_t distanceSum = 0;
  for (int value = 0; value < std::ssize(histogram); ++value) {
    const std::int64_t pixels = histogram[value];
    if (value < band.start) {
      count += pixels;
      distanceSum += pixels * (band.start - value);
    } else if (value >= band.end) {
      count += pixels;
      distanceSum += pixels * (value + 1 - band.end);
    }
  }
  return {count, RoundHalfAway(static_cast<double>(distanceSum) / kOffLevelWeightDivisor)};
}

int BoxGap(const Box& a, const Box& b) {
  if (BoxesOverlap(a, b)) return 0;
  const int across = std::max({0, a.x0 - b.x1, b.x0 - a.x1});
  const int down = std::max({0, a.y0 - b.y1, b.y0 - a.y1});
  return across + down;
}

// Some region other than a background lies within half the inner box's sides.
bool HasCloseNeighbour(const ZoningState& state, int i, int innerWidth, int innerHeight) {
  const Box& box = state.m_regions[i].m_box;
  const int reach = (innerWidth + 1 + innerHeight) / 2;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& other = state.m_regions[j];
    if (j == i || other.m_isBackgroundLevel) continue;
    if (BoxGap(box, other.m_box) <= reach) return true;
  }
  return false;
}

// The region's box less its margins, where off-level ink counts.
struct InnerBox {
  int width = 0;
  int height = 0;
  std::int64_t area = 1;  // Never less than one pixel.
};

InnerBox InnerBoxOf(const RegionRecord& region, int margin) {
  InnerBox inner;
  inner.width = std::max(0, region.m_box.Width() - 2 * margin);
  inner.height = std::max(0, region.m_box.Height() - 2 * margin);
  inner.area = std::max<std::int64_t>(1, std::int64_t{inner.width} * inner.height);
  return inner;
}

void AddNoOffLevelInk(const GeometryPass& pass, RegionWork& work, const RegionRecord& region,
                      int weightedInk) {
  const int speck = pass.lengths.speckArea;
  work.increments.Add(kNoOffLevelInk);
  for (const JunkStep& step : kNoInkSteps) {
    if (weightedInk <= speck / step.speckDivisor) work.increments.AddJunk(step.junk);
  }
  const std::int64_t squareInches = region.m_area / RoundHalfAway(pass.SquareUnit());
  work.increments.AddJunk(kNoInkJunkPerSquareInch * static_cast<double>(squareInches));
}

}  // namespace

// Tiny, and holding about a speck of ink.
void ScoreTinySpeck(GeometryPass& pass, RegionWork& work) {
  const RegionRecord& region = pass.Region(work.i);
  const int tiny = pass.lengths.tinySide;
  if (region.m_box.Width() > tiny || region.m_box.Height() > tiny) return;
  const int ink =
      RoundHalfAway(static_cast<double>(region.m_area) * AlongSkew(pass, work).inkShare);
  if (ink <= pass.lengths.speckArea) work.increments.Add(kTinySpeck);
}

// A text-born piece with little ink in short runs, and lines far thinner than it is tall.
void ScoreThinTextMark(GeometryPass& pass, RegionWork& work) {
  const RegionRecord& region = pass.Region(work.i);
  if (!region.m_fromText || region.m_partCount != 0) return;
  const AlongSkewMeasures& along = AlongSkew(pass, work);
  const int across =
      LinesAlongRows(region.m_orientation) ? region.m_box.Height() : region.m_box.Width();
  const double ratio = across == 0 ? 1.0 : static_cast<double>(along.largestExtent) / across;
  if (along.inkShare > kSpeckMaxInkShare || along.meanRun >= pass.lengths.shortRun ||
      along.longestRun > pass.lengths.longRun) {
    return;
  }
  const int border = region.m_borderTouchCount;
  if ((border == 0 && ratio <= kMaxLineExtentRatio) ||
      (border >= 1 && ratio <= kMaxLineExtentRatioOnBorder)) {
    work.increments.Add(kThinTextMark);
  }
}

// A cut-out of its own level: hardly a pixel off the band inside its margins. Ink next to other
// regions is taken to belong with them, and so counts as more than a speck.
ZoningStatus ScoreNoOffLevelInk(GeometryPass& pass, RegionWork& work) {
  ZoningState& state = pass.state;
  if (!state.IsGrayOrColour()) return ZS_OK;
  state.m_status = BuildMissingHistograms(state, work.i);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  const RegionRecord& region = pass.Region(work.i);
  OffLevelInk ink = MeasureOffLevelInk(GrayHistogram(region), OwnLevelBand(state, region.m_level));
  const InnerBox inner = InnerBoxOf(region, pass.lengths.innerMargin);
  const double share = static_cast<double>(ink.count) / static_cast<double>(inner.area);
  const double weightedShare = ink.weighted / static_cast<double>(inner.area);
  const int speck = pass.lengths.speckArea;
  if (inner.area >= speck && share >= kMaxOffLevelShare &&
      weightedShare >= kMaxWeightedOffLevelShare) {
    return ZS_OK;
  }
  if ((ink.weighted > 0 || static_cast<double>(ink.count) >= speck / 2.0 ||
       share >= kNeighbourSearchShare) &&
      HasCloseNeighbour(state, work.i, inner.width, inner.height)) {
    ink.weighted = speck + 1;
  }
  if (ink.weighted > speck) return ZS_OK;
  AddNoOffLevelInk(pass, work, region, ink.weighted);
  return ZS_OK;
}

}  // namespace vesparol::zoning
