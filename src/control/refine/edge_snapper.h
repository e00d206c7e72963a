// Moves the sides of a found rectangle onto the edges that the image shows near them.

#pragma once

#include "services/log.h"
#include "services/rgb_image.h"

namespace vesparol {

class SlideFrame;

// How the item compares with what surrounds it.
enum class Polarity {
  kDarker,    // A print under the lid.
  kBrighter,  // Film in its holder.
};

// Rectangles may lie anywhere. A side for which no edge is found stays where it is.
class EdgeSnapper {
 public:
  // Borrows the analysis image.
  EdgeSnapper(const RgbImage& image, Polarity polarity);

  // Both search inwards from a margin around the rectangle.
  PixelRect SnapRect(PixelRect rect, float marginInches) const;
  PixelRect SnapPhotoRect(PixelRect rect, float marginInches) const;

  // Scores each side of the slot and notes where its edge lies, without choosing to move it.
  void SnapSlot(SlideFrame& slot) const;

 private:
  const RgbImage& m_image;
  Polarity m_polarity;
  int m_dpi;
  SideLog m_snapLog;
};

}  // namespace vesparol
