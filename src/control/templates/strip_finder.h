// Finds the film in the configured windows of a holder: the frames of a strip, or a large
// transparency that fills its window.

#pragma once

#include <optional>
#include <vector>

#include "services/rgb_image.h"
#include "services/template_type.h"

namespace vesparol {

class CFindStripsInTemplate {
 public:
  // Borrows the analysis image in linear light.
  CFindStripsInTemplate(const RgbImage& image, TemplateType holder);

  // Window by window. Empty when the library's search of a window broke off.
  std::optional<std::vector<PixelRect>> Find() const;

 private:
  std::vector<PixelRect> LoadWindows() const;
  std::optional<std::vector<PixelRect>> ProcessWindow(PixelRect window) const;

  const RgbImage& m_image;
  TemplateType m_holder;
  int m_dpi;
};

}  // namespace vesparol
