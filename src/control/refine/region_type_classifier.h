// Tells colour photos from gray ones.

#pragma once

#include <cstdint>
#include "services/rgb_image.h"

namespace vesparol {

class RegionTypeClassifier {
 public:
  // Borrows the analysis image.
  explicit RegionTypeClassifier(const RgbImage& image);

  // A value for RegionTypedef::colourType.
  std::int32_t Classify(PixelRect rect) const;

 private:
  const RgbImage& m_image;
};

}  // namespace vesparol
