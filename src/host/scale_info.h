// Every analysis runs at 75 dpi, or at the scan's resolution if that is less. This is the size of
// that analysis image, and the box filter that makes it: each pixel is the area-weighted mean of
// the scan pixels under it, truncated.

#pragma once

#include "services/rgb_image.h"

namespace vesparol {

class ScaleInfo {
 public:
  // Takes any numbers, and publishes param::analysisResolution, analysisWidth, analysisHeight and
  // analysisScale. None of them is ever negative.
  void Update(int scanWidth, int scanHeight, int scanDpi) noexcept;

  // Of the analysis image.
  int Dpi() const { return m_dpi; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // There are pixels to analyse, and a scale by which to take results back to the scan.
  bool IsUsable() const { return m_width > 0 && m_height > 0 && m_scalePerMille > 0; }

  // The side of the boxes when the scan can be summed in whole power-of-two boxes (BoxSums), else
  // 0.
  int BoxSide() const;

  // `scan` has the size given to Update, and the scale is usable.
  RgbImage Resample(RgbImage scan) const;

 private:
  int m_scanWidth = 0;
  int m_scanHeight = 0;
  int m_scanDpi = 0;
  int m_dpi = 0;
  int m_width = 0;
  int m_height = 0;
  int m_scalePerMille = 0;
};

}  // namespace vesparol
