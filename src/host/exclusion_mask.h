// Hides the parts of the bed that must not be analysed, by painting them with the lid's gray so
// that they look like empty bed to every later stage.
//
// An edge area (a hinge, a ruler, the document guide) becomes a margin along the whole of that
// edge. A recolour area (a patch where the lid looks different) is painted either whole or only
// where it shows the lid's own near-gray levels, which spares an item that lies over it.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "services/point_operations.h"
#include "services/rgb_image.h"
#include "vesparol/records.h"

namespace vesparol {

// The host's areas; none when their address is null.
std::span<const ScanBedArea> HostExclusionAreas() noexcept;

class ExclusionMask {
 public:
  // The two ranges of luma in which a recolour area shows the lid.
  struct LumaBands {
    LevelRange a;
    LevelRange b;
  };

  // Reads the host's areas for an analysis image of this size and resolution.
  void Init(int width, int height, int dpi);

  // `image` may have fewer rows than Init was told.
  void Apply(RgbImage& image) const;

 private:
  struct RecolourArea {
    PixelRect rect;
    LumaBands bands;
  };

  void AddEdgeArea(const ScanBedArea& area);
  void AddRecolourArea(const ScanBedArea& area);
  void Recolour(RgbImage& image, const RecolourArea& area, std::uint8_t lidGray) const;
  void PaintMargins(RgbImage& image, std::uint8_t lidGray) const;

  PixelRect m_bed;
  PixelRect m_insideMargins;
  std::vector<RecolourArea> m_recolourAreas;
  bool m_testsBands = false;
};

}  // namespace vesparol
