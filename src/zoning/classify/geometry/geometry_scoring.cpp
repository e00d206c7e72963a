// Junk has a look of its own. A speck is tiny and holds little ink; a scratch born as text is one
// thin stroke without lines; a cut-out of background holds no pixel off its own gray level; a
// strip along the page's edge, or along the edge of a tinted area, is thin or small and lies
// close to that edge with most of its pixels; text rims around a background hug its boundary.
//
// Each rule that recognises one of these adds a row of class increments. The rows raise JUNK and
// give some classes a small share, so that the evidence never says JUNK alone. A region's
// increments are normalised once and added to its scores. The rules that look at the region
// alone are in junk_marks.cpp, those that look at where it lies in loose_regions.cpp.

#include "zoning/classify/geometry/geometry_scoring.h"

#include <algorithm>
#include <optional>

#include "regiontoolkit/rounding.h"
#include "zoning/classify/geometry/aligned_marks.h"
#include "zoning/classify/geometry/geometry_rules.h"
#include "zoning/classify/geometry/region_measures.h"
#include "zoning/core/class_scores.h"

namespace vesparol::zoning {
namespace {

// Lengths in units of 1/75 inch where the name says so.
constexpr double kTinySideSeventyFifths = 4;
constexpr double kSpeckAreaSquareSeventyFifths = 8;
constexpr double kShortRunSeventyFifths = 5;
constexpr double kLongRunSeventyFifths = 10;
constexpr double kInnerMarginInches = 0.03;
constexpr double kNearSeventyFifths = 2;
constexpr double kSeventyFifths = 75;
constexpr double kSquareSeventyFifths = 5625;

GeometryLengths LengthsOf(const ZoningState& state) {
  const int unit = std::max(1, state.Unit());
  const int dilation = state.m_dilationSteps;
  GeometryLengths lengths;
  lengths.unit = unit;
  lengths.tinySide = std::max(1, RoundHalfAway(unit * kTinySideSeventyFifths / kSeventyFifths));
  if (dilation > 0) lengths.tinySide += 2 * dilation;
  lengths.speckArea = std::max(
      0, RoundHalfAway(unit * kSpeckAreaSquareSeventyFifths / kSquareSeventyFifths * unit));
  lengths.shortRun = std::max(0.0, unit * kShortRunSeventyFifths / kSeventyFifths);
  lengths.longRun = std::max(1, RoundHalfAway(unit * kLongRunSeventyFifths / kSeventyFifths));
  lengths.innerMargin = std::max(1, RoundHalfAway(state.Unit() * kInnerMarginInches)) + dilation;
  lengths.near = std::max(1, RoundHalfAway(unit * kNearSeventyFifths / kSeventyFifths));
  lengths.edgeLimit = 2 * lengths.near + 1;
  return lengths;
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

// The first rule that fires decides the region. The text-rim rule alone runs after a decision
// too, and adds to it unless the region is junk already.
[[nodiscard]] ZoningStatus ApplyRules(GeometryPass& pass, RegionWork& work) {
  ScoreTinySpeck(pass, work);
  if (!work.increments.decided) ScoreThinTextMark(pass, work);
  if (!work.increments.decided && ScoreNoOffLevelInk(pass, work) == ZS_FAILED) return ZS_FAILED;
  if (!work.increments.decided && ScoreLooseShape(pass, work) == ZS_FAILED) return ZS_FAILED;
  if (ScoreTextRim(pass, work) == ZS_FAILED) return ZS_FAILED;
  if (!work.increments.decided && work.loose && !pass.Region(work.i).m_fromText) {
    ScoreLooseOtherRegion(pass, work);
  }
  return ZS_OK;
}

[[nodiscard]] ZoningStatus ScoreRegion(GeometryPass& pass, int i) {
  RegionWork work{.i = i, .increments = {}, .along = std::nullopt, .loose = false};
  if (ApplyRules(pass, work) == ZS_FAILED) return ZS_FAILED;
  if (!work.increments.decided) return ZS_OK;
  NormalizeClassScores(work.increments.byClass);
  ClassScores& scores = pass.Region(i).m_scores;
  for (int k = 0; k < kClassCount; ++k) scores.byClass[k] += work.increments.byClass[k];
  return ZS_OK;
}

}  // namespace

const AlongSkewMeasures& AlongSkew(GeometryPass& pass, RegionWork& work) {
  if (!work.along) work.along = MeasureAlongSkew(pass.state, work.i);
  return *work.along;
}

ZoningStatus ScoreRegionGeometry(ZoningState& state) {
  if (state.m_regions.empty() || state.Width() < 1 || state.Height() < 1) return ZS_OK;
  RecordBorderContact(state);
  GeometryPass pass{.state = state, .lengths = LengthsOf(state)};
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (ScoreRegion(pass, i) == ZS_FAILED) return ZS_FAILED;
  }
  ScoreAlignedMarks(state);
  return ZS_OK;
}

}  // namespace vesparol::zoning
