// The run is a table: a progress report, then the stage it announces. The caller's callback may
// cancel at any report, and the stages completed before it stay.

#include "zoning/stages.h"

#include <array>
#include <vector>

#include "zoning/blobs/extract_blobs.h"
#include "zoning/classify/classify_regions.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"
#include "zoning/final/containers/sub_zoning.h"
#include "zoning/final/final_types.h"
#include "zoning/regions/build_regions.h"

namespace vesparol::zoning {
namespace {

using StageFunction = ZoningStatus (*)(ZoningState&);

// A region's crop is zoned by the same four stages, called one by one and without reports.
// Statuses other than a failure stay in the state and let the next stage run.
ZoningStatus ZoneCrop(ZoningState& crop) {
  constexpr std::array<StageFunction, 4> kCropStages{
      RunStage1, RunStage2, [](ZoningState& state) { return ClassifyRegions(state); },
      FinalizeRegionTypes};
  ZoningStatus status = ZS_OK;
  for (const StageFunction stage : kCropStages) {
    status = stage(crop);
    if (status == ZS_FAILED) return ZS_FAILED;
  }
  return status;
}

ZoningStatus SubZone(ZoningState& state) { return SubZoneContainers(state, ZoneCrop); }

ZoningStatus RunStage3(ZoningState& state) { return ClassifyRegions(state, SubZone); }

// The stage number of the closing report, which announces no stage.
constexpr int kNoStage = 0;

struct StageRow {
  float percent;
  StageFunction run;
  int stage;
};

constexpr std::array<StageRow, 5> kStageTable{{
    {20, RunStage1, 1},
    {30, RunStage2, 2},
    {65, RunStage3, 3},
    {90, FinalizeRegionTypes, 4},
    {95, nullptr, kNoStage},
}};

// A missing callback never cancels.
bool ReportCancels(ZoningState& state, float percent) {
  state.m_progress = percent;
  if (state.m_progressCallback != nullptr)
    state.m_progressCallback(state.m_progress, &state.m_cancel);
  return state.m_cancel == kCancelRun;
}

}  // namespace

ZoningStatus RunStage2(ZoningState& state) {
  state.m_status = ExtractBlobs(state);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  state.m_status = BuildRegions(state);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  // Assigning {} would only empty the list and keep its array for the engine's lifetime.
  state.m_blobs = std::vector<BlobRecord>();
  return ZS_OK;
}

RunOutcome RunStages(ZoningState& state) {
  if (!HasPixelsAndResolution(state)) return {};
  for (const StageRow& row : kStageTable) {
    if (ReportCancels(state, row.percent)) return {ZS_OK, true};
    if (row.run == nullptr) continue;  // The closing report.
    state.m_status = row.run(state);
    if (state.m_status == ZS_FAILED) return {ZS_FAILED, false};
    state.m_stage = row.stage;
  }
  return {};
}

}  // namespace vesparol::zoning
