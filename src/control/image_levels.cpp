// A histogram holds counts, and its sums are of whole numbers far below the doubles' exact range,
// so the statistics of a box's levels added to those of the four bands around it are those of the
// whole image, to the last bit. Only the sums are needed, and they are taken without a histogram.

#include "control/image_levels.h"

#include "services/point_operations.h"

namespace vesparol {

RunningStats LevelStatsOfImage(const RgbImage& image, const std::optional<BoxLevels>& kept) {
  if (!kept) return LumaStatsOfRect(image, image.Bounds());
  const PixelRect box = ClipToImage(kept->box, image);
  const int width = image.Width();
  const int height = image.Height();
  RunningStats stats = kept->levels.Stats();
  for (const PixelRect band :
       {PixelRect{0, 0, width, box.top}, PixelRect{0, box.bottom, width, height},
        PixelRect{0, box.top, box.left, box.bottom},
        PixelRect{box.right, box.top, width, box.bottom}}) {
    stats.Add(LumaStatsOfRect(image, band));
  }
  return stats;
}

}  // namespace vesparol
