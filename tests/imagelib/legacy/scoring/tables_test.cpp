/*
 * Tests table detection from its parts up to the whole. Profiles spelt as digit strings exercise
 * the line marking, the coherence measure and the plateau check, and hand-made TableDirection
 * values exercise the layout decision without an image. Scenes come last: they are drawn, loaded,
 * labelled and passed through DetectTables, which writes its verdict into the component's scores.
 * Detected works on a copy of the context, so a caller's candidate stays as it was.
 */
#include "imagelib/legacy/scoring/tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "imagelib/core/ink_map.h"
#include "imagelib/legacy/scoring/table_layout.h"
#include "imagelib/legacy/scoring/table_lines.h"
#include "imagelib/legacy/scoring/table_profile.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"
#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

using test::Gray;
using test::Scene;
using testing::DoubleEq;
using testing::FieldsAre;

constexpr Resolution kDpi{75, 75};

// A digit is a line that is dark for so many tenths of its length.
std::vector<ProfileBin> Tenths(std::string_view digits) {
  std::vector<ProfileBin> profile;
  for (const char digit : digits) profile.push_back({10, digit - '0', (digit - '0') / 10.0});
  return profile;
}

// The mark's numeric value picks the letter: 0 is unmarked, 1 text and 2 a ruling. Reordering
// LineMark would change the spelling.
std::string Spelt(const std::vector<LineMark>& marks) {
  std::string text;
  for (const LineMark mark : marks) text += ".tR"[static_cast<int>(mark)];
  return text;
}

TEST(TableLines, RulingsAreThinAndEitherSharpOrBetweenPaper) {
  // Four lines at 0.9 make a ruling whatever lies beside them, and take one line on either side
  // along; five are too thick. A peak of 0.7 needs neighbours of at most 0.2, so 0.3 on either
  // side or a peak of 0.6 loses it. The end of the profile serves as paper too.
  const struct {
    const char* profile;
    const char* marks;
    int count;
  } cases[] = {
      {"55999955", ".RRRRRR.", 1}, {"009999900", ".........", 0}, {"9000009", "RR...RR", 2},
      {"0275200", "..RR...", 1},   {"0375200", ".......", 0},     {"0275300", ".......", 0},
      {"0265200", ".......", 0},   {"8300008", "RR....R", 2},     {"0000074", ".....RR", 1},
  };
  for (const auto& [profile, marks, count] : cases) {
    const Rulings rulings = FindRulings(Tenths(profile), kDpi);
    EXPECT_EQ(Spelt(rulings.marks), marks) << profile;
    EXPECT_EQ(rulings.count, count) << profile;
  }
}

TEST(TableLines, TextIsWhatARulingLeavesOfAPeakIfThatIsThickEnough) {
  const std::string_view digits = "2222203333339333301111111";
  std::vector<std::uint8_t> peaks;
  for (const char digit : digits) peaks.push_back(digit != '0');
  const std::vector<ProfileBin> profile = Tenths(digits);

  std::vector<LineMark> marks = FindRulings(profile, kDpi).marks;
  EXPECT_THAT(MeasureTextLineRuns(profile, marks), FieldsAre(0, 0, 0, 0));

  // Rulings must be marked first, since text is sought in what they leave. The 9 takes one line on
  // either side, which splits its peak into five lines, kept as text, and three, dropped as too
  // thin. The text then holds 10 + 15 + 7 = 32 of the profile's 56 ink.
  MarkTextLineRuns(peaks, marks, kDpi);
  EXPECT_EQ(Spelt(marks), "ttttt.tttttRRR....ttttttt");
  EXPECT_THAT(MeasureTextLineRuns(profile, marks), FieldsAre(3, 5, 7, DoubleEq(32.0 / 56)));
}

TEST(TableProfile, CoherenceComparesNeighboursWithAllLines) {
  // 2 of the 8 neighbouring pairs differ, and 40 of all 81.
  EXPECT_DOUBLE_EQ(MeasureProfileCoherence(Tenths("000055550")), 1 - (2 / 8.0) / (40 / 81.0));
  // Here each pair differs, and 1 - 1 / (40 / 81) would be negative, so the result stops at 0. A
  // uniform profile has no differences to divide by and gives 0 as well, while one of just two
  // lines counts as fully coherent.
  EXPECT_EQ(MeasureProfileCoherence(Tenths("050505050")), 0);
  EXPECT_EQ(MeasureProfileCoherence(Tenths("333333333")), 0);
  EXPECT_EQ(MeasureProfileCoherence(Tenths("05")), 1);
}

TEST(TableProfile, CellsArePlateausFromSideToSide) {
  // Two plateaus of six lines pass; the next profile has the same length, but its second plateau
  // is one line shorter.
  EXPECT_TRUE(CheckTableProfile(Tenths("00333333000033333300")));
  EXPECT_FALSE(CheckTableProfile(Tenths("00333333000033333000"))) << "too narrow";
  EXPECT_FALSE(CheckTableProfile(Tenths("00000000000000000000"))) << "empty";
  EXPECT_FALSE(CheckTableProfile(Tenths("88800088800088800888"))) << "jumpy";
  EXPECT_FALSE(CheckTableProfile(Tenths("33333333333333333333"))) << "flat";
  EXPECT_FALSE(CheckTableProfile(Tenths(std::string(30, '2') + std::string(30, '3')))) << "smooth";
}

TableDirection Even(int rulings, int runs, double inkShare = 1) {
  return {rulings, {.count = runs, .shortest = 10, .longest = 10, .inkShare = inkShare}};
}

TableDirection Uneven(int rulings, int runs, int longest) {
  return {rulings, {.count = runs, .shortest = 10, .longest = longest, .inkShare = 1}};
}

TEST(TableLayouts, NeedCellsThatHoldTheInkAndAreEvenOneWay) {
  // Rows come first in a layout, then columns. The ink cases fit a mean share plus 0.01 times the
  // product of the two ruling counts, held against 0.9: (0.99 + 0.8) / 2 + 0.01 = 0.905 passes,
  // and with 0.97 it is 0.895. For evenness the longest run may be three times the shortest, and
  // one even direction is enough.
  const struct {
    const char* what;
    TableLayout layout;
    bool isTable;
  } cases[] = {
      {"columns without rulings", {Even(2, 1), Even(0, 2)}, true},
      {"a single column", {Even(4, 3), Even(1, 1)}, false},
      {"a single column, heavily ruled", {Even(5, 3), Even(1, 1)}, true},
      {"ruled paper", {Even(9, 8), Even(0, 1)}, false},
      {"ink in the cells", {Even(1, 3, 0.99), Even(1, 3, 0.8)}, true},
      {"ink astray", {Even(1, 3, 0.97), Even(1, 3, 0.8)}, false},
      {"a frame's credit of 0.04", {Even(2, 3, 0.865), Even(2, 3, 0.865)}, true},
      {"beyond a frame's credit", {Even(2, 3, 0.855), Even(2, 3, 0.855)}, false},
      {"a grid's credit of 0.09", {Even(3, 3, 0.815), Even(3, 3, 0.815)}, true},
      {"beyond a grid's credit", {Even(3, 3, 0.805), Even(3, 3, 0.805)}, false},
      {"uneven both ways", {Uneven(4, 16, 31), Uneven(0, 2, 31)}, false},
      {"even enough rows", {Uneven(4, 16, 30), Uneven(0, 2, 31)}, true},
      {"even enough columns", {Uneven(4, 16, 31), Uneven(0, 2, 30)}, true},
  };
  for (const auto& [what, layout, isTable] : cases) {
    EXPECT_EQ(IsTableLayout(layout), isTable) << what;
  }
}

TEST(TableLayouts, TheWeakerDirectionHasFewerOrLessEvenCells) {
  // A tie goes to the columns. In the last case the rows have more rulings and as many runs, yet
  // their unevenness makes them the weaker.
  EXPECT_EQ(WeakerDirection({Even(4, 3), Even(4, 3)}), Axis::kColumns);
  EXPECT_EQ(WeakerDirection({Even(3, 3), Even(4, 3)}), Axis::kRows);
  EXPECT_EQ(WeakerDirection({Uneven(4, 3, 20), Even(3, 3)}), Axis::kRows);
}

// Three by three cells of 30 pixels, with a word in each.
Scene Grid(double degrees = 0, int wordSide = 18) {
  Scene scene(200, 200);
  scene.Turn(degrees);
  for (int at = 50; at <= 140; at += 30) {
    scene.Fill({50, at, 142, at + 2}, Gray(0)).Fill({at, 50, at + 2, 142}, Gray(0));
  }
  // Centres each word: a cell's paper runs from 52 to 80, and with the default side the word runs
  // from 57 to 75, 5 pixels clear on both sides.
  const int gap = 30 - wordSide;
  scene.Words({51 + gap / 2, 51 + gap / 2, 140, 140},
              {.wordWidth = wordSide, .wordHeight = wordSide, .wordGap = gap, .lineGap = gap});
  return scene;
}

// The first thing drawn, with all that it encloses, is the only component.
VardenmorContext Candidate(const Scene& scene, double degrees = 0) {
  VardenmorContext context = test::Load(scene);
  // The tracing below reads the label map, so it has to be built first.
  BuildLabelMap(context);
  context.m_components = {ComponentFromShape(TraceFirstRegion(context.m_labelMap).value())};
  // The skew is in radians and has the opposite sign to the scene's turn.
  context.m_Skew = -degrees * std::numbers::pi / 180;
  return context;
}

ClassScores Detected(VardenmorContext context) {
  DetectTables(context);
  return context.m_components.front().m_scores;
}

TEST(TableDetection, AGridScoresByItsRulingsAndRunsAtAnySkew) {
  // The grid has eight rulings and six runs. The ruled row of words further down has two rulings
  // and also six runs, and scores 0.43, so the six extra rulings are worth 0.06.
  for (const double degrees : {0.0, 3.0, -3.0}) {
    EXPECT_THAT(Detected(Candidate(Grid(degrees), degrees)),
                FieldsAre(0.05, 0.25, 0.1, 0.2, DoubleEq(0.49)))
        << degrees;
  }
}

TEST(TableDetection, LeavesOtherLayoutsAlone) {
  VardenmorContext paragraph = Candidate(Scene(200, 200).Words({50, 50, 145, 140}));
  // The words do not touch, so tracing yields just the first one; a box around the paragraph takes
  // its place.
  paragraph.m_components = {ComponentFromShape(test::BoxShape({50, 145, 50, 140}))};
  EXPECT_EQ(Detected(paragraph), ClassScores{}) << "no rulings";

  EXPECT_EQ(Detected(Candidate(Grid(0, 8))), ClassScores{}) << "text far from the sides";

  Scene strip(500, 60);
  strip.Frame({20, 20, 480, 35}, 1, Gray(0));
  EXPECT_EQ(Detected(Candidate(strip)), ClassScores{}) << "an empty frame, 15 lines high";
}

// The column profile passes either way, and must not overrule the layout.
TEST(TableDetection, ARowOfWordsNeedsARulingOnBothSides) {
  const auto tableScore = [](const Scene& scene) {
    VardenmorContext context = Candidate(scene);
    context.m_components = {ComponentFromShape(test::BoxShape({20, 220, 20, 60}))};
    return Detected(context).table;
  };
  // The scene is drawn on between the two checks, so the second one sees both rulings.
  Scene scene(240, 80);
  scene.Words({25, 30, 220, 50}, {.wordWidth = 30, .wordHeight = 20, .wordGap = 10});
  EXPECT_EQ(tableScore(scene.Fill({20, 20, 220, 21}, Gray(0))), 0);
  // Two rulings, one row and five columns.
  EXPECT_DOUBLE_EQ(tableScore(scene.Fill({20, 59, 220, 60}, Gray(0))), 0.43);
}

TEST(TableDetection, CandidatesAreLargeFullAndSparse) {
  const auto isTable = [](auto change) {
    VardenmorContext context = Candidate(Grid());
    change(context.m_components.front());
    return Detected(context).table > 0;
  };
  EXPECT_FALSE(isTable([](VardenmorComponent& grid) { grid.m_nonText = true; }));
  // 0.85 of the box is 7194.4 pixels.
  EXPECT_TRUE(isTable([](VardenmorComponent& grid) { grid.m_area = 7195; }));
  EXPECT_FALSE(isTable([](VardenmorComponent& grid) { grid.m_area = 7194; }));

  for (const int dpi : {92, 93}) {
    VardenmorContext context = Candidate(Grid());
    context.m_resolution = {dpi, dpi};
    context.m_dpi = dpi;
    // At 92 dpi the grid measures exactly an inch and qualifies; at 93 it falls a pixel short.
    EXPECT_EQ(Detected(context).table > 0, dpi == 92) << "the grid is 92 pixels square";
  }
}

}  // namespace
}  // namespace vesparol::imagelib
