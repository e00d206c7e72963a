// What the paths share during one analysis.

#pragma once

#include <optional>

#include "imagelib/imagelib.h"
#include "services/histogram.h"
#include "services/rgb_image.h"

namespace vesparol {

// The host may name a mode that does not exist.
enum class AnalysisMode { kFirstPhoto = 0, kEachPhoto = 1, kAllPhotos = 2, kWholeBed = 3 };

// The levels of one box of the image, which more than one test may ask for.
struct BoxLevels {
  PixelRect box;
  Histogram levels;
};

struct AnalysisRun {
  RgbImage m_image;  // Edited in place by the paths.
  int m_dpi = 0;
  AnalysisMode m_mode = AnalysisMode::kFirstPhoto;
  bool m_lidRemoved = false;

  imagelib::VardenmorContext m_analysis;
  bool m_resultsFromLibrary = false;  // The results log shows m_analysis's regions.
  // Of m_image as it is now: whoever edits the image must drop them.
  std::optional<BoxLevels> m_boxLevels;
};

}  // namespace vesparol
