/*
 * Runs the structure analysis on two sorts of page. For counting peaks and telling text from the
 * rest, AnalysePlaid builds the maps and a single component by hand from stripe widths, so that a
 * limit can be met to the pixel. Merging dashes and splitting a frame change the component list
 * itself, so those tests start from a drawn scene and the components found in it.
 */
#include "imagelib/legacy/structure/component_structure.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::Gray;
using test::Scene;

// Alternately ink and paper, beginning and ending with ink.
using Stripes = std::vector<int>;

std::vector<bool> Expand(const Stripes& stripes) {
  std::vector<bool> isInk;
  for (std::size_t i = 0; i < stripes.size(); ++i)
    isInk.insert(isInk.end(), stripes[i], i % 2 == 0);
  return isInk;
}

// One component that fills the page and has ink where a dark row meets a dark column.
VardenmorComponent AnalysePlaid(const Stripes& rowStripes, const Stripes& columnStripes,
                                bool nonText = false) {
  const std::vector<bool> rows = Expand(rowStripes);
  const std::vector<bool> columns = Expand(columnStripes);
  VardenmorContext context;
  context.m_resolution = {75, 75};
  context.m_dpi = 75;
  context.m_gray = context.m_labelMap =
      LabelMap({static_cast<int>(columns.size()), static_cast<int>(rows.size())});
  // The component takes in the paper between the stripes, so its area is width times height
  // however little ink there is.
  context.m_components = {ComponentFromShape(test::BoxShape(context.m_gray.Bounds()))};
  context.m_components[0].m_nonText = nonText;
  ForEachPixel(context.m_components[0].m_runs, context.m_gray.Bounds(), [&](int x, int y) {
    if (rows[y] && columns[x]) context.m_labelMap.At(x, y) = kLabelForeground;
  });
  EXPECT_EQ(AnalyseComponentStructure(context), VS_OK);
  return context.m_components[0];
}

TEST(ComponentStructure, CountsDrawnLinesInBothDirections) {
  const VardenmorComponent block = AnalysePlaid({6, 6, 6, 6, 6, 6, 6}, {20, 5, 20, 5, 20});
  // The pitch comes out as the thickness of the ink stripes, 6 and 20, and not as the distance
  // from one to the next, which is 12 and 25.
  EXPECT_EQ(block.m_rowPeakCount, 4);
  EXPECT_EQ(block.m_rowPeakPitch, 6);
  EXPECT_EQ(block.m_columnPeakCount, 3);
  EXPECT_EQ(block.m_columnPeakPitch, 20);
}

TEST(ComponentStructure, AnUnderlineBelongsToItsLine) {
  const VardenmorComponent word = AnalysePlaid({8, 4, 2}, {30});
  EXPECT_EQ(word.m_rowPeakCount, 1);
  // The ink of both stripes plus one; the gap of 4 is not counted.
  EXPECT_EQ(word.m_rowPeakPitch, 8 + 2 + 1);
}

TEST(ComponentStructure, TellsWhatIsUnlikeText) {
  // At 75 dpi half an inch is 37.5 pixels, hence 38 against 37, and half a square inch is 2812.5.
  // The uneven stripes reach that with 61 x 47 = 2867 but not with 61 x 46 = 2806. Size does not
  // help the irregular ones: 59 x 100 is well above it and still passes for text.
  const Stripes regular{8, 6, 8, 6, 8, 6, 8, 6, 8};
  const Stripes uneven{2, 6, 11, 6, 11, 6, 11, 6, 2};  // 61 pixels in all.
  const Stripes irregular{7, 6, 3, 6, 11, 6, 7, 6, 7};
  const struct {
    const char* what;
    Stripes rows;
    Stripes columns;
    bool unlike;
  } cases[] = {
      {"lines", regular, {100}, false},
      {"half an inch both ways", {38}, {38}, true},
      {"a pixel less", {37}, {38}, false},
      {"both uneven", uneven, uneven, true},
      {"both irregular", irregular, irregular, true},
      {"one of each", uneven, irregular, false},
      {"uneven and wide", uneven, {47}, true},
      {"wide and uneven", {47}, uneven, true},
      {"under half a square inch", uneven, {46}, false},
      {"irregular and wide", irregular, {100}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnalysePlaid(c.rows, c.columns).m_structure,
              c.unlike ? Structure::kUnlikeText : Structure::kNone)
        << c.what;
  }
}

TEST(ComponentStructure, LeavesNonTextAlone) {
  const VardenmorComponent picture = AnalysePlaid({100}, {100}, true);
  // A solid square of 100 would be unlike text by its size, so the flag alone prevents that, and
  // no peaks are counted either.
  EXPECT_EQ(picture.m_structure, Structure::kNone);
  EXPECT_EQ(picture.m_rowPeakCount, 0);
}

TEST(ComponentStructure, ADashedLineBecomesOneRectangle) {
  Scene scene(300, 100);
  for (int x = 30; x < 230; x += 20)
    scene.Words({x, 50, x + 12, 52}, {.wordWidth = 12, .wordHeight = 2});
  VardenmorContext context = test::LoadComponents(scene);
  ASSERT_EQ(context.m_components.size(), 10u);

  ASSERT_EQ(AnalyseComponentStructure(context), VS_OK);
  ASSERT_EQ(context.m_components.size(), 1u);
  // The last dash starts at 210 and is 12 long, hence 222. Box lists both x before both y, whereas
  // the scene takes left, top, right, bottom.
  EXPECT_EQ(context.m_components[0].m_box, (Box{30, 222, 50, 52}));
  EXPECT_EQ(context.m_components[0].m_structure, Structure::kStrokeRectangle);
}

TEST(ComponentStructure, AFrameGivesUpThePictureInIt) {
  Scene scene(300, 300);
  scene.Frame({40, 40, 260, 260}, 5, Gray(0)).Fill({90, 90, 210, 210}, Gray(0));
  VardenmorContext context = test::LoadComponents(scene);
  ASSERT_EQ(context.m_components.size(), 1u);

  ASSERT_EQ(AnalyseComponentStructure(context), VS_OK);
  ASSERT_EQ(context.m_components.size(), 2u);
  // The frame keeps its place in the list, and the picture is added behind it.
  EXPECT_EQ(context.m_components[0].m_structure, Structure::kHolesSplitOff);
  EXPECT_EQ(context.m_components[1].m_box, (Box{90, 210, 90, 210}));
}

}  // namespace
}  // namespace vesparol::imagelib
