#include "zoning/regions/blob_components.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::zoning {
namespace {

// From this ink share on a blob is dense enough without a closer look; below it after the
// corrections it is rejected.
constexpr double kTextInkShare = 0.1;
// The text size that leaves the density as it is, in hundredths of an inch.
constexpr double kReferenceTextHundredths = 18.0;
constexpr double kInchHundredths = 100;
constexpr double kNegligible = 1e-6;

// Ink in a component that spans only part of the crop is denser than the crop's share shows.
double SpanCorrected(double density, const Box& component, Size crop) {
  const double heightShare = static_cast<double>(component.Height()) / crop.height;
  const double widthShare = static_cast<double>(component.Width()) / crop.width;
  if (heightShare > kNegligible && widthShare > kNegligible)
    return density / (heightShare * widthShare);
  return density;
}

// Large letters have thin strokes for their size; the allowance grows with the root of the size.
double SizeCorrected(double density, const Box& component, bool horizontalText, int unit) {
  const int extent = horizontalText ? component.Height() : component.Width();
  const double inches = static_cast<double>(extent) / unit;
  double size = inches * kInchHundredths / kReferenceTextHundredths;
  if (size > kNegligible) size = std::sqrt(size);
  if (size > kNegligible) return density / size;
  return density;
}

}  // namespace

bool MeasureBlobComponents(const LabelMap& crop, bool horizontalText, int unit) {
  if (unit < 1 || crop.Extent().IsEmpty()) return false;
  const std::int64_t ink = CountForeground(crop);
  const double density =
      static_cast<double>(ink) / static_cast<double>(std::int64_t{crop.Width()} * crop.Height());
  if (density >= kTextInkShare) return false;
  const std::vector<ShapeRecord> components = TraceRegions(crop);
  const int largest = LargestRegion(components);
  if (largest == kNone) return false;
  const Box& box = components[largest].m_box;
  const double corrected =
      SizeCorrected(SpanCorrected(density, box, crop.Extent()), box, horizontalText, unit);
  return corrected < kTextInkShare;
}

}  // namespace vesparol::zoning
