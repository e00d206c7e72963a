// Paints over the parts of the bed that the configuration knows to mislead the analysis, such as a
// calibration strip or the markings of a film holder.

#pragma once

#include "services/rgb_image.h"

namespace vesparol {

class AreaFiller {
 public:
  // Borrows the analysis image.
  explicit AreaFiller(RgbImage& image);

  // Paints the areas that apply to this scan, a later one over an earlier. Those of a film holder
  // apply only once param::templateType has been set.
  void FillConfiguredAreas();
  // Whether any of the configured areas applies to this scan, painting or not.
  bool HasAreasToFill() const;

 private:
  RgbImage& m_image;
};

// Cuts `rect` to an image of the given size, except that one which starts beyond the right or
// bottom edge becomes the last column or row. The result may be empty or inverted.
PixelRect ClampRect(PixelRect rect, int width, int height);

}  // namespace vesparol
