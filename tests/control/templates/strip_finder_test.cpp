/*
 * Checks the search for film in holders of strips and of large transparencies, from the configured
 * windows to the rectangles returned. The first group tests how a window is shortened to the film
 * between stretches of open light. The second takes large windows through growth, clipping and the
 * test for flatness. The last draws whole strips, and expects their frames in the order of the
 * windows and in coordinates of the bed. A recurring rule is that the bottom of such a window
 * names its last row, while the right side is one past the last column.
 */
#include "control/templates/strip_finder.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "control/templates/holder_fixture.h"
#include "control/templates/strip_edges.h"
#include "services/log.h"
#include "services/point_operations.h"
#include "support/film.h"

namespace vesparol {
namespace {

using test::HasSidesNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Levels are linear in light.
constexpr std::uint8_t kHolder = 4;
constexpr test::FilmTexture kFilm{60, 120, 4};

RgbImage BedOfFilm(int width, int height) {
  RgbImage bed(width, height);
  test::PaintPicture(bed, bed.Bounds(), 1, kFilm);
  return bed;
}

class StripFinderTest : public test::HolderFixture {
 protected:
  // The configuration must be loaded before the finder runs. A search that breaks off fails the
  // test here and then counts as empty, so the caller can go on comparing.
  std::vector<PixelRect> Find(const RgbImage& bed, TemplateType holder, const std::string& lines) {
    Configure(lines);
    const std::optional<std::vector<PixelRect>> found = CFindStripsInTemplate(bed, holder).Find();
    EXPECT_TRUE(found.has_value()) << "a search broke off";
    return found.value_or(std::vector<PixelRect>());
  }
  std::vector<PixelRect> FindLarge(const RgbImage& bed, const std::string& area) {
    return Find(bed, TemplateType::kLargeFormat, ">TLW 3 " + area);
  }

  // The log goes to a file that Log reads back from the sandbox, and it is written only once
  // logging is enabled.
  void StartLog() {
    SetLogFileName("_AnalysisLog.txt");
    ParameterStore::Set(param::logEnabled, 1);
  }
  std::string Log() const { return m_sandbox.ReadText("_AnalysisLog.txt"); }
};

// ---- The ends of the film.

// Ten columns of this window are walked: 0, 9, 18 and so on.
PixelRect RefinedWithLightIn(std::initializer_list<PixelRect> openLight) {
  RgbImage bed(90, 300, 100);
  for (const PixelRect rect : openLight) FillRect24(bed, rect, 255);
  return RefineWindowEdges(bed, {0, 10, 90, 300}, 75);
}

TEST_F(StripFinderTest, TheWindowShrinksToTheFilmBetweenTheOpenLight) {
  // The bed has 300 rows and the window starts at row 10; the result ends at 299 because the
  // bottom is the last row.
  EXPECT_EQ(RefinedWithLightIn({}), (PixelRect{0, 10, 90, 299}));
  // Light up to row 50 makes 50 the first row of film, and light from row 250 makes 249 the last.
  EXPECT_EQ(RefinedWithLightIn({{0, 17, 90, 50}, {0, 250, 90, 293}}), (PixelRect{0, 50, 90, 249}));
  // Light at one end only: from the other, the walk is on film from the start.
  EXPECT_EQ(RefinedWithLightIn({{0, 17, 90, 50}}), (PixelRect{0, 50, 90, 299}));
  EXPECT_EQ(RefinedWithLightIn({{0, 200, 90, 293}}), (PixelRect{0, 10, 90, 199}));
  // Twenty rows before the light are film, and fewer are the holder's rim.
  EXPECT_EQ(RefinedWithLightIn({{0, 29, 90, 50}}).top, 50);
  EXPECT_EQ(RefinedWithLightIn({{0, 30, 90, 50}}).top, 10);
}

TEST_F(StripFinderTest, AnEdgeMustLeaveTwentyRowsOfFilm) {
  // An edge at 279 leaves 299 - 279 = 20 rows and is taken; at 280 only 19 remain, and the window
  // keeps its top.
  EXPECT_EQ(RefinedWithLightIn({{0, 0, 90, 279}}).top, 279);
  EXPECT_EQ(RefinedWithLightIn({{0, 0, 90, 280}}).top, 10);
  // The top moves to 50 first, and the room for the bottom is measured from there: 70 leaves 20
  // rows and 69 would leave 19.
  EXPECT_EQ(RefinedWithLightIn({{0, 0, 90, 50}, {0, 71, 90, 300}}).bottom, 70);
  EXPECT_EQ(RefinedWithLightIn({{0, 0, 90, 50}, {0, 70, 90, 300}}).bottom, 299);
}

TEST_F(StripFinderTest, AnEdgeNeedsFiveColumnsLessThanFourRowsApart) {
  // Light up to column 35 touches the walked columns 0, 9, 18 and 27; one pixel more adds column
  // 36, the fifth.
  EXPECT_EQ(RefinedWithLightIn({{0, 0, 36, 50}}).top, 10);
  EXPECT_EQ(RefinedWithLightIn({{0, 0, 37, 50}}).top, 50);
  // Three columns end at 50 and two at 53, and their mean of 256 / 5 is truncated to 51.
  EXPECT_EQ(RefinedWithLightIn({{0, 0, 27, 50}, {27, 0, 45, 53}}).top, 51);
  EXPECT_EQ(RefinedWithLightIn({{0, 0, 27, 50}, {27, 0, 45, 54}}).top, 10);
  // Of two edges the nearer counts, although its columns come later.
  EXPECT_EQ(RefinedWithLightIn({{0, 0, 45, 80}, {45, 0, 90, 50}}).top, 50);
}

// ---- Large transparencies.

TEST_F(StripFinderTest, ALargeWindowWithFilmIsReturnedWithItsGrowth) {
  RgbImage bed(400, 300, kHolder);
  test::PaintPicture(bed, {75, 75, 225, 225}, 1, kFilm);
  // This fills the window of the first line with bare light, which is flat and yields nothing.
  FillRect24(bed, {280, 0, 400, 300}, 255);
  EXPECT_THAT(
      Find(bed, TemplateType::kLargeFormat, ">TLW 3 4 1 1 2\n>TLW 2 1 1 1 1\n>TLW 3 1 1 2 2"),
      ElementsAre(PixelRect{68, 68, 232, 231}));
}

TEST_F(StripFinderTest, AGrownWindowStopsAtTheSidesOfTheBed) {
  // Here 150 + 7 = 157 just fits the bed. On the bed of 156 the sides are stopped one pixel short
  // of the rim, at 155 and 154.
  EXPECT_THAT(FindLarge(BedOfFilm(157, 157), "0.04 0.04 1.96 1.96"),
              ElementsAre(PixelRect{0, 0, 157, 156}));
  EXPECT_THAT(FindLarge(BedOfFilm(156, 156), "1 1 1 1"), ElementsAre(PixelRect{68, 68, 155, 154}));
  EXPECT_THAT(FindLarge(BedOfFilm(156, 156), "-1e9 -1e9 3e38 3e38"),
              ElementsAre(PixelRect{0, 0, 155, 154}));
}

TEST_F(StripFinderTest, AWindowOffTheBedOrOfOneRowIsSkipped) {
  for (const TemplateType holder : {TemplateType::kStrips, TemplateType::kLargeFormat}) {
    // The number of the holder goes into the line, since a window of another type would be passed
    // over and the test would prove nothing.
    const std::string line = ">TLW " + std::to_string(static_cast<int>(holder)) + " ";
    for (const char* area : test::kAreasOffTheBed) {
      EXPECT_THAT(Find(BedOfFilm(300, 300), holder, line + area), IsEmpty()) << area;
    }
    EXPECT_THAT(Find(BedOfFilm(300, 2), holder, line + "0 0 4 4"), IsEmpty());
    EXPECT_THAT(Find(BedOfFilm(1, 300), holder, line + "0 0 4 4"), IsEmpty());
  }
}

TEST_F(StripFinderTest, AFlatWindowIsDiscardedAndLogged) {
  StartLog();
  m_sandbox.SetSwitch("DetailedLogEnabled");
  RgbImage bed(300, 300, kHolder);
  // Open light without any film: both edges are found, but there is no picture between them.
  FillRect24(bed, {75, 75, 225, 225}, 255);
  EXPECT_THAT(FindLarge(bed, "1 1 2 2"), IsEmpty());
  // The deviation is measured 20 pixels inside the grown window: 68 + 20 = 88 and 232 - 20 = 212.
  for (const char* line :
       {"Strip    0\n", "BW Edge 17.00 75.00\n", "WB Edge 17.00 225.00\n", "Top    68\n",
        "Bottom    231\n",
        "Region discarded -> StdDev 0.00: Left 88, Top 88, Right 212, Bottom 211\n"}) {
    EXPECT_THAT(Log(), HasSubstr(line));
  }
}

TEST_F(StripFinderTest, ADeviationOfExactlyFourIsStillFlat) {
  // Among the inner 15 x 15 pixels, a single one of luma 60 makes a deviation of 60 / 15.
  RgbImage bed(19, 20, 0);
  // Green alone carries the luma: 0.587 x 103 gives 60 and 104 gives 61. For 60 the variance over
  // 225 pixels is (3600 - 3600 / 225) / 224 = 16, a deviation of exactly 4.
  bed.At(9, 9)[1] = 103;
  EXPECT_THAT(FindLarge(bed, "0 0 0.17 0.18"), IsEmpty());
  bed.At(9, 9)[1] = 104;
  EXPECT_THAT(FindLarge(bed, "0 0 0.17 0.18"), ElementsAre(PixelRect{0, 0, 19, 19}));
}

// ---- Strips.

TEST_F(StripFinderTest, TheFramesOfStripsComeWindowByWindowInTheCoordinatesOfTheBed) {
  // Each kind of film has its own search, and the line it logs shows which one ran.
  const struct {
    bool isNegative;
    TemplateType holder;
    std::uint8_t base;
    const char* logged;
  } cases[] = {
      {true, TemplateType::kStrips, 150, "\tNegative Strips  >>  VardenmorFindNegatives\n"},
      {false, TemplateType::kStripsByGaps, kHolder,
       "\tPositive Strips  >>  VardenmorAnalyzePositiveStrips\n"}};
  StartLog();
  for (const auto& [isNegative, holder, base, logged] : cases) {
    ParameterStore::Set(param::photoNegative, isNegative);
    test::Scene scene(400, 600, test::Gray(kHolder));
    std::vector<testing::Matcher<PixelRect>> frames;
    // The right strip is drawn first because its window is configured first; the frames must come
    // back in that order and not from left to right.
    for (const int left : {225, 75}) {
      const test::StripStyle style{.base = test::Gray(base), .picture = kFilm};
      for (const PixelRect frame : test::DrawStrip(scene, left, 75, left, style)) {
        frames.push_back(HasSidesNear(frame, 3));
      }
      // A streak of light three pixels wide, inside the window of 90 columns, which must not
      // change the frames that are found.
      scene.Fill({left + 85, 200, left + 88, 300}, test::Gray(255));
    }
    scene.AddNoise(1, 1);

    EXPECT_THAT(Find(scene.Image(), holder, ">TLW 2 3 0.9 1.2 6\n>TLW 2 1 0.9 1.2 6"),
                testing::ElementsAreArray(frames))
        << logged;
    // The log keeps growing over both cases, but their lines differ, so the first cannot satisfy
    // the second.
    EXPECT_THAT(Log(), HasSubstr(logged));
  }
}

}  // namespace
}  // namespace vesparol
