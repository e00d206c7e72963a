/*
 * Paints the areas that ">F" configuration lines describe onto a small white image and compares
 * the result with a bed painted by FillRect24. AreaFiller is handed nothing but the image, so the
 * settings reach it through the shared state that ParameterStore and TovaskConfig set up. The
 * configuration therefore has to be loaded before the filling, and the fixture clears the store
 * before and after each test.
 */
#include "control/prepare/area_filler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/tovask_config.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

constexpr int kBedWidth = 300;
constexpr int kBedHeight = 100;

RgbImage WhiteBed() { return RgbImage(kBedWidth, kBedHeight, 255); }

RgbImage BedWith(PixelRect rect, std::uint8_t gray) {
  RgbImage image = WhiteBed();
  FillRect24(image, rect, gray);
  return image;
}

RgbImage BedFilledBy(const std::string& lines) {
  const std::string block = "TovaskConfig\n>Model\n" + lines;
  ParameterStore::SetAddress(param::configBlock, block.c_str());
  TovaskConfig config;
  config.Load();

  RgbImage image = WhiteBed();
  AreaFiller(image).FillConfiguredAreas();
  return image;
}

class AreaFillerTest : public testing::Test {
 protected:
  AreaFillerTest() {
    ParameterStore::Clear();
    ParameterStore::Set(param::analysisResolution, 75);
  }
  ~AreaFillerTest() override { ParameterStore::Clear(); }

  test::Sandbox m_sandbox;
};

TEST_F(AreaFillerTest, TurnsInchesIntoPixelsOfTheImage) {
  // Position and size are cut to whole pixels separately and then added: at 75 dpi 0.5 and 0.25
  // inches become 37 and 18, so the bottom is 55, although 0.75 inches at once would give 56. An
  // origin beyond the image falls back on its last column or row, as 5 inches give 299, but one
  // exactly at the width, 4 inches or 300, paints nothing.
  const struct {
    const char* inches;
    PixelRect painted;
  } cases[] = {
      {"1.0 0.5 2.0 0.25", {75, 37, 225, 55}},
      {"0.5 0.5 0.5 0.5", {37, 37, 74, 74}},
      {"0.96 0 0.96 0.96", {72, 0, 144, 72}},
      {"-0.5 -0.5 1 1", {0, 0, 38, 38}},
      {"3 1 2 2", {225, 75, 300, 100}},
      {"5 0 1 1", {299, 0, 300, 75}},
      {"0 2 1 1", {0, 99, 75, 100}},
      {"4 0 1 1", {}},
      {"2 1 -1 -1", {}},
      {"1 1 3e38 1e9", {75, 75, 300, 100}},
      {"3e38 3e38 3e38 3e38", {299, 99, 300, 100}},
      {"-3e38 0 -3e38 1", {}},
  };
  for (const auto& [inches, painted] : cases) {
    EXPECT_EQ(BedFilledBy(std::string(">FRV ") + inches + " 9"), BedWith(painted, 9)) << inches;
  }
}

TEST_F(AreaFillerTest, ALaterAreaPaintsItsLowByteOverAnEarlierOne) {
  RgbImage expected = BedWith({0, 0, 75, 75}, 10);
  // 300 is 256 + 44, which leaves 44 as its low byte. The second area starts at column 75, so the
  // first keeps only the columns before it.
  FillRect24(expected, {75, 0, 225, 75}, 44);
  EXPECT_EQ(BedFilledBy(">FRV 0 0 2 1 10\n>FRV 1 0 2 1 300"), expected);
}

// The document path fills the areas again after the photo path did, and keeps the levels it
// counted in between, so a second filling must leave the image as the first left it.
TEST_F(AreaFillerTest, FillingAgainLeavesTheImageAsItWas) {
  const std::string block = "TovaskConfig\n>Model\n>FRV 0 0 2 1 10\n>FRV 1 0 2 1 44";
  ParameterStore::SetAddress(param::configBlock, block.c_str());
  TovaskConfig config;
  config.Load();

  RgbImage filledOnce = WhiteBed();
  AreaFiller(filledOnce).FillConfiguredAreas();
  RgbImage filledTwice = filledOnce;
  AreaFiller(filledTwice).FillConfiguredAreas();
  EXPECT_NE(filledOnce, WhiteBed());
  EXPECT_EQ(filledTwice, filledOnce);
}

TEST_F(AreaFillerTest, AnAreaAppliesOnlyToItsKindOfScan) {
  const struct {
    int adapter;
    int templateType;
    const char* kindsPainted;
  } cases[] = {{0, 0, "R"},  {2, 0, "R"},  {1, 0, "X"},  {1, 1, "XM"},
               {1, 2, "XS"}, {1, 3, "XL"}, {1, 4, "XM"}, {1, 5, "XS"}};
  for (const auto& scan : cases) {
    ParameterStore::Set(param::scannerUseKVA, scan.adapter);
    ParameterStore::Set(param::templateType, scan.templateType);
    std::string painted;
    // Each kind is tried alone and in black, so a difference from the white bed means that it was
    // applied. Adapter 1 paints X in each row and, by template type, one more of M, S and L, while
    // type 0 adds none.
    for (const char kind : std::string("RXMSL")) {
      if (BedFilledBy(std::string(">F") + kind + "V 0 0 1 1 0") != WhiteBed()) painted += kind;
    }
    EXPECT_EQ(painted, scan.kindsPainted) << scan.adapter << ", " << scan.templateType;
  }
}

TEST_F(AreaFillerTest, WithoutAConfigurationOnlyDeletesItsOldSideLog) {
  m_sandbox.SetSwitch("DebugLog");
  m_sandbox.SetSwitch("FillLog");
  m_sandbox.WriteBytes("_LogFill.txt", "old");

  RgbImage image = WhiteBed();
  AreaFiller(image).FillConfiguredAreas();
  EXPECT_EQ(image, WhiteBed());
  EXPECT_THAT(m_sandbox.FileNames(), testing::IsEmpty());
}

}  // namespace
}  // namespace vesparol
