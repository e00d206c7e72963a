/*
 * Checks the curve that brightens levels by a gamma, with a straight line replacing its steep dark
 * end. Curves come from a gamma alone, from a gamma with a slope limit, or from the parameter
 * store, which the fixture clears around each test because it is shared state.
 */
#include "services/tone_curve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "services/log.h"
#include "services/parameter_store.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

class ToneCurveTest : public testing::Test {
 protected:
  ToneCurveTest() { ParameterStore::Clear(); }
  ~ToneCurveTest() override { ParameterStore::Clear(); }
};

TEST_F(ToneCurveTest, IsStraightUpToTheKneeAndAGammaCurveBeyond) {
  const ToneCurve curve = ToneCurve::InitGamma(2.2);
  for (std::uint8_t level = 0; level <= 20; ++level) EXPECT_EQ(curve(level), 4 * level);

  RgbImage image(1, 2, {0, 5, 20, 21, 128, 255});
  curve.Apply(image);
  EXPECT_EQ(image, RgbImage(1, 2, {0, 20, 80, 82, 186, 255}));
}

// With gamma 2, level 15 becomes 62 and level 16 becomes 64, so the chord to 16 has slope 4. The
// first chord within 3.9 is the one to (17, 66), of slope 3.88.
TEST_F(ToneCurveTest, TheDarkEndHasTheChordsSlopeNotTheLimits) {
  EXPECT_EQ(ToneCurve::Build(2, 4.0)(10), 40);
  // 10 * 66 / 17 = 38.8 is cut to 38. The limit itself would have given 39.
  EXPECT_EQ(ToneCurve::Build(2, 3.9)(10), 38);
}

TEST_F(ToneCurveTest, AHugeGammaOrAnUnreachableLimitStillGivesACurve) {
  // Such a gamma sends every level above 0 to 255. The first chord no steeper than 4 then ends at
  // level 64, with slope 255 / 64 = 3.98, and level 32 gets 127.5, cut to 127.
  const ToneCurve step = ToneCurve::InitGamma(3e38);
  EXPECT_EQ(step(0), 0);
  EXPECT_EQ(step(32), 127);
  EXPECT_EQ(step(64), 255);
  // The chord to white has slope 1, so none meets a limit of 0.5. The result is the identity.
  EXPECT_EQ(ToneCurve::Build(2.2, 0.5)(100), 100);
}

TEST_F(ToneCurveTest, TheParametersChooseGammaAndSlopeLimit) {
  // level128 tells the gamma: 186 means 2.2 and 166 means 1.6, which takes model "Q118", selector
  // "90" and the negative flag together. level1 tells the limit: 4 with it, 21 or 8 without, as
  // 255 * (1/255)^(1/2.2) = 20.5 rounds to 21. Flag 75 lifts the limit unless flag 70 is set too.
  const struct {
    const char* model;
    const char* selector;
    int negative, flag75, flag70;
    int level1, level128;
  } cases[] = {
      {nullptr, nullptr, 1, 0, 0, 4, 186}, {"Q118", "90", 1, 0, 0, 4, 166},
      {"Q118", "90", 0, 0, 0, 4, 186},     {"Q118", "91", 1, 0, 0, 4, 186},
      {"Q1180", "90", 1, 0, 0, 4, 186},    {"Q1", "1", 0, 1, 0, 21, 186},
      {"Q1", "1", 0, 1, 1, 4, 186},        {"Q118", "90", 1, 1, 0, 8, 166},
  };
  for (const auto& scan : cases) {
    // scan refers into the array, so the difference is the index of the case.
    SCOPED_TRACE(&scan - cases);
    ParameterStore::SetAddress(param::modelString, scan.model);
    ParameterStore::SetAddress(param::selectorString, scan.selector);
    ParameterStore::Set(param::photoNegative, scan.negative);
    ParameterStore::Set(param::hostFlag75, scan.flag75);
    ParameterStore::Set(param::hostFlag70, scan.flag70);
    const ToneCurve curve = ToneCurve::InitFromParameters();
    EXPECT_EQ(curve(1), scan.level1);
    EXPECT_EQ(curve(128), scan.level128);
  }
}

TEST_F(ToneCurveTest, LogsItsGamma) {
  const test::Sandbox sandbox;
  ParameterStore::Set(param::logEnabled, 1);
  SetLogFileName("_AnalysisLog.txt");
  ToneCurve::InitGamma(1.4);
  EXPECT_THAT(sandbox.ReadText("_AnalysisLog.txt"), testing::EndsWith("   Gamma = 1.400000\n"));
}

}  // namespace
}  // namespace vesparol
