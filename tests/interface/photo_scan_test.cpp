// Prints on the glass through the public interface: the four analysis modes, the colour type of
// each print, scan pixels at any resolution, and the hand-over of a page to the document path.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "interface/drawn_bed_settings.h"
#include "interface/scan.h"
#include "interface/whole_bed.h"
#include "support/sandbox.h"
#include "support/scene.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kBedWidth = 638;
constexpr int kBedHeight = 877;

constexpr PixelRect kUpperPrint{60, 60, 510, 360};
constexpr PixelRect kLowerPrint{100, 450, 400, 750};

constexpr int kPhotoType = 2;

ScanSettings InMode(int mode, bool gray = false) {
  return {.gray = gray, .parameters = {{param::analysisMode, mode}}};
}

PixelRect BoxOf(const RegionTypedef& region) {
  return {region.left, region.top, region.right, region.bottom};
}

// Two gray prints whose brightness varies well beyond that of a blank card.
const RgbImage& TwoPrints() {
  static const Scene bed = [] {
    Scene scene(kBedWidth, kBedHeight, kLid);
    scene.Print(kUpperPrint, 1, PrintKind::kGray).Print(kLowerPrint, 2, PrintKind::kGray);
    return scene.AddNoise(2, 4);
  }();
  return bed.Image();
}

std::vector<PixelRect> BoxesOf(const ScanResult& result) {
  std::vector<PixelRect> boxes;
  for (const RegionTypedef& region : result.regions) boxes.push_back(BoxOf(region));
  return boxes;
}

TEST(PhotoScan, EachModeAnswersInItsOwnWay) {
  EXPECT_THAT(BoxesOf(Scan(TwoPrints(), InMode(0))), ElementsAre(kUpperPrint));
  EXPECT_THAT(BoxesOf(Scan(TwoPrints(), InMode(1))), ElementsAre(kUpperPrint, kLowerPrint));

  const ScanResult together = Scan(TwoPrints(), InMode(2));
  EXPECT_THAT(BoxesOf(together), ElementsAre(PixelRect{60, 60, 510, 750}));
  EXPECT_EQ(together.fullBedResult, 0);
  EXPECT_EQ(together.regions.front().type, 0);

  EXPECT_THAT(Scan(TwoPrints(), InMode(3)), IsWholeBed(kBedWidth - 1, kBedHeight - 1));
  for (const int otherMode : {4, 5, -1}) {
    const ScanResult result = Scan(TwoPrints(), InMode(otherMode));
    EXPECT_THAT(BoxesOf(result), ElementsAre(PixelRect{0, 0, kBedWidth - 1, kBedHeight - 1}));
    EXPECT_EQ(result.fullBedResult, 1);
  }
}

// Whatever the mode, a scan sent as gray finds the same prints and calls every one gray.
TEST(PhotoScan, AGrayScanFindsTheSamePrints) {
  for (const int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    const ScanResult colour = Scan(TwoPrints(), InMode(mode));
    const ScanResult gray = Scan(TwoPrints(), InMode(mode, true));
    EXPECT_EQ(BoxesOf(gray), BoxesOf(colour));
    for (const RegionTypedef& region : gray.regions) EXPECT_EQ(region.colourType, kColourTypeGray);
  }
}

TEST(PhotoScan, AColourPrintIsTypedColourAndATurnedOneKeepsItsSkew) {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Turn(4, 285, 210).Print(kUpperPrint, 3);
  const ScanResult result = Scan(bed.AddNoise(2, 5).Image(), InMode(0));

  ASSERT_EQ(result.regions.size(), 1U);
  const RegionTypedef& print = result.regions.front();
  EXPECT_EQ(print.type, kPhotoType);
  EXPECT_EQ(print.colourType, kColourTypeColour);
  EXPECT_NEAR(print.skew, 4.0, 0.5);
  const PixelRect drawn = bed.DrawnBounds();
  EXPECT_NEAR(print.left, drawn.left, 5);
  EXPECT_NEAR(print.top, drawn.top, 5);
  EXPECT_NEAR(print.right, drawn.right, 5);
  EXPECT_NEAR(print.bottom, drawn.bottom, 5);
}

// Every photo of the list is shown, but a blank card is no photo to snap.
TEST(PhotoScan, EveryPhotoModeDropsABlankCard) {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Print(kUpperPrint, 1, PrintKind::kGray).Fill(kLowerPrint, Gray(120));
  const RgbImage& preview = bed.AddNoise(2, 6).Image();

  const ScanResult first = Scan(preview, InMode(0));
  ASSERT_EQ(first.regions.size(), 1U);
  EXPECT_EQ(BoxOf(first.regions.front()), kUpperPrint);

  const ScanResult each = Scan(preview, InMode(1));
  ASSERT_EQ(each.regions.size(), 1U);
  EXPECT_EQ(BoxOf(each.regions.front()), kUpperPrint);
}

// Alone on the bed, an item is first told from a page by its levels, and those decide whether it
// is blank.
TEST(PhotoScan, ALoneItemIsDroppedOnlyWhenItIsBlank) {
  enum class Item { kBlankCard, kCardWithABandNearOneSide, kGrayPrint };
  const auto bedWith = [](Item item) {
    Scene bed(kBedWidth, kBedHeight, kLid);
    if (item == Item::kGrayPrint) return bed.Print(kLowerPrint, 2, PrintKind::kGray).AddNoise(2, 6);
    bed.Fill(kLowerPrint, Gray(30));
    // All that varies lies near one side, which the levels must take in.
    const PixelRect band{kLowerPrint.left + 20, kLowerPrint.top + 20, kLowerPrint.left + 60,
                         kLowerPrint.bottom - 20};
    if (item == Item::kCardWithABandNearOneSide) bed.Fill(band, Gray(120));
    return bed.AddNoise(2, 6);
  };
  const PixelRect wholeBed{0, 0, kBedWidth - 1, kBedHeight - 1};
  const struct {
    Item item;
    PixelRect answer;
  } kCases[] = {{Item::kBlankCard, wholeBed},
                {Item::kCardWithABandNearOneSide, kLowerPrint},
                {Item::kGrayPrint, kLowerPrint}};
  for (const auto& [item, answer] : kCases) {
    SCOPED_TRACE(static_cast<int>(item));
    const ScanResult result = Scan(bedWith(item).Image(), InMode(1));
    EXPECT_THAT(BoxesOf(result), ElementsAre(answer));
    EXPECT_EQ(result.fullBedResult, answer == wholeBed ? 1 : 0);
  }
}

// At 300 dpi the analysis sees a quarter of each side, so a side may be off by three scan pixels.
TEST(PhotoScan, BoxesAreInScanPixelsAtAnyResolution) {
  const ScanResult result = Scan(TwoPrints(), {.dpi = 300});
  ASSERT_EQ(result.regions.size(), 2U);
  for (int i = 0; i < 2; ++i) {
    const PixelRect drawn = i == 0 ? kUpperPrint : kLowerPrint;
    const PixelRect found = BoxOf(result.regions[i]);
    SCOPED_TRACE(i);
    EXPECT_NEAR(found.left, drawn.left, 3);
    EXPECT_NEAR(found.top, drawn.top, 3);
    EXPECT_NEAR(found.right, drawn.right, 3);
    EXPECT_NEAR(found.bottom, drawn.bottom, 3);
  }
}

class PageOnTheGlass : public ::testing::Test {
 protected:
  PageOnTheGlass() {
    m_sandbox.SetSwitch("VardenmorAnalysis");
    m_sandbox.SetSwitch("analysis");
  }

  std::string Log() const { return m_sandbox.ReadText("_AnalysisLog.txt"); }

  Sandbox m_sandbox;
};

// Black words on white paper, which covers most of the bed.
TEST_F(PageOnTheGlass, IsAnsweredAsTheDocumentPathAnswersIt) {
  Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Fill({40, 40, 600, 840}, Gray(235)).Words({90, 100, 540, 700}, {.ink = Gray(4)});
  const RgbImage& preview = bed.AddNoise(2, 7).Image();

  const ScanResult asDocument = Scan(preview, {.parameters = {{param::photoMode, 1}}});
  ASSERT_EQ(asDocument.regions.size(), 1U);
  EXPECT_EQ(asDocument.fullBedResult, 0);

  EXPECT_EQ(BoxesOf(Scan(preview, InMode(1))), BoxesOf(asDocument));
  EXPECT_THAT(Log(), HasSubstr("Switching to document analysis"));
}

TEST_F(PageOnTheGlass, ABareBedIsHandedOverToo) {
  Scene bed(kBedWidth, kBedHeight, kLid);
  const ScanResult result = Scan(bed.AddNoise(2, 8).Image(), InMode(1));
  EXPECT_THAT(BoxesOf(result), ElementsAre(PixelRect{0, 0, kBedWidth - 1, kBedHeight - 1}));
  EXPECT_EQ(result.fullBedResult, 1);
  EXPECT_EQ(result.blankPage, 0);
  EXPECT_THAT(Log(), HasSubstr("Switching to document analysis"));
}

}  // namespace
}  // namespace vesparol::test
