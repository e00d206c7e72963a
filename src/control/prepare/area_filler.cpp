/*
 * Walks the configured areas, keeps those whose kind fits the current scan, and paints each into
 * the borrowed image after converting it to pixels and clamping it. The scan is described by the
 * parameter store, which is read anew for each area, so the parameters must be set before either
 * method is called.
 */
#include "control/prepare/area_filler.h"

#include <algorithm>
#include <cstdint>

#include "services/config_records.h"
#include "services/inches.h"
#include "services/log.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/template_type.h"
#include "services/tovask_config.h"

namespace vesparol {
namespace {

bool AppliesToScan(FillKind kind) {
  const bool usesAdapter = ParameterStore::Get(param::scannerUseKVA) == 1;
  const auto holder = static_cast<TemplateType>(ParameterStore::Get(param::templateType));
  // The flatbed and adapter kinds exclude each other, while the holder kinds look only at the
  // template type. A kind that is not listed applies to no scan.
  switch (kind) {
    case FillKind::kFlatbed:
      return !usesAdapter;
    case FillKind::kAdapter:
      return usesAdapter;
    case FillKind::kSlideHolder:
      return HoldsSlides(holder);
    case FillKind::kStripHolder:
      return HoldsStrips(holder);
    case FillKind::kLargeFormatHolder:
      return holder == TemplateType::kLargeFormat;
  }
  return false;
}

}  // namespace

AreaFiller::AreaFiller(RgbImage& image) : m_image(image) {
  SideLog("FillLog", "_LogFill.txt").Remove();
}

void AreaFiller::FillConfiguredAreas() {
  const int dpi = ParameterStore::Get(param::analysisResolution);
  for (const FillAreaRecord& fill : ConfiguredFillAreas()) {
    if (!AppliesToScan(fill.kind)) continue;
    const PixelRect rect = ClampRect(ToPixels(fill.area, dpi), m_image.Width(), m_image.Height());
    FillRect24(m_image, rect, static_cast<std::uint8_t>(fill.value));
  }
}

bool AreaFiller::HasAreasToFill() const {
  return std::ranges::any_of(ConfiguredFillAreas(),
                             [](const FillAreaRecord& fill) { return AppliesToScan(fill.kind); });
}

PixelRect ClampRect(PixelRect rect, int width, int height) {
  // With a width of 100, a span of 120 to 150 becomes 99 to 100; the cut below alone would leave
  // it inverted, 120 to 100. A span of -20 to -5 does come out inverted, as 0 to -5.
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
