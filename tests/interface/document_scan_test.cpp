// Pages through the public interface, zoned by the engine: the box of the content with a margin,
// its skew and orientation, and whether the page is blank.

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>

#include "interface/drawn_bed_settings.h"
#include "interface/scan.h"
#include "interface/whole_bed.h"
#include "support/printed_text.h"
#include "support/sandbox.h"
#include "support/scene.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kPageType = 6;
constexpr int kMargin = 6;  // 0.08 inch at 75 dpi.

PixelRect BoxOf(const RegionTypedef& region) {
  return {region.left, region.top, region.right, region.bottom};
}

// Where the page's box should lie, give or take the few pixels by which the zones pass the ink.
void ExpectBoxAroundInk(const RegionTypedef& page, PixelRect ink, int margin = kMargin,
                        int tolerance = 4) {
  EXPECT_NEAR(page.left, ink.left - margin, tolerance);
  EXPECT_NEAR(page.top, ink.top - margin, tolerance);
  EXPECT_NEAR(page.right, ink.right + margin, tolerance);
  EXPECT_NEAR(page.bottom, ink.bottom + margin, tolerance);
}

// The box around the zones that the detailed log lists for the page, in analysis pixels.
std::optional<PixelRect> ZonesInLog(const std::string& log) {
  static const std::regex kZoneLine(R"(\tRegion \d+  l (\d+) t (\d+) r (\d+) b (\d+)\n\t)");
  std::optional<PixelRect> box;
  for (auto line = std::sregex_iterator(log.begin(), log.end(), kZoneLine);
       line != std::sregex_iterator(); ++line) {
    const PixelRect zone{std::stoi((*line)[1]), std::stoi((*line)[2]), std::stoi((*line)[3]),
                         std::stoi((*line)[4])};
    const PixelRect all = box.value_or(zone);
    box = PixelRect{std::min(all.left, zone.left), std::min(all.top, zone.top),
                    std::max(all.right, zone.right), std::max(all.bottom, zone.bottom)};
  }
  return box;
}

PixelRect Grown(PixelRect rect, int margin) {
  return {rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

// Twelve lines of words, well clear of the edges.
Scene PrintedPage() {
  Scene scene(400, 400, kPaper);
  scene.Words({100, 80, 300, 230}, kText).AddNoise(2, 7);
  return scene;
}

class DocumentScan : public ::testing::Test {
 protected:
  DocumentScan() { m_sandbox.SetSwitch("analysis"); }

  std::string Log() const { return m_sandbox.ReadText("_AnalysisLog.txt"); }

  // The lines appear in this order.
  void ExpectLogLines(std::initializer_list<const char*> lines) const {
    const std::string log = Log();
    std::size_t position = 0;
    for (const char* line : lines) {
      ASSERT_THAT(log.substr(position), HasSubstr(line));
      position = log.find(line, position);
    }
  }

  Sandbox m_sandbox;
};

TEST_F(DocumentScan, APrintedPageGivesTheBoxOfItsInkWithAMargin) {
  m_sandbox.SetSwitch("DetailedLogEnabled");
  const Scene page = PrintedPage();
  const ScanResult result =
      Scan(page.Image(),
           Document({.parameters = {{param::polygonOutput, 1}, {param::orientation, 90}}}));

  ASSERT_EQ(result.regions.size(), 1U);
  const RegionTypedef& box = result.regions.front();
  const std::optional<PixelRect> zones = ZonesInLog(Log());
  ASSERT_TRUE(zones.has_value());
  EXPECT_EQ(BoxOf(box), Grown(*zones, kMargin));
  ExpectBoxAroundInk(box, page.DrawnBounds());
  EXPECT_EQ(box.type, kPageType);
  EXPECT_NEAR(box.skew, 0.0, 0.3);
  EXPECT_EQ(box.colourType, kColourTypeColour);
  EXPECT_THAT(result.polygons, ElementsAre(ScanPolygon{})) << "never the zones' outline";
  EXPECT_EQ(result.blankPage, 0);
  EXPECT_EQ(result.fullBedResult, 0);
  EXPECT_EQ(result.orientation, 0);
  ExpectLogLines({"Page Stats: ", "Contrast adjusted: maxInputLevel ", "Orientation 0\n",
                  "+++BoundingBoxFromScanBedAnalysis()\n", "Skew ",
                  "---BoundingBoxFromScanbedAnalysis()\n", "\tm_numRects =     1\n"});
  EXPECT_THAT(Log(), Not(HasSubstr("Blank page detected")));
}

// The zoning still says which way the text runs and whether the page is blank.
TEST_F(DocumentScan, InWholeBedModeThePageIsZonedButNotReported) {
  const ScanResult printed =
      Scan(PrintedPage().Image(), WholeBed(Document({.parameters = {{param::orientation, 90}}})));
  EXPECT_THAT(printed, IsWholeBed(399, 399));
  EXPECT_EQ(printed.orientation, 0);
  ExpectLogLines(
      {"+++BoundingBoxFromScanBedAnalysis()\n", "Full scanbed requested or no regions found\n"});
  EXPECT_THAT(Log(), Not(HasSubstr("Blank page detected")));

  EXPECT_EQ(Scan(Scene(400, 400, kPaper).Image(), WholeBed(Document())).blankPage, 1);
  ExpectLogLines({"Blank page detected\n", "Full scanbed requested or no regions found\n"});
}

TEST_F(DocumentScan, NothingButPaperOrLidIsABlankPage) {
  Scene emptyBed(400, 400, kLid);
  Scene blankSheet(400, 400, kLid);
  blankSheet.Fill({40, 30, 360, 380}, kPaper);
  const Scene plainPaper(400, 400, kPaper);
  const Scene* const scenes[] = {&emptyBed.AddNoise(2, 3), &blankSheet.AddNoise(2, 5), &plainPaper};
  for (const Scene* scene : scenes) {
    const ScanResult result = Scan(scene->Image(), Document());
    EXPECT_THAT(result.regions,
                ElementsAre(RegionTypedef{.right = 399, .bottom = 399, .colourType = 3}));
    EXPECT_EQ(result.fullBedResult, 1);
    EXPECT_EQ(result.blankPage, 1);
  }
  ExpectLogLines({"Page Stats: 246.00 0.00\n", "Contrast adjusted: maxInputLevel 246\n",
                  "Blank page detected\n", "Full scanbed requested or no regions found\n"});
}

// A word on each of two lines: their zone of 25 x 24 pixels falls short of 0.14 square inch,
// 787.5 pixels at 75 dpi, which the margin would have taken it past.
TEST_F(DocumentScan, AMarkTooSmallForAPageIsABlankPage) {
  Scene scene(200, 200, kPaper);
  scene.Words({100, 100, 120, 118}, kText).AddNoise(2, 7);
  const ScanResult result = Scan(scene.Image(), Document());
  EXPECT_THAT(result.regions,
              ElementsAre(RegionTypedef{.right = 199, .bottom = 199, .colourType = 3}));
  EXPECT_EQ(result.fullBedResult, 1);
  EXPECT_EQ(result.blankPage, 1);
  ExpectLogLines({"---BoundingBoxFromScanbedAnalysis()\n",
                  "Invalid Document Region discarded - Blank page detected\n"});
  EXPECT_THAT(Log(), Not(HasSubstr("Full scanbed requested")));
}

TEST_F(DocumentScan, TextIsNeverBlank) {
  Scene tinted(400, 400, kLid);
  tinted.Fill({40, 30, 360, 380}, {200, 185, 120}).Words({80, 70, 320, 200}, kText);
  Scene threeLines(400, 400, kPaper);
  threeLines.Words({60, 150, 340, 186}, kText);
  for (Scene* scene : {&tinted, &threeLines}) {
    const ScanResult result = Scan(scene->AddNoise(2, 9).Image(), Document());
    ASSERT_EQ(result.regions.size(), 1U);
    EXPECT_EQ(result.regions.front().type, kPageType);
    EXPECT_EQ(result.blankPage, 0);
  }
}

TEST_F(DocumentScan, APageScannedForPhotosGivesThePage) {
  Scene bed(638, 877, kLid);
  bed.Fill({40, 40, 600, 840}, kPaper).Words({90, 100, 540, 700}, kText);
  const ScanResult result =
      Scan(bed.AddNoise(2, 7).Image(), {.parameters = {{param::analysisMode, 1}}});
  ASSERT_EQ(result.regions.size(), 1U);
  EXPECT_EQ(result.regions.front().type, kPageType);
  EXPECT_EQ(result.blankPage, 0);
  EXPECT_THAT(Log(), HasSubstr("Switching to document analysis"));
}

// The statistics that the contrast stretch logged last.
std::string PageStatsLine(const std::string& log) {
  const std::size_t at = log.rfind("Page Stats: ");
  return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

// Told from a photo, the page keeps the levels of its box; those of the rest of the bed are added
// to them, and the stretch sees the levels of the whole bed, as it does for a page scanned as one.
TEST_F(DocumentScan, APageScannedForPhotosIsStretchedByTheLevelsOfTheWholeBed) {
  Scene bed(638, 877, kLid);
  bed.Fill({40, 40, 600, 840}, kPaper).Words({90, 100, 540, 700}, kText);
  const RgbImage& preview = bed.AddNoise(2, 7).Image();

  Scan(preview, {.parameters = {{param::photoMode, 1}}});
  const std::string asDocument = PageStatsLine(Log());
  ASSERT_THAT(asDocument, HasSubstr("Page Stats: "));

  Scan(preview, {.parameters = {{param::analysisMode, 1}}});
  const std::string log = Log();
  const std::size_t switched = log.find("Switching to document analysis");
  ASSERT_NE(switched, std::string::npos);
  EXPECT_EQ(PageStatsLine(log.substr(switched)), asDocument);
}

// Lines of printed letters in a block, the page turned on the bed by a few degrees either way.
TEST_F(DocumentScan, ATurnedPageOfPrintGivesItsSkew) {
  for (const double degrees : {1.0, 2.0, 3.0, -2.0, -3.5}) {
    SCOPED_TRACE(degrees);
    Scene scene(500, 500, kPaper);
    scene.Turn(degrees);
    DrawText(scene, {100, 100, 400, 340}, kInk);
    const ScanResult result = Scan(scene.AddNoise(2, 7).Image(), Document());
    ASSERT_EQ(result.regions.size(), 1U);
    EXPECT_NEAR(result.regions.front().skew, degrees, 0.3);
    EXPECT_EQ(result.blankPage, 0);
  }
}

TEST_F(DocumentScan, TextDownThePageTurnsTheOrientation) {
  Scene scene(400, 500, kPaper);
  scene.Words({100, 60, 300, 440}, {.ink = kInk, .onItsSide = true}).AddNoise(2, 7);
  const ScanResult result = Scan(scene.Image(), Document());
  EXPECT_EQ(result.orientation, 90);
  EXPECT_EQ(result.blankPage, 0);
}

// The host counts degrees counter-clockwise, as the scene turns.
TEST_F(DocumentScan, ATurnedPageGivesItsSkewInDegrees) {
  for (const double degrees : {5.0, -5.0}) {
    Scene scene(400, 400, kPaper);
    scene.Turn(degrees).Words({100, 80, 300, 230}, kText).AddNoise(2, 7);
    const ScanResult result = Scan(scene.Image(), Document());
    ASSERT_EQ(result.regions.size(), 1U);
    EXPECT_NEAR(result.regions.front().skew, degrees, 0.5);
  }
}

// At 150 dpi the analysis image has half the pixels of the scan, and the box is doubled back.
TEST_F(DocumentScan, TheBoxIsInScanPixels) {
  m_sandbox.SetSwitch("DetailedLogEnabled");
  Scene scene(800, 800, kPaper);
  scene.Words({200, 160, 600, 460},
              {.wordWidth = 40, .wordHeight = 12, .wordGap = 10, .lineGap = 12, .ink = kInk});
  const ScanResult result =
      Scan(scene.AddNoise(2, 7).Image(), Document({.dpi = 150, .gray = true}));
  ASSERT_EQ(result.regions.size(), 1U);
  const std::optional<PixelRect> zones = ZonesInLog(Log());
  ASSERT_TRUE(zones.has_value());
  const PixelRect grown = Grown(*zones, kMargin);
  EXPECT_EQ(BoxOf(result.regions.front()),
            (PixelRect{2 * grown.left, 2 * grown.top, 2 * grown.right, 2 * grown.bottom}));
  ExpectBoxAroundInk(result.regions.front(), scene.DrawnBounds(), 2 * kMargin, 8);
  EXPECT_EQ(result.regions.front().colourType, kColourTypeGray);
}

TEST_F(DocumentScan, AtTheEdgeTheMarginStopsAtTheLastPixel) {
  m_sandbox.SetSwitch("DetailedLogEnabled");
  Scene scene(400, 400, kPaper);
  scene.Words({100, 250, 300, 400}, kText).AddNoise(2, 7);
  const ScanResult result = Scan(scene.Image(), Document());
  ASSERT_EQ(result.regions.size(), 1U);
  const std::optional<PixelRect> zones = ZonesInLog(Log());
  ASSERT_TRUE(zones.has_value());
  const PixelRect grown = Grown(*zones, kMargin);
  EXPECT_EQ(BoxOf(result.regions.front()), (PixelRect{std::max(grown.left, 0), grown.top,
                                                      grown.right, std::min(grown.bottom, 399)}));
  EXPECT_EQ(result.regions.front().bottom, 399);
}

}  // namespace
}  // namespace vesparol::test
