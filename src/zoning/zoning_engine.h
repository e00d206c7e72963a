// The page-zoning engine: it divides a document page into typed regions. One engine serves one
// page: give it the image, a progress callback, and run it once.

#pragma once

#include <cstdint>
#include <span>

#include "zoning/core/region_class.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"
#include "zoning/final/postpass/reclassify_after_run.h"
#include "zoning/stages.h"

namespace vesparol::zoning {

class ZoningEngine {
 public:
  // RGB, three bytes a pixel in rows without padding.
  [[nodiscard]] ZoningStatus SetImage(int dpi, Size size, std::span<const std::uint8_t> rgb);
  void SetProgressCallback(ZoningProgressCallback callback);

  // Zones the page, choosing among the classes that `flags` enables. Every region is final
  // afterwards, unless the run failed.
  RunOutcome Run(RegionClassFlags flags);

  // The post-pass that the document path runs once after the run.
  PostPassOutcome ReclassifyAfterRun(RegionClassFlags flags, PostPassSteps steps = {});

  const ZoningState& State() const { return m_state; }
  ZoningState& State() { return m_state; }

 private:
  ZoningState m_state;
};

}  // namespace vesparol::zoning
