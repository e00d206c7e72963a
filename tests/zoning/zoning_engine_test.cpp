#include "zoning/zoning_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/scene.h"

namespace vesparol::zoning {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What the callback saw, and what it writes back: `answer` at the report of `cancelAt`, 0 at the
// others.
struct Listener {
  std::vector<float> reports;
  float cancelAt = -1;
  std::uint8_t answer = 0;
};
Listener g_listener;

void Listen(float percent, std::uint8_t* cancel) {
  g_listener.reports.push_back(percent);
  *cancel = percent == g_listener.cancelAt ? g_listener.answer : 0;
}

class ZoningEngineRun : public testing::Test {
 protected:
  ZoningEngineRun() {
    g_listener = {};
    m_engine.SetProgressCallback(Listen);
  }

  // A page of text and a print at 75 dpi.
  void SetPage() {
    const test::Scene scene = test::Scene(150, 100)
                                  .Words({10, 10, 140, 40})
                                  .Print({20, 50, 80, 90}, 7, test::PrintKind::kColour);
    const RgbImage& image = scene.Image();
    ASSERT_EQ(m_engine.SetImage(75, {image.Width(), image.Height()}, image.Samples()), ZS_OK);
  }

  ZoningEngine m_engine;
};

TEST_F(ZoningEngineRun, ReportsEveryStageInOrder) {
  SetPage();
  const RunOutcome outcome = m_engine.Run(ALL_CLASS_FLAGS);
  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_TRUE(outcome.done);
  EXPECT_THAT(g_listener.reports, ElementsAre(20, 30, 65, 90, 95));
  EXPECT_EQ(m_engine.State().m_stage, 4);
  EXPECT_EQ(m_engine.State().m_flagSet, 0x7FFu);
  EXPECT_FALSE(m_engine.State().m_levelMap.IsEmpty());
}

TEST_F(ZoningEngineRun, ACancelKeepsTheStagesCompletedBeforeIt) {
  const struct {
    float cancelAt;
    std::uint8_t answer;
    std::vector<float> reports;
    int stage;
    bool stage1Ran;
  } cases[] = {
      {20, 1, {20}, 0, false},
      {65, 1, {20, 30, 65}, 2, true},
      {95, 1, {20, 30, 65, 90, 95}, 4, true},
      {20, 2, {20, 30, 65, 90, 95}, 4, true},  // Only 1 cancels.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << int{c.answer} << " at " << c.cancelAt);
    m_engine = ZoningEngine();
    g_listener = {{}, c.cancelAt, c.answer};
    m_engine.SetProgressCallback(Listen);
    SetPage();
    m_engine.State().m_regions.resize(2);

    const RunOutcome outcome = m_engine.Run(ALL_CLASS_FLAGS);
    EXPECT_EQ(outcome.status, ZS_OK);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(g_listener.reports, c.reports);
    EXPECT_EQ(m_engine.State().m_stage, c.stage);
    EXPECT_EQ(!m_engine.State().m_levelMap.IsEmpty(), c.stage1Ran);
    for (const RegionRecord& region : m_engine.State().m_regions) EXPECT_TRUE(region.m_final);
  }
}

TEST_F(ZoningEngineRun, APageWithoutPixelsOrResolutionIsFinishedAtOnce) {
  const struct {
    const char* name;
    int dpi;
    Size size;
  } cases[] = {{"no pixels", 75, {0, 0}}, {"no rows", 75, {40, 0}}, {"no resolution", 0, {2, 1}}};
  const std::vector<std::uint8_t> bytes(6, 128);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_engine = ZoningEngine();
    g_listener = {};
    m_engine.SetProgressCallback(Listen);
    ASSERT_EQ(m_engine.SetImage(c.dpi, c.size, bytes), ZS_OK);

    const RunOutcome outcome = m_engine.Run(ALL_CLASS_FLAGS);
    EXPECT_EQ(outcome.status, ZS_OK);
    EXPECT_TRUE(outcome.done);
    EXPECT_THAT(g_listener.reports, IsEmpty());
    EXPECT_EQ(m_engine.State().m_stage, 4);
    EXPECT_THAT(m_engine.State().m_regions, IsEmpty());
  }
}

TEST_F(ZoningEngineRun, WithoutAnImageNothingRuns) {
  EXPECT_EQ(m_engine.SetImage(75, {-1, 10}, {}), ZS_FAILED);
  const RunOutcome outcome = m_engine.Run(ALL_CLASS_FLAGS);
  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_FALSE(outcome.done);
  EXPECT_THAT(g_listener.reports, IsEmpty());
  EXPECT_EQ(m_engine.State().m_stage, 0);
}

TEST_F(ZoningEngineRun, AFailedImageReplacesTheLastOne) {
  SetPage();
  EXPECT_EQ(m_engine.SetImage(75, {150, 100}, std::vector<std::uint8_t>(100)), ZS_FAILED);
  EXPECT_FALSE(m_engine.Run(ALL_CLASS_FLAGS).done);
  EXPECT_THAT(g_listener.reports, IsEmpty());
}

TEST_F(ZoningEngineRun, RunsWithoutACallback) {
  SetPage();
  m_engine.SetProgressCallback(nullptr);
  const RunOutcome outcome = m_engine.Run(TEXT_FLAG);
  EXPECT_TRUE(outcome.done);
  EXPECT_EQ(m_engine.State().m_stage, 4);
  EXPECT_THAT(g_listener.reports, IsEmpty());
}

}  // namespace
}  // namespace vesparol::zoning
