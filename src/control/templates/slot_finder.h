// Finds mounted slides in the configured slots of a holder.

#pragma once

#include <optional>
#include <vector>

#include "services/rgb_image.h"

namespace vesparol {

class CFindSlidesInTemplate {
 public:
  // Borrows the toned analysis image.
  explicit CFindSlidesInTemplate(const RgbImage& image);

  // The openings of the occupied slots, in slot order. Nothing when no slot is configured.
  std::optional<std::vector<PixelRect>> Find() const;

 private:
  const RgbImage& m_image;
};

}  // namespace vesparol
