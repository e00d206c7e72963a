/*
 * Splits the gray image into ink and paper, turns a fixed margin in inches into pixels for each
 * axis, and gives the two treatments of a gap at a line's end their own names.
 */
#include "imagelib/core/ink_map.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kMarginInches = 0.05;

// At 150 dpi the product is 7.5, which gives 7 pixels; a negative resolution gives 0.
int MarginPixels(int dpi) { return std::max(Truncate(dpi * kMarginInches), 0); }

}  // namespace

void BuildLabelMap(VardenmorContext& context) {
  if (context.m_gray.IsEmpty()) return;
  const std::uint8_t threshold = context.m_thresholds[0];
  LabelMap ink = context.m_gray;
  for (std::uint8_t& pixel : ink.Bytes()) {
    // The comparison is strict, so with a threshold of 128 level 127 is ink and 128 is paper.
    pixel = pixel < threshold ? kLabelForeground : kLabelBackground;
  }
  // Copied before the move below gives up `ink`.
  context.m_workMap = LabelMap(ink);
  context.m_labelMap = std::move(ink);
}

void SetMargins(VardenmorContext& context) {
  context.m_marginX = MarginPixels(context.m_resolution.x);
  context.m_marginY = MarginPixels(context.m_resolution.y);
}

void CloseShortGaps(LabelMap& map, int rowLimit, int columnLimit, Label value) {
  CloseGapsAfterRuns(map, rowLimit, columnLimit, value, GapAtLineEnd::kClose);
}

void CloseInnerGaps(LabelMap& map, int rowLimit, int columnLimit, Label value) {
  CloseGapsAfterRuns(map, rowLimit, columnLimit, value, GapAtLineEnd::kLeave);
}

}  // namespace vesparol::imagelib
