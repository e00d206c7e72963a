// Finds large transparencies, which have no standard size, as lit areas with detail in them.

#pragma once

#include <vector>

#include "regiontoolkit/label_map.h"
#include "services/rgb_image.h"

namespace vesparol {

class cFindRectsInZelTemplate {
 public:
  // Borrows the toned analysis image.
  explicit cFindRectsInZelTemplate(const RgbImage& image);

  // In the order of the configured windows. Without any, from the top down, and from left to right
  // at one height.
  std::vector<PixelRect> Find() const;

 private:
  LabelMap BuildThresholdMap() const;
  LabelMap BuildContentMap() const;
  std::vector<PixelRect> CutBedIntoPieces(const LabelMap& light) const;

  const RgbImage& m_image;
  int m_dpi;
  bool m_isNegative;
  int m_contentThreshold;  // Gray level.
};

}  // namespace vesparol
