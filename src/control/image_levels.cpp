// A histogram holds counts, and its sums are of whole numbers far below the doubles' exact range,
// so the levels of a box added to those of the four bands around it are those of the whole image,
// to the last bit of every statistic.

#include "control/image_levels.h"

#include "services/point_operations.h"

namespace vesparol {

Histogram LevelsOfImage(const RgbImage& image, const std::optional<BoxLevels>& kept) {
  if (!kept) {
    Histogram levels;
    levels.AddImage(image);
    return levels;
  }
  const PixelRect box = ClipToImage(kept->box, image);
  const int width = image.Width();
  const int height = image.Height();
  Histogram levels = kept->levels;
  levels.AddRect(image, {0, 0, width, box.top});
  levels.AddRect(image, {0, box.bottom, width, height});
  levels.AddRect(image, {0, box.top, box.left, box.bottom});
  levels.AddRect(image, {box.right, box.top, width, box.bottom});
  return levels;
}

}  // namespace vesparol
