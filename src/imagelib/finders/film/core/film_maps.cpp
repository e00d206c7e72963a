#include "imagelib/finders/film/core/film_maps.h"

#include <algorithm>
#include <cstdint>

#include "imagelib/finders/common/morphology.h"
#include "imagelib/finders/common/reshaping.h"
#include "regiontoolkit/border_bands.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

constexpr double kWholeBedMinSquareInches = 40.0;
constexpr int kLevelCount = 256;
constexpr int kOpeningDepthPixels = 2;  // Lines of up to twice this width vanish.

void PaintWhereNotDark(LabelMap& map, const RunShape& shape, const LabelMap& dark) {
  ForEachRun(shape, map.Bounds(), [&](int y, Range run) {
    std::ranges::transform(dark.Row(y, run), map.Row(y, run).begin(), [](Label label) {
      return label == kLabelForeground ? kLabelBackground : kLabelForeground;
    });
  });
}

}  // namespace

// A level lies in the range when, counted up from the range's first level in bytes that wrap,
// it comes no further than the last: one byte compare, sixteen pixels at a time, where comparing
// against the range's ints would widen every pixel to an int.
LabelMap MapOfLevels(const ByteMap& gray, Range levels) {
  LabelMap map = gray;
  const int first = std::clamp(levels.start, 0, kLevelCount);
  const int end = std::clamp(levels.end, 0, kLevelCount);
  if (first >= end) {
    std::ranges::fill(map.Bytes(), kLabelBackground);
    return map;
  }
  const auto low = static_cast<std::uint8_t>(first);
  const auto span = static_cast<std::uint8_t>(end - 1 - first);
  for (std::uint8_t& pixel : map.Bytes()) {
    pixel = static_cast<std::uint8_t>(pixel - low) <= span ? kLabelForeground : kLabelBackground;
  }
  return map;
}

void CleanWholeBedMap(LabelMap& map, int dpi) {
  if (Share(map.Width(), dpi) * Share(map.Height(), dpi) < kWholeBedMinSquareInches) return;
  RemoveBorderBands(map, dpi);
  OpenRuns(map, kOpeningDepthPixels);
}

std::optional<LabelMap> MapOfWindows(LabelMap holder, const LabelMap& dark) {
  LabelMap windows(holder.Extent());
  for (ShapeRecord& piece : TakeRegions(holder)) {
    if (RetraceRegion(piece, windows.Extent()) != VS_OK) return std::nullopt;
    PaintWhereNotDark(windows, piece.m_runs, dark);
  }
  return windows;
}

}  // namespace vesparol::imagelib
