// The engine is the zoning library's way in, so it is where running out of memory becomes a
// failed status: the steps beneath it build aside and move in, which leaves the state whole.

#include "zoning/zoning_engine.h"

#include <exception>
#include <vector>

#include "zoning/core/image_input.h"

namespace vesparol::zoning {
namespace {

constexpr int kFinalStage = 4;

void MarkRegionsFinal(std::vector<RegionRecord>& regions) {
  for (RegionRecord& region : regions) region.m_final = true;
}

// Steps throw only for lack of memory: std::bad_alloc, or std::length_error for a size beyond
// the address space.
RunOutcome GuardedStages(ZoningState& state) {
  try {
    return RunStages(state);
  } catch (const std::exception&) {
    return {ZS_FAILED, false};
  }
}

}  // namespace

ZoningStatus ZoningEngine::SetImage(int dpi, Size size, std::span<const std::uint8_t> rgb) {
  try {
    return zoning::SetImage(m_state, dpi, size, rgb);
  } catch (const std::exception&) {
    return ZS_FAILED;
  }
}

void ZoningEngine::SetProgressCallback(ZoningProgressCallback callback) {
  m_state.m_progressCallback = callback;
  m_state.m_progress = 0;
  m_state.m_cancel = 0;
}

RunOutcome ZoningEngine::Run(RegionClassFlags flags) {
  m_state.m_flagSet = flags;
  if (!m_state.HasImage()) return {ZS_OK, false};
  const RunOutcome stages = GuardedStages(m_state);
  m_state.m_status = stages.status;
  if (stages.status == ZS_FAILED) return {ZS_FAILED, false};
  MarkRegionsFinal(m_state.m_regions);
  // The stages are done only when cancelled, and then keep the count of those they completed; a
  // page without pixels or resolution has nothing to do and is finished at once.
  if (!stages.done) m_state.m_stage = kFinalStage;
  return {ZS_OK, true};
}

PostPassOutcome ZoningEngine::ReclassifyAfterRun(RegionClassFlags flags, PostPassSteps steps) {
  try {
    return zoning::ReclassifyAfterRun(m_state, flags, steps);
  } catch (const std::exception&) {
    return {ZS_FAILED};
  }
}

}  // namespace vesparol::zoning
