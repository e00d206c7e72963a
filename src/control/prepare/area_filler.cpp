// Fill areas are given in inches. Corner and size are truncated to pixels separately, so an area
// has the same size wherever it lies.

#include "control/prepare/area_filler.h"

#include <algorithm>
#include <cstdint>

#include "services/config_records.h"
#include "services/log.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/saturate.h"
#include "services/tovask_config.h"

namespace vesparol {
namespace {

// Values of param::templateType.
constexpr std::int32_t kSlidesInSlots = 1;
constexpr std::int32_t kStrips = 2;
constexpr std::int32_t kLargeFormat = 3;
constexpr std::int32_t kSlidesWithoutSlots = 4;
constexpr std::int32_t kStripsByGaps = 5;

bool AppliesToScan(FillKind kind) {
  const bool usesAdapter = ParameterStore::Get(param::scannerUseKVA) == 1;
  const std::int32_t holder = ParameterStore::Get(param::templateType);
  switch (kind) {
    case FillKind::kFlatbed:
      return !usesAdapter;
    case FillKind::kAdapter:
      return usesAdapter;
    case FillKind::kSlideHolder:
      return holder == kSlidesInSlots || holder == kSlidesWithoutSlots;
    case FillKind::kStripHolder:
      return holder == kStrips || holder == kStripsByGaps;
    case FillKind::kLargeFormatHolder:
      return holder == kLargeFormat;
  }
  return false;
}

// The product is rounded to 32 bits like its factors. As a float 0.96 is a shade too small, and
// a wider product would keep that error and make 71 pixels of it at 75 dpi, not 72.
int ToPixels(float inches, float dpi) {
  const float pixels = inches * dpi;
  return SaturateToInt(static_cast<double>(pixels));
}

PixelRect ToPixels(const InchRect& area, float dpi) {
  const int left = ToPixels(area.x, dpi);
  const int top = ToPixels(area.y, dpi);
  return {left, top, SaturateToInt(std::int64_t{left} + ToPixels(area.width, dpi)),
          SaturateToInt(std::int64_t{top} + ToPixels(area.height, dpi))};
}

}  // namespace

AreaFiller::AreaFiller(RgbImage& image) : m_image(image) {
  SideLog("FillLog", "_LogFill.txt").Remove();
}

void AreaFiller::FillConfiguredAreas() {
  const auto dpi = static_cast<float>(ParameterStore::Get(param::analysisResolution));
  for (const FillAreaRecord& fill : ConfiguredFillAreas()) {
    if (!AppliesToScan(fill.kind)) continue;
    const PixelRect rect = ClampRect(ToPixels(fill.area, dpi), m_image.Width(), m_image.Height());
    FillRect24(m_image, rect, static_cast<std::uint8_t>(fill.value));
  }
}

PixelRect ClampRect(PixelRect rect, int width, int height) {
  if (rect.left > width) {
    rect.left = width - 1;
    rect.right = width;
  }
  if (rect.top > height) {
    rect.top = height - 1;
    rect.bottom = height;
  }
  return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
          std::min(rect.bottom, height)};
}

}  // namespace vesparol
