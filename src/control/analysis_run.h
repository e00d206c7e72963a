// What the paths share during one analysis.

#pragma once

#include "imagelib/imagelib.h"
#include "services/rgb_image.h"

namespace vesparol {

// The host may name a mode that does not exist.
enum class AnalysisMode { kFirstPhoto = 0, kEachPhoto = 1, kAllPhotos = 2, kWholeBed = 3 };

struct AnalysisRun {
  RgbImage m_image;  // Edited in place by the paths.
  int m_dpi = 0;
  AnalysisMode m_mode = AnalysisMode::kFirstPhoto;
  bool m_lidRemoved = false;

  imagelib::VardenmorContext m_analysis;
  bool m_resultsFromLibrary = false;  // The results log shows m_analysis's regions.
};

}  // namespace vesparol
