/*
 * Runs the stage driver twice on a tiny flat page, once to the end and once cancelled through the
 * progress callback, and checks the outcome against the stage and progress left in the state.
 */
#include "zoning/stages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "zoning/core/image_input.h"

namespace vesparol::zoning {
namespace {

int g_reportCount = 0;

void CancelAtTheSecondReport(float, std::uint8_t* cancel) {
  *cancel = ++g_reportCount == 2 ? kCancelRun : 0;
}

ZoningState Page() {
  ZoningState state;
  // 20 x 10 pixels of three samples make the 600 bytes.
  EXPECT_EQ(SetImage(state, 75, {20, 10}, std::vector<std::uint8_t>(600, 200)), ZS_OK);
  return state;
}

// The caller finishes a run; the driver only says whether it was cut short.
TEST(RunStages, OnlyACancelledRunComesBackDone) {
  ZoningState finished = Page();
  const RunOutcome full = RunStages(finished);
  EXPECT_EQ(full.status, ZS_OK);
  EXPECT_FALSE(full.done);
  EXPECT_EQ(finished.m_stage, 4);
  EXPECT_EQ(finished.m_progress, 95);

  // The count outlives a run; left at 2 by an earlier one, it would never equal 2 again and
  // nothing would cancel.
  g_reportCount = 0;
  ZoningState cancelled = Page();
  cancelled.m_progressCallback = CancelAtTheSecondReport;
  const RunOutcome cut = RunStages(cancelled);
  // Cancelling is not a failure, so only `done` tells the runs apart.
  EXPECT_EQ(cut.status, ZS_OK);
  EXPECT_TRUE(cut.done);
  EXPECT_EQ(cancelled.m_stage, 1);
  EXPECT_EQ(cancelled.m_progress, 30);
}

}  // namespace
}  // namespace vesparol::zoning
