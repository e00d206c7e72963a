// Everything the library knows about one image. It is plain data; the steps are free functions.

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "imagelib/core/records.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Tells ink from paper when the histogram cannot.
inline constexpr std::uint8_t kDefaultThreshold = 208;

struct VardenmorContext {
  // ---- The image.

  int m_bitsPerPixel = 0;  // 8 or 24; 0 without an image.
  Resolution m_resolution;
  int m_dpi = 0;  // m_resolution.Mean(), the unit of every rule unless it says otherwise.
  ByteMap m_gray;
  std::array<ByteMap, 3> m_planes;  // Red, green and blue; empty for gray input.

  // ---- Ink and paper.

  std::optional<LevelCounts> m_histogram;  // Of m_gray.
  // For gray and the three planes. A level below the threshold is ink.
  std::array<std::uint8_t, 4> m_thresholds{kDefaultThreshold, kDefaultThreshold, kDefaultThreshold,
                                           kDefaultThreshold};
  LabelMap m_labelMap;  // Foreground where there is ink.
  LabelMap m_workMap;   // Starts as a copy of it, and is edited by the steps.
  int m_marginX = 0;    // Gaps of up to this many pixels do not part a component.
  int m_marginY = 0;
  // What the photo finder left unexplained, for the document score. Empty until it has run.
  LabelMap m_residualMap;

  // ---- What was found. Removing or appending moves records, so hold indexes.

  std::vector<VardenmorComponent> m_components;
  std::vector<VardenmorRegion> m_regions;
  double m_Skew = 0;      // Radians; positive when lines descend to the right.
  int m_orientation = 0;  // Of the text: 0 or 90 degrees.

  bool HasImage() const { return m_bitsPerPixel != 0; }
  bool IsColour() const { return m_bitsPerPixel == 24; }
  Size ImageSize() const { return m_gray.Extent(); }
};

}  // namespace vesparol::imagelib
