// Pages through the public interface, with the legacy zoning switched on.

#include <gmock/gmock.h>

#include "interface/drawn_bed_settings.h"
#include "interface/scan.h"
#include "interface/whole_bed.h"
#include "support/sandbox.h"
#include "support/scene.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Scans drawn pages with the legacy zoning switched on and checks the box, outline, type, skew and
// flags that reach the host. The fixture sets the switch before each test body, and its sandbox
// also holds the logs and dumps that some tests read back. Most pages are drawn without noise, so
// that boxes can be compared to the pixel. The expected sides are those of the ink plus a margin
// of 0.08 inch, which is 6 pixels at 75 dpi, 4 at 50 and 2 at 25.
constexpr int kJunkType = 0;
constexpr int kTextType = 1;
constexpr int kDrawingType = 3;

// Leaves out skew, type and colour, for tests that are only about where the box lies.
PixelRect BoxOf(const RegionTypedef& region) {
  return {region.left, region.top, region.right, region.bottom};
}

// Twelve lines of six words, and far below them three more: ink from (50, 40) to (295, 330).
Scene TwoBlocks() {
  // The paper between rows 178 and 300 lets other tests hide the lower block without touching the
  // upper one.
  Scene scene(400, 400, kPaper);
  scene.Words({50, 40, 195, 178}, kText).Words({150, 300, 295, 330}, kText);
  return scene;
}

class LegacyDocument : public ::testing::Test {
 protected:
  LegacyDocument() { m_sandbox.SetSwitch("VardenmorAnalysis"); }

  Sandbox m_sandbox;
};

TEST_F(LegacyDocument, TwoBlocksGiveOneBoxWithAMarginAndAnOutlineWithout) {
  const ScanResult result =
      Scan(TwoBlocks().Image(),
           Document({.parameters = {{param::polygonOutput, 1}, {param::orientation, 90}}}));

  // The ink from (50, 40) to (295, 330) grows by 6 on each side, and one box spans both blocks.
  EXPECT_THAT(result.regions,
              ElementsAre(RegionTypedef{44, 34, 301, 336, 0.0, kTextType, kColourTypeColour}));
  // The outline keeps to the ink and is closed: its fifth point repeats the first.
  EXPECT_THAT(result.polygons,
              ElementsAre(ScanPolygon{
                  .x = {50, 295, 295, 50, 50}, .y = {40, 40, 330, 330, 40}, .type = kTextType}));
  EXPECT_EQ(result.fullBedResult, 0);
  EXPECT_EQ(result.blankPage, 0);
  EXPECT_EQ(result.orientation, 90) << "this zoning leaves it alone";
}

TEST_F(LegacyDocument, ATurnedPageGivesItsSkewAndABoxAroundAllItsInk) {
  for (const double degrees : {3.0, -5.0}) {
    SCOPED_TRACE(degrees);
    Scene scene(500, 500, kPaper);
    scene.Turn(degrees).Words({100, 100, 400, 340}, kText).AddNoise(2, 7);
    const ScanResult result = Scan(scene.Image(), Document());

    ASSERT_EQ(result.regions.size(), 1U);
    const RegionTypedef& page = result.regions.front();
    // The bounds are those of the ink after turning, which reach further than the block that was
    // asked for.
    const PixelRect ink = scene.DrawnBounds();
    EXPECT_NEAR(page.skew, degrees, 0.3);
    EXPECT_NEAR(page.left, ink.left - 6, 2);
    EXPECT_NEAR(page.top, ink.top - 6, 2);
    EXPECT_NEAR(page.right, ink.right + 6, 2);
    EXPECT_NEAR(page.bottom, ink.bottom + 6, 2);
    // Polygon output was not asked for, so the region still has its entry, but one without points.
    EXPECT_THAT(result.polygons.front().x, IsEmpty());
  }
}

TEST_F(LegacyDocument, TheBoxIsInScanPixelsAndStopsAtTheLastAnalysisPixel) {
  // Halved for analysis, the ink spans 100 to 295 across and 150 to 250 down. The margin makes
  // that 94 to 301 and 144 to 256, and the right side stops at 299, the last of 300 pixels.
  // Doubling gives 188, 288, 598 and 512, so the right side is 598 and not 599.
  Scene scene(600, 600, kPaper);
  scene.Fill({200, 300, 590, 500}, kInk);
  EXPECT_THAT(Scan(scene.Image(), Document({.dpi = 150, .gray = true})).regions,
              ElementsAre(RegionTypedef{188, 288, 598, 512, 0.0, kDrawingType, kColourTypeGray}));
}

// At 75 dpi, 3.5 inches is row 262, between the two blocks, and 246 is the level of toned paper.
// The lower block vanishes, and the box is that of the upper one: 195 + 6 = 201 and 178 + 6 = 184.
TEST_F(LegacyDocument, ConfiguredAreasAreFilledBeforeTheZoning) {
  const ScanResult result = Scan(
      TwoBlocks().Image(), Document({.model = "Q1",
                                     .selector = "1",
                                     .config = "TovaskConfig\n>M Q1 1\n>FRV 0 3.5 6 2 246\n"}));
  ASSERT_EQ(result.regions.size(), 1U);
  EXPECT_EQ(BoxOf(result.regions.front()), (PixelRect{44, 34, 201, 184}));
}

// Linear 150 is toned 200 and brightened to 215, which the zoning gets and the debug dump shows.
TEST_F(LegacyDocument, ThePageIsTonedOnceThenBrightened) {
  constexpr std::size_t kBitmapHeaderBytes = 54;
  // A row takes 64 * 3 = 192 bytes, already a multiple of four as the bitmap format requires.
  constexpr std::size_t kSamples = 64 * 48 * 3;  // Rows of the dump need no padding.
  for (const char* name : {"analysis", "bitmaps"}) m_sandbox.SetSwitch(name);
  Scan(RgbImage(64, 48, 150), Document({.parameters = {{param::debugMode, 2}}}));
  const std::string dump = m_sandbox.ReadBytes("_PeltoAutofind.bmp");
  // Must hold before the next line, since substr throws when the dump is shorter than its header.
  ASSERT_EQ(dump.size(), kBitmapHeaderBytes + kSamples);
  EXPECT_EQ(dump.substr(kBitmapHeaderBytes), std::string(kSamples, static_cast<char>(215)));
}

// 1200 / 300 is 4 inches, or row 300 at 75 dpi, just where the lower block starts. The lid's level
// is set to that of the toned paper.
TEST_F(LegacyDocument, WhatLiesInAnExcludedEdgeIsNotSeen) {
  // The bed's last quarter, in 1/300 inch.
  const ScanResult result =
      Scan(TwoBlocks().Image(), Document({.exclusionAreas = {{kAreaEdge, 0, 1200, 1600, 1600}},
                                          .parameters = {{param::scannerLidColor, 246}}}));
  ASSERT_EQ(result.regions.size(), 1U);
  EXPECT_EQ(BoxOf(result.regions.front()), (PixelRect{44, 34, 201, 184}));
}

TEST_F(LegacyDocument, WithoutAPageToReportItGivesTheWholeBedAndNeverCallsItBlank) {
  Tovask2 tovask;
  EXPECT_THAT(Scan(tovask, TwoBlocks().Image(), WholeBed(Document())), IsWholeBed(399, 399));

  // The same object, so nothing of that page may linger.
  Scene scene(400, 400, kPaper);
  EXPECT_THAT(Scan(tovask, scene.Image(), Document()), IsWholeBed(399, 399));

  // Even with its margin, a lone rule is more than twenty times as long as it is high.
  scene.Fill({30, 200, 370, 202}, kInk);
  // The rule of 340 x 2 pixels becomes 352 x 14 with its margin, about 25 times as long as high.
  EXPECT_THAT(Scan(tovask, scene.Image(), Document()), IsWholeBed(399, 399));
}

// The least area is 400.2 pixels at any resolution. At 25 dpi the margin is 2.
TEST_F(LegacyDocument, ASmallBoxIsJudgedWithItsMarginAsIfAt75Dpi) {
  // With the margin of 2 on each side the mark is 20 pixels wide. A height of 16 makes 20 x 20 =
  // 400, just under the limit, and 17 makes 20 x 21 = 420, just over it.
  const auto scanMark = [](int height) {
    return Scan(Scene(100, 100, kPaper).Fill({40, 40, 56, 40 + height}, kInk).Image(),
                Document({.dpi = 25}));
  };
  EXPECT_THAT(scanMark(16), IsWholeBed(99, 99));
  EXPECT_EQ(BoxOf(scanMark(17).regions.at(0)), (PixelRect{38, 38, 58, 59}));
}

TEST_F(LegacyDocument, WithNothingButJunkTheFirstPieceIsReportedWithoutAMargin) {
  // Small dark patches on the border count as shadows.
  Scene scene(400, 400, kPaper);
  // Both patches touch the left border, and the upper one is the piece reported. With a margin its
  // box would run from 94 to 130 down the page.
  scene.Fill({0, 100, 24, 124}, kInk).Fill({0, 300, 24, 324}, kInk);
  EXPECT_THAT(Scan(scene.Image(), Document()).regions,
              ElementsAre(RegionTypedef{0, 100, 24, 124, 0.0, kJunkType, kColourTypeColour}));
}

TEST_F(LegacyDocument, TheLogShowsTheLibrarysRegions) {
  m_sandbox.SetSwitch("analysis");
  m_sandbox.SetSwitch("DetailedLogEnabled");
  Scan(Scene(300, 300, kPaper).Fill({50, 60, 200, 210}, kInk).Image(), Document({.dpi = 50}));

  const std::string log = m_sandbox.ReadText("_AnalysisLog.txt");
  std::size_t position = 0;
  // The region is listed as the bare ink, and the box after it with the margin of 4 pixels: 50 - 4
  // = 46 and 210 + 4 = 214. A scan at 50 dpi is analysed as it is, not enlarged to 75.
  for (const char* line :
       {"\tdata brightened 15 counts for document analysis\n", "\tinternalize data: ok\n",
        "+++BoundingBoxFromVardenmorAnalysis()\n", " Time for Analysis = ",
        "\tRegion 0  l 50 t 60 r 200 b 210DRAWING    hidden=0    skew=0.000000  \n\n",
        "Orientation 0\n", "---BoundingBoxFromVardenmorAnalysis()\n",
        "\tm_analysis->m_number_of_full_regions =     1\n", "\t\tl=46  t=56  r=204  b=214\n",
        "\tNote: Analysis Results at 50 dpi\n"}) {
    // Ends the test when a line is missing, so that position never becomes npos and the next
    // substr cannot throw.
    ASSERT_THAT(log.substr(position), HasSubstr(line));
    position = log.find(line, position);
  }
}

}  // namespace
}  // namespace vesparol::test
