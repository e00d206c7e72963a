// Junk has a look of its own. A speck is tiny and holds little ink; a scratch born as text is one
// thin stroke without lines; a cut-out of background holds no pixel off its own gray level; a
// strip along the page's edge, or along the edge of a tinted area, is thin or small and lies
// close to that edge with most of its pixels; text rims around a background hug its boundary.
//
// Each rule that recognises one of these adds a row of class increments. The rows raise JUNK and
// give some classes a small share, so that the evidence never says JUNK alone. A region's
// increments are normalised once and added to its scores.

#include "zoning/classify/geometry_scoring.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_sets.h"
#include "zoning/classify/aligned_marks.h"
#include "zoning/classify/background_band.h"
#include "zoning/classify/edge_windows.h"
#include "zoning/classify/region_measures.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// ---- Increments, in class order.

using ClassRow = std::array<double, kClassCount>;

// clang-format off
//                                        JUNK TEXT PHOT DRAW HAND CART TABL GRAP BUSI BACK EQUA
constexpr ClassRow kTinySpeck            {0.5, 0.1, 0,   0.1, 0.1, 0,   0,   0.1, 0,   0,   0.1};
constexpr ClassRow kThinTextMark         {0.5, 0.1, 0,   0.1, 0.1, 0,   0,   0.1, 0,   0,   0.1};
constexpr ClassRow kNoOffLevelInk        {0.5, 0.1, 0,   0.1, 0.1, 0,   0,   0.1, 0,   0,   0.1};
constexpr ClassRow kThinFarFromEdge      {1.0, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kThinPartlyNearEdge   {1.3, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kMostlyNearEdge       {1.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0,   0.2};
constexpr ClassRow kThinMostlyNearEdge   {1.5, 0.2, 0,   0.2, 0.2, 0,   0,   0.2, 0,   0,   0.2};
constexpr ClassRow kSmallFarFromEdge     {0.6, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kSmallThinFarFromEdge {1.6, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kOnEdge               {1.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0,   0.1};
constexpr ClassRow kThinOnEdge           {2.5, 0.1, 0,   0.1, 0.1, 0,   0,   0.1, 0,   0,   0.1};
constexpr ClassRow kSmallOnEdge          {1.6, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kSmallThinOnEdge      {2.6, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kTextRim              {1.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0,   0.2};
constexpr ClassRow kLooseSpeck           {1.6, 0.1, 0.2, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0,   0.1};
constexpr ClassRow kOnParentSide         {1.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0,   0.1};
constexpr ClassRow kAlongParentSide      {1.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0,   0.2};
// clang-format on

// Cut-outs of background with less weighted off-level ink than these fractions of a speck gain
// this much more JUNK, each step on top of the one before; and this much per whole square inch.
struct JunkStep {
  int speckDivisor;
  double junk;
};
constexpr std::array<JunkStep, 3> kNoInkSteps{{{2, 0.5}, {4, 1.0}, {8, 2.0}}};
constexpr double kNoInkJunkPerSquareInch = 0.1;

// ---- Lengths, in units of 1/75 inch where the fraction says so.

constexpr double kTinySideSeventyFifths = 4;
constexpr double kSpeckAreaSquareSeventyFifths = 8;
constexpr double kShortRunSeventyFifths = 5;
constexpr double kLongRunSeventyFifths = 10;
constexpr double kInnerMarginInches = 0.03;
constexpr double kNearSeventyFifths = 2;
constexpr double kSeventyFifths = 75;
constexpr double kSquareSeventyFifths = 5625;

struct Lengths {
  int unit = 1;
  int tinySide = 1;
  int speckArea = 0;
  double shortRun = 0;
  int longRun = 1;
  int innerMargin = 1;
  int near = 1;
  int edgeLimit = 3;
};

Lengths LengthsOf(const ZoningState& state) {
  const int u = std::max(1, state.Unit());
  const int d = state.m_dilationSteps;
  Lengths lengths;
  lengths.unit = u;
  lengths.tinySide = std::max(1, RoundHalfAway(u * kTinySideSeventyFifths / kSeventyFifths));
  if (d > 0) lengths.tinySide += 2 * d;
  lengths.speckArea =
      std::max(0, RoundHalfAway(u * kSpeckAreaSquareSeventyFifths / kSquareSeventyFifths * u));
  lengths.shortRun = std::max(0.0, u * kShortRunSeventyFifths / kSeventyFifths);
  lengths.longRun = std::max(1, RoundHalfAway(u * kLongRunSeventyFifths / kSeventyFifths));
  lengths.innerMargin = std::max(1, RoundHalfAway(state.Unit() * kInnerMarginInches)) + d;
  lengths.near = std::max(1, RoundHalfAway(u * kNearSeventyFifths / kSeventyFifths));
  lengths.edgeLimit = 2 * lengths.near + 1;
  return lengths;
}

// ---- Thresholds.

constexpr double kSpeckMaxInkShare = 0.15;  // Of a thin text-born mark.
constexpr double kMaxLineExtentRatio = 0.05;
constexpr double kMaxLineExtentRatioOnBorder = 0.2;
constexpr double kMaxOffLevelShare = 0.1;
constexpr double kMaxWeightedOffLevelShare = 0.025;
constexpr double kNeighbourSearchShare = 0.7;
constexpr int kOffLevelWeightDivisor = 128;
constexpr double kMaxThinness = 0.1;
constexpr double kSmallSquareInches = 200.0 / 5625;
constexpr double kCompactSquareInches = 400.0 / 5625;
constexpr double kDefaultThinness = 0.25;
constexpr double kFarNearShare = 0.4;
constexpr double kMostlyNearShare = 0.5;
constexpr int kOccupancyReach = 3;  // Edge limits.
constexpr double kMaxOffNeighbourShare = 0.2;
constexpr double kMaxNeighbourOverlapShare = 0.9;
constexpr double kFarPenalty = 0.025;
constexpr double kLargeSquareInches = 1.0;
constexpr double kRimJunkLimit = 0.999999;
constexpr double kRimFoundShare = 0.75;
constexpr double kRimNearShare = 0.4;
constexpr double kLeastEdgeLimit = 1e-6;
constexpr double kLeastFactor = 1e-6;
constexpr double kNearShareWeight = 4;

constexpr int kGrayValues = 256;
constexpr int kMostLevels = 8;

// ---- The pass and one region's work.

struct Increments {
  ClassRow byClass{};
  bool decided = false;

  void Add(const ClassRow& row) {
    for (int k = 0; k < kClassCount; ++k) byClass[k] += row[k];
    decided = true;
  }
  double Junk() const { return byClass[static_cast<int>(RegionClass::JUNK)]; }
  void AddJunk(double value) { byClass[static_cast<int>(RegionClass::JUNK)] += value; }
};

struct RegionWork {
  int i = 0;
  Increments increments;
  std::optional<AlongSkewMeasures> along;
  bool loose = false;
};

struct Pass {
  ZoningState& state;
  Lengths lengths;

  RegionRecord& Region(int i) { return state.m_regions[i]; }
  double SquareUnit() const { return static_cast<double>(lengths.unit) * lengths.unit; }
};

const AlongSkewMeasures& AlongSkew(Pass& pass, RegionWork& work) {
  if (!work.along) work.along = MeasureAlongSkew(pass.state, work.i);
  return *work.along;
}

void RecordBorderContact(ZoningState& state) {
  const Size image = state.ImageSize();
  for (RegionRecord& region : state.m_regions) {
    const Box& box = region.m_box;
    region.m_borderTouch = {box.x0 == 0, box.x1 == image.width, box.y0 == 0,
                            box.y1 == image.height};
    region.m_borderTouchCount = static_cast<int>(std::ranges::count(region.m_borderTouch, true));
  }
}

// ---- Rules A and B.

// Tiny, and holding about a speck of ink.
void ScoreTinySpeck(Pass& pass, RegionWork& work) {
  const RegionRecord& region = pass.Region(work.i);
  const int tiny = pass.lengths.tinySide;
  if (region.m_box.Width() > tiny || region.m_box.Height() > tiny) return;
  const int ink =
      RoundHalfAway(static_cast<double>(region.m_area) * AlongSkew(pass, work).inkShare);
  if (ink <= pass.lengths.speckArea) work.increments.Add(kTinySpeck);
}

// A text-born piece with little ink in short runs, and lines far thinner than it is tall.
void ScoreThinTextMark(Pass& pass, RegionWork& work) {
  const RegionRecord& region = pass.Region(work.i);
  if (!region.m_fromText || region.m_partCount != 0) return;
  const AlongSkewMeasures& along = AlongSkew(pass, work);
  const int across = region.m_orientation % 180 == 0 ? region.m_box.Height() : region.m_box.Width();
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

// ---- Rule C.

// The band of the region's own level; all gray values when the level has no band.
Range OwnLevelBand(const ZoningState& state, int level) {
  if (state.m_levelCount > kMostLevels || level > state.m_levelCount) return {0, kGrayValues};
  return GrayBandOfLevel(state, level);
}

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

// A cut-out of its own level: hardly a pixel off the band inside its margins. Ink next to other
// regions is taken to belong with them, and so counts as more than a speck.
[[nodiscard]] ZoningStatus ScoreNoOffLevelInk(Pass& pass, RegionWork& work) {
  ZoningState& state = pass.state;
  if (!state.IsGrayOrColour()) return ZS_OK;
  state.m_status = BuildMissingHistograms(state, work.i);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  const RegionRecord& region = pass.Region(work.i);
  OffLevelInk ink = MeasureOffLevelInk(GrayHistogram(region), OwnLevelBand(state, region.m_level));
  const int margin = pass.lengths.innerMargin;
  const int innerWidth = std::max(0, region.m_box.Width() - 2 * margin);
  const int innerHeight = std::max(0, region.m_box.Height() - 2 * margin);
  const std::int64_t inner = std::max<std::int64_t>(1, std::int64_t{innerWidth} * innerHeight);
  const double share = static_cast<double>(ink.count) / static_cast<double>(inner);
  const double weightedShare = ink.weighted / static_cast<double>(inner);
  const int speck = pass.lengths.speckArea;
  if (inner >= speck && share >= kMaxOffLevelShare && weightedShare >= kMaxWeightedOffLevelShare) {
    return ZS_OK;
  }
  if ((ink.weighted > 0 || static_cast<double>(ink.count) >= speck / 2.0 ||
       share >= kNeighbourSearchShare) &&
      HasCloseNeighbour(state, work.i, innerWidth, innerHeight)) {
    ink.weighted = speck + 1;
  }
  if (ink.weighted > speck) return ZS_OK;
  work.increments.Add(kNoOffLevelInk);
  for (const JunkStep& step : kNoInkSteps) {
    if (ink.weighted <= speck / step.speckDivisor) work.increments.AddJunk(step.junk);
  }
  const std::int64_t squareInches = region.m_area / RoundHalfAway(pass.SquareUnit());
  work.increments.AddJunk(kNoInkJunkPerSquareInch * static_cast<double>(squareInches));
  return ZS_OK;
}

// ---- Rule D.

// The region's size with the dilation of text-born shapes taken off.
struct EffectiveSize {
  std::int64_t perimeter = 0;
  double thinness = kDefaultThinness;  // Mean thickness over half the perimeter.
  double squareInches = 0;

  bool IsThin() const { return thinness <= kMaxThinness; }
  bool IsSmall() const { return squareInches <= kSmallSquareInches; }
};

EffectiveSize EffectiveSizeOf(const Pass& pass, const RegionRecord& region) {
  const std::int64_t w = region.m_box.Width();
  const std::int64_t h = region.m_box.Height();
  std::int64_t width = w;
  std::int64_t height = h;
  std::int64_t area = region.m_area;
  if (region.m_fromText) {
    const std::int64_t d = pass.state.m_dilationSteps;
    width = std::max<std::int64_t>(1, w - 2 * d);
    height = std::max<std::int64_t>(1, h - 2 * d);
    area = region.HasRectangleOutline()
               ? width * height
               : std::max<std::int64_t>(1, region.m_area - 2 * (w + h) * d + 4 * d * d);
  }
  EffectiveSize size;
  size.perimeter = 2 * (width + height);
  if (size.perimeter > 1) {
    const double halfPerimeter = static_cast<double>(size.perimeter) / 2;
    const double thickness = static_cast<double>(area) / halfPerimeter;
    size.thinness = thickness / halfPerimeter;
  }
  size.squareInches = static_cast<double>(width * height) / pass.SquareUnit();
  return size;
}

// Inside a background parent means inside its box, and for a parent that is no rectangle inside
// its outline too.
bool LiesInsideParent(const RegionRecord& region, const RegionRecord& parent) {
  if (!BoxInsideBox(region.m_box, parent.m_box)) return false;
  return parent.HasRectangleOutline() || PolygonContainedIn(region.m_outline, parent.m_outline);
}

int BackgroundParent(const ZoningState& state, int i) {
  const int p = state.m_regions[i].m_parent;
  if (!IsRegionIndex(state, p) || p == i || !state.m_regions[p].m_isBackgroundLevel) return kNone;
  return p;
}

// On the border, a background itself, or sticking out of its background parent.
bool IsLoose(const ZoningState& state, int i) {
  const RegionRecord& region = state.m_regions[i];
  if (region.m_borderTouchCount >= 1 || region.m_isBackgroundLevel) return true;
  const int p = BackgroundParent(state, i);
  return p != kNone && !LiesInsideParent(region, state.m_regions[p]);
}

// A background or container other than the parent that covers part of the region, but not all.
int FindPartlyCoveringRegion(const ZoningState& state, int i) {
  const RegionRecord& region = state.m_regions[i];
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& other = state.m_regions[j];
    if (j == i || j == region.m_parent) continue;
    if (!other.m_isBackgroundLevel && !other.m_isContainer) continue;
    if (!BoxesOverlap(region.m_box, other.m_box)) continue;
    const std::int64_t shared = MeasureRunShapeOverlap(region, other);
    if (shared >= 1 && shared < region.m_area) return j;
  }
  return kNone;
}

// Lies near an edge and adds hardly anything to the gray bands of the backgrounds it overlaps.
bool AddsLittleToNeighbourLevels(const NeighbourLevelOccupancy& occupancy, double meanDistance,
                                 int edgeLimit) {
  return meanDistance <= kOccupancyReach * edgeLimit &&
         (occupancy.share < kMaxOffNeighbourShare ||
          occupancy.overlapShare < kMaxNeighbourOverlapShare);
}

double DistancePenalty(double meanDistance, int edgeLimit) {
  const double far = meanDistance > edgeLimit && edgeLimit > 0 ? meanDistance / edgeLimit : 0;
  return kFarPenalty * far;
}

// How far the region reaches along the one image side it touches.
int ReachAlongBorder(const ZoningState& state, const RegionRecord& region) {
  const Box& box = region.m_box;
  const int width = state.Width();
  const int height = state.Height();
  const auto& touch = region.m_borderTouch;
  if (touch[0]) return std::min({height - box.y0, box.y1, box.x1});
  if (touch[1]) return std::min({height - box.y0, box.y1, width - box.x0});
  if (touch[3]) return std::min({width - box.x0, box.x1, height - box.y0});
  return std::min({width - box.x0, box.x1, box.y1});
}

void AddMostlyNearEdge(RegionWork& work, const EffectiveSize& size) {
  work.increments.Add(size.IsThin() ? kThinMostlyNearEdge : kMostlyNearEdge);
}

// Most of a large region lies near an edge: it is junk unless it is far from its background's
// box sides too, and large for it.
void ScoreMostlyNearEdge(Pass& pass, RegionWork& work, const EffectiveSize& size,
                         EdgeDistances edge) {
  const ZoningState& state = pass.state;
  const RegionRecord& region = state.m_regions[work.i];
  const int limit = pass.lengths.edgeLimit;
  double score = edge.nearShare - DistancePenalty(edge.meanDistance, limit);
  if (region.m_borderTouchCount == 1) {
    const double reach =
        limit < kLeastEdgeLimit ? 0 : static_cast<double>(ReachAlongBorder(state, region)) / limit;
    score -= kFarPenalty * reach / 2;
  }
  if (size.squareInches < kLargeSquareInches || score < kMostlyNearShare) {
    if (score >= kMostlyNearShare) AddMostlyNearEdge(work, size);
    return;
  }
  const int p = BackgroundParent(state, work.i);
  if (p == kNone) return;
  EdgeDistances sides = MeasureDistanceToBox(state, work.i, p, limit);
  const int border = region.m_borderTouchCount;
  if (border > 1) {
    sides.meanDistance /= border;
    sides.nearShare *= border;
  }
  if (sides.nearShare - DistancePenalty(sides.meanDistance, limit) >= kMostlyNearShare) {
    work.increments.Add(kMostlyNearEdge);
    return;
  }
  score -= kFarPenalty * size.squareInches;
  if (score >= kMostlyNearShare) AddMostlyNearEdge(work, size);
}

[[nodiscard]] ZoningStatus DecideLooseShape(Pass& pass, RegionWork& work, const EffectiveSize& size,
                                            EdgeDistances edge) {
  const double limit = pass.lengths.edgeLimit;
  const double md = edge.meanDistance;
  const double ns = edge.nearShare;
  if (md <= limit) {
    if (size.IsSmall()) {
      work.increments.Add(size.IsThin() ? kSmallThinOnEdge : kSmallOnEdge);
    } else {
      work.increments.Add(size.IsThin() ? kThinOnEdge : kOnEdge);
    }
    return ZS_OK;
  }
  if (ns >= kFarNearShare && size.IsSmall()) {
    work.increments.Add(size.IsThin() ? kSmallThinFarFromEdge : kSmallFarFromEdge);
    return ZS_OK;
  }
  if (ns >= kMostlyNearShare) {
    ScoreMostlyNearEdge(pass, work, size, edge);
    return ZS_OK;
  }
  if (!size.IsThin()) return ZS_OK;
  const NeighbourLevelOccupancy occupancy = MeasureNeighbourLevelOccupancy(pass.state, work.i);
  if (occupancy.status == ZS_FAILED) return ZS_FAILED;
  if (AddsLittleToNeighbourLevels(occupancy, md, pass.lengths.edgeLimit)) {
    work.increments.Add(ns < kFarNearShare ? kThinFarFromEdge : kThinPartlyNearEdge);
  }
  return ZS_OK;
}

// Thin or small, and loose on the page or in a background that covers only part of it.
[[nodiscard]] ZoningStatus ScoreLooseShape(Pass& pass, RegionWork& work) {
  ZoningState& state = pass.state;
  const EffectiveSize size = EffectiveSizeOf(pass, pass.Region(work.i));
  const bool thinOrSmall = size.IsThin() || size.IsSmall();
  work.loose = IsLoose(state, work.i);
  // The old parent need not be an index, so whether there was one is kept apart.
  std::optional<int> oldParent;
  if (!work.loose && thinOrSmall) {
    const int cover = FindPartlyCoveringRegion(state, work.i);
    if (cover != kNone) {
      oldParent = pass.Region(work.i).m_parent;
      pass.Region(work.i).m_parent = cover;
      work.loose = true;
    }
  }
  if (work.loose && thinOrSmall) {
    const EdgeDistances edge =
        MeasureEdgeWindow(state, work.i, pass.lengths.near, pass.lengths.edgeLimit);
    if (DecideLooseShape(pass, work, size, edge) == ZS_FAILED) return ZS_FAILED;
  }
  // A parent taken over only to measure returns; one that a rule judged by stays.
  if (oldParent && !work.increments.decided) pass.Region(work.i).m_parent = *oldParent;
  return ZS_OK;
}

// ---- Rule E.

// Thin or small text on a background, hugging where that background ends.
[[nodiscard]] ZoningStatus ScoreTextRim(Pass& pass, RegionWork& work) {
  ZoningState& state = pass.state;
  const RegionRecord& region = pass.Region(work.i);
  const int p = IsRegionIndex(state, region.m_parent) ? region.m_parent : 0;
  if (!state.m_regions[p].m_isBackgroundLevel || work.increments.Junk() >= kRimJunkLimit ||
      region.m_isBackgroundLevel || !region.m_fromText) {
    return ZS_OK;
  }
  const EffectiveSize size = EffectiveSizeOf(pass, region);
  const BackgroundBandArea band = MeasureAreaOutsideBackgroundBand(state, work.i);
  if (band.status == ZS_FAILED) return ZS_FAILED;
  const double net = static_cast<double>(band.netArea);
  const double thickness = size.perimeter == 0 ? 0 : 2 * net / static_cast<double>(size.perimeter);
  const double netSquareInches = net / pass.SquareUnit();
  const int limit = pass.lengths.edgeLimit;
  if (!size.IsThin() && netSquareInches > kSmallSquareInches && thickness >= limit &&
      band.backgroundCount < 2) {
    return ZS_OK;
  }
  const RimDistances rim = MeasureRimWindow(state, work.i, p, limit);
  if (rim.foundShare >= kRimFoundShare && rim.meanDistance <= limit &&
      rim.nearShare >= kRimNearShare) {
    work.increments.Add(kTextRim);
  }
  return ZS_OK;
}

// ---- Rule F.

// A loose region that is neither text nor speck: junk when it lies along its background's sides.
void ScoreLooseOtherRegion(Pass& pass, RegionWork& work) {
  const ZoningState& state = pass.state;
  const RegionRecord& region = pass.Region(work.i);
  const int border = region.m_borderTouchCount;
  double squareInches = static_cast<double>(region.m_area) / pass.SquareUnit();
  if (border > 0) squareInches /= border;
  if (squareInches <= kSmallSquareInches) {
    work.increments.Add(kLooseSpeck);
    return;
  }
  const int p = BackgroundParent(state, work.i);
  if (p == kNone || !BoxInsideBox(region.m_box, state.m_regions[p].m_box)) return;
  const int limit = pass.lengths.edgeLimit;
  EdgeDistances sides = MeasureDistanceToBox(state, work.i, p, limit);
  if (border > 1) {
    sides.meanDistance /= border;
    sides.nearShare *= border;
  }
  if (sides.meanDistance <= limit) {
    work.increments.Add(kOnParentSide);
    return;
  }
  if (sides.nearShare >= kMostlyNearShare) {
    work.increments.Add(kAlongParentSide);
    return;
  }
  double reach = sides.meanDistance / 2;
  const double nearFactor = kNearShareWeight * sides.nearShare;
  if (nearFactor > kLeastFactor) reach /= nearFactor;
  const double sizeFactor = squareInches / kCompactSquareInches;
  if (sizeFactor > kLeastFactor) reach *= sizeFactor;
  if (reach <= limit) work.increments.Add(kOnParentSide);
}

// ---- One region.

[[nodiscard]] ZoningStatus ScoreRegion(Pass& pass, int i) {
  RegionWork work{.i = i, .increments = {}, .along = std::nullopt, .loose = false};
  ScoreTinySpeck(pass, work);
  if (!work.increments.decided) ScoreThinTextMark(pass, work);
  if (!work.increments.decided && ScoreNoOffLevelInk(pass, work) == ZS_FAILED) return ZS_FAILED;
  if (!work.increments.decided && ScoreLooseShape(pass, work) == ZS_FAILED) return ZS_FAILED;
  if (ScoreTextRim(pass, work) == ZS_FAILED) return ZS_FAILED;
  if (!work.increments.decided && work.loose && !pass.Region(i).m_fromText) {
    ScoreLooseOtherRegion(pass, work);
  }
  if (!work.increments.decided) return ZS_OK;
  NormalizeClassScores(work.increments.byClass);
  ClassScores& scores = pass.Region(i).m_scores;
  for (int k = 0; k < kClassCount; ++k) scores.byClass[k] += work.increments.byClass[k];
  return ZS_OK;
}

}  // namespace

ZoningStatus ScoreRegionGeometry(ZoningState& state) {
  if (state.m_regions.empty() || state.Width() < 1 || state.Height() < 1) return ZS_OK;
  RecordBorderContact(state);
  Pass pass{.state = state, .lengths = LengthsOf(state)};
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (ScoreRegion(pass, i) == ZS_FAILED) return ZS_FAILED;
  }
  ScoreAlignedMarks(state);
  return ZS_OK;
}

}  // namespace vesparol::zoning
