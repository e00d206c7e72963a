// The analysis behind DoAnalysis: prepares the image, chooses a path and keeps the answer.

#pragma once

#include "control/interframe_gaps.h"
#include "control/result_list.h"
#include "services/log.h"
#include "services/rgb_image.h"
#include "vesparol/records.h"

namespace vesparol {

struct Preview {
  // The masked analysis image, of the size in param::analysisWidth and param::analysisHeight.
  // Empty when the scan is unusable.
  RgbImage image;
  // What the host sent, in scan pixels.
  int scanWidth = 0;
  int scanHeight = 0;
};

class ImageFinder {
 public:
  ImageFinder();
  ~ImageFinder();
  ImageFinder(const ImageFinder&) = delete;
  ImageFinder& operator=(const ImageFinder&) = delete;

  // Starts a scan, forgetting the last one's answer.
  void Init() noexcept;

  // Always leaves at least one region, and their count in param::regionCount.
  void FindImages(Preview preview) noexcept;

  RegionTypedef GetRegion(int index) const noexcept;
  PolygonTypedef GetPolygon(int index) const noexcept;

  void Term() noexcept;

 private:
  void Reset(const BedMapping& bed) noexcept;
  void PublishResults() noexcept;

  SideLog m_resultsLog;
  ResultList m_results;
  InterframeGaps m_interframeGaps{};
};

}  // namespace vesparol
