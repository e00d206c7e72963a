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
constexpr int kOpeningDepthPixels = 2;  // Lines of up to twice this width vanish.

void PaintWhereNotDark(LabelMap& map, const RunShape& shape, const LabelMap& dark) {
  ForEachRun(shape, map.Bounds(), [&](int y, Range run) {
    std::ranges::transform(dark.Row(y, run), map.Row(y, run).begin(), [](Label label) {
      return label == kLabelForeground ? kLabelBackground : kLabelForeground;
    });
  });
}

}  // namespace

LabelMap MapOfLevels(const ByteMap& gray, Range levels) {
  LabelMap map = gray;
  for (std::uint8_t& pixel : map.Bytes()) {
    pixel = pixel >= levels.start && pixel < levels.end ? kLabelForeground : kLabelBackground;
  }
  return map;
}

void CleanWholeBedMap(LabelMap& map, int dpi) {
  if (Share(map.Width(), dpi) * Share(map.Height(), dpi) < kWholeBedMinSquareInches) return;
  RemoveBorderBands(map, dpi);
  for (int i = 0; i < kOpeningDepthPixels; ++i) ShrinkRuns(map);
  for (int i = 0; i < kOpeningDepthPixels; ++i) GrowRuns(map);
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
