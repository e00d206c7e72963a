#include "control/templates/film_windows.h"

#include <variant>

#include "services/inches.h"
#include "services/tovask_config.h"

namespace vesparol {

std::vector<PixelRect> ConfiguredFilmWindows(TemplateType holder, int dpi) {
  std::vector<PixelRect> windows;
  for (const TemplateRecord& record : ConfiguredTemplateLayouts()) {
    const auto* window = std::get_if<FilmWindow>(&record);
    if (!window || static_cast<TemplateType>(window->templateType) != holder) continue;

    // Unlike other areas, a window has each side truncated where it lies.
    const auto [x, y, width, height] = window->area;
    windows.push_back(
        {ToPixels(x, dpi), ToPixels(y, dpi), ToPixels(x + width, dpi), ToPixels(y + height, dpi)});
  }
  return windows;
}

}  // namespace vesparol
