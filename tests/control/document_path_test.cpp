#include "control/document_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "control/prepare/area_filler.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/tone_curve.h"
#include "services/tovask_config.h"
#include "support/noise.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

class LegacyLevelsTest : public testing::Test {
 protected:
  LegacyLevelsTest() {
    ParameterStore::Clear();
    ParameterStore::Set(param::analysisResolution, 75);
  }
  ~LegacyLevelsTest() override { ParameterStore::Clear(); }

  // The configuration publishes its areas while it lives.
  void Configure(const std::string& lines) {
    m_block = "TovaskConfig\n>Model\n" + lines;
    ParameterStore::SetAddress(param::configBlock, m_block.c_str());
    m_config.emplace();
    m_config->Load();
  }

  test::Sandbox m_sandbox;
  std::string m_block;
  std::optional<TovaskConfig> m_config;
};

RgbImage RandomImage(test::Noise& noise, int width, int height) {
  RgbImage image(width, height);
  for (std::uint8_t& sample : image.Samples())
    sample = static_cast<std::uint8_t>(noise.Between(0, 255));
  return image;
}

// The plain order: tone, fill, brighten, each over the whole image.
RgbImage PlainLegacyLevels(RgbImage image, const std::optional<LevelTable>& tone) {
  if (tone) MapLevels(image.Samples(), *tone);
  AreaFiller(image).FillConfiguredAreas();
  BrightenImage(image.Samples(), 15);
  return image;
}

RgbImage LegacyLevels(RgbImage image, const std::optional<LevelTable>& tone) {
  PrepareLevelsForLegacyZoning(image, tone);
  return image;
}

// Every other level goes through the curve, but a filled area keeps its own level, brightened and
// never toned, the later of two overlapping areas showing. An adapter's area is not for the glass.
TEST_F(LegacyLevelsTest, AreTheToneTheFillingAndTheBrighteningInTurn) {
  const struct {
    const char* areas;
    int filledLevel;  // At (40, 40), in pixels at 75 dpi; 0 for none.
  } cases[] = {{"", 0},
               {">FRV 0.4 0.4 0.5 0.4 64", 79},
               {">FRV 0 0 1 1 200\n>FRV 0.5 0.5 1 1 9", 24},
               {">FXV 0 0 1 1 64", 0}};
  test::Noise noise(11);
  const ToneCurve curve = ToneCurve::InitGamma(2.2);
  const RgbImage image = RandomImage(noise, 150, 120);
  for (const auto& [areas, filledLevel] : cases) {
    Configure(areas);
    for (const std::optional<LevelTable>& tone :
         {std::optional(curve.Levels()), std::optional<LevelTable>()}) {
      SCOPED_TRACE(testing::Message()
                   << "areas '" << areas << "', " << (tone ? "" : "un") << "toned");
      const RgbImage prepared = LegacyLevels(image, tone);
      EXPECT_EQ(prepared, PlainLegacyLevels(image, tone));
      if (filledLevel != 0) {
        EXPECT_EQ(prepared.At(40, 40)[1], filledLevel);
      }
    }
  }
}

}  // namespace
}  // namespace vesparol
