// The default gap is a twenty-fifth of an inch; the dilation is a fiftieth of an inch but never
// more than one pixel, which later stages read as the margin the closing added around content.

#include "zoning/blobs/gap_closing.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/rounding.h"
#include "zoning/blobs/admission.h"

namespace vesparol::zoning {
namespace {

constexpr double kDefaultGapInches = 0.04;
constexpr double kDilationInches = 0.02;
constexpr int kMostDilationSteps = 1;

// The unrounded mean resolution: half the sum, as a real.
double MeanDots(Resolution dpi) { return static_cast<double>(std::int64_t{dpi.x} + dpi.y) * 0.5; }

}  // namespace

ClosedGaps CloseLabelMapGaps(ZoningState& state) {
  ClosedGaps closed{.preClosing = state.m_labelMap, .rowLength = 0};
  const double dots = MeanDots(state.m_resolution);
  const int defaultGap = std::max(1, RoundHalfAway(dots * kDefaultGapInches));
  int dilationSteps = RoundHalfAway(dots * kDilationInches);
  if (dilationSteps > kMostDilationSteps) dilationSteps = kMostDilationSteps;
  state.m_dilationSteps = dilationSteps;

  const GapClosingLengths estimate = EstimateGapClosingLengths(
      state.m_labelMap, {defaultGap, defaultGap, dilationSteps}, state.m_resolution);
  closed.rowLength = estimate.rowLength.value_or(defaultGap);
  const int columnLength = estimate.columnLength.value_or(defaultGap);
  state.m_rowGapLimit = closed.rowLength;
  state.m_columnGapLimit = columnLength;

  if (dilationSteps > 0) {
    DilateRows(state.m_labelMap);
    DilateColumns(state.m_labelMap);
  }
  CloseRowGaps(state.m_labelMap, closed.rowLength);
  CloseColumnGaps(state.m_labelMap, columnLength);
  return closed;
}

}  // namespace vesparol::zoning
