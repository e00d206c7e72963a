#include "imagelib/core/ink_map.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "regiontoolkit/map_lines.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kMarginInches = 0.05;

enum class LastGap { kClose, kLeave };

int MarginPixels(int dpi) { return std::max(Truncate(dpi * kMarginInches), 0); }

void CloseGapsAlong(Axis axis, LabelMap& map, int limit, Label value, LastGap lastGap) {
  ForEachLine(map, axis, map.Bounds(), [=](MapLine line) {
    int start = line.Skip(kLabelForeground, line.Find(kLabelForeground));
    while (start < line.Length()) {
      const Range gap{start, line.Find(kLabelForeground, start)};
      if (gap.end == line.Length() && lastGap == LastGap::kLeave) return;
      if (gap.Length() <= limit) line.Fill(gap, value);
      start = line.Skip(kLabelForeground, gap.end);
    }
  });
}

}  // namespace

void BuildLabelMap(VardenmorContext& context) {
  if (context.m_gray.IsEmpty()) return;
  const std::uint8_t threshold = context.m_thresholds[0];
  LabelMap ink = context.m_gray;
  for (std::uint8_t& pixel : ink.Bytes()) {
    pixel = pixel < threshold ? kLabelForeground : kLabelBackground;
  }
  context.m_workMap = LabelMap(ink);
  context.m_labelMap = std::move(ink);
}

void SetMargins(VardenmorContext& context) {
  context.m_marginX = MarginPixels(context.m_resolution.x);
  context.m_marginY = MarginPixels(context.m_resolution.y);
}

void CloseShortGaps(LabelMap& map, int rowLimit, int columnLimit, Label value) {
  CloseGapsAlong(Axis::kRows, map, rowLimit, value, LastGap::kClose);
  CloseGapsAlong(Axis::kColumns, map, columnLimit, value, LastGap::kClose);
}

void CloseInnerGaps(LabelMap& map, int rowLimit, int columnLimit, Label value) {
  CloseGapsAlong(Axis::kRows, map, rowLimit, value, LastGap::kLeave);
  CloseGapsAlong(Axis::kColumns, map, columnLimit, value, LastGap::kLeave);
}

}  // namespace vesparol::imagelib
