// At 75 dpi a speck has under 9 pixels, small is under 1125 and large from 5625; thin is 3.75
// pixels and the border reaches 8 pixels into the page.

#include "imagelib/legacy/scoring/junk_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "imagelib/core/ink_map.h"
#include "imagelib/legacy/scoring/junk_measures.h"
#include "regiontoolkit/painting.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using test::BoxShape;
using testing::DoubleEq;
using testing::FieldsAre;

constexpr Size kPage{600, 800};
constexpr ClassScores kDrawing{.drawing = 1};
constexpr ClassScores kPhoto{.photo = 1};

// The four fixed values differ from rule to rule, so a match also shows which rule fired.
// FieldsAre goes by declaration order, so moving a field within ClassScores upsets these matchers.
auto IsSpeck(double junk) { return FieldsAre(DoubleEq(junk), 0.3, 0, 0.3, 0.1); }
auto IsShadow(double junk) { return FieldsAre(DoubleEq(junk), 0.1, 0.2, 0.3, 0.1); }
auto IsFringe(double junk) { return FieldsAre(DoubleEq(junk), 0.1, 0.3, 0.2, 0.1); }

// White, with the threshold at 208.
class JunkPage {
 public:
  JunkPage() {
    m_context.m_bitsPerPixel = 8;
    m_context.m_dpi = 75;
    m_context.m_gray = ByteMap(kPage, 255);
  }

  // Paints the shape and registers it as a component in one step, so that the two agree. The runs
  // must be painted before the shape is moved from. Level 255 leaves the page white and gives a
  // component without ink, for Paint to fill in.
  JunkPage& Add(ShapeRecord shape, std::uint8_t level = 0, const ClassScores& scores = kDrawing) {
    PaintRunShape(m_context.m_gray, shape.m_runs, level);
    m_context.m_components.push_back(ComponentFromShape(std::move(shape)));
    m_context.m_components.back().m_scores = scores;
    return *this;
  }

  JunkPage& Add(const Box& box, std::uint8_t level = 0, const ClassScores& scores = kDrawing) {
    return Add(BoxShape(box), level, scores);
  }

  // Alters the component that Add has just appended. WithPeaks likewise acts on the latest shape,
  // whereas ScoresOfFirst reports on the first.
  JunkPage& AddStroke(const Box& box) {
    Add(box).m_context.m_components.back().m_structure = Structure::kStrokeRectangle;
    return *this;
  }

  JunkPage& WithPeaks(int rows, int columns) {
    m_context.m_components.back().m_rowPeakCount = rows;
    m_context.m_components.back().m_columnPeakCount = columns;
    return *this;
  }

  // Adds no component, and has to follow the Add of the shape it alters because later paint wins.
  JunkPage& Paint(const Box& box, std::uint8_t level) {
    PaintRunShape(m_context.m_gray, BoxShape(box).m_runs, level);
    return *this;
  }

  ClassScores ScoresOfFirst() {
    BuildLabelMap(m_context);
    ScoreComponentTypes(m_context);
    return m_context.m_components.front().m_scores;
  }

 private:
  VardenmorContext m_context;
};

TEST(JunkRules, SpecksScoreHigherTheSmallerTheyAre) {
  // Eight pixels give 0.4 + 0.9 / 8 = 0.5125 and one gives 0.4 + 0.9 = 1.3. An empty shape gets
  // the bare 0.4, with nothing divided by its zero area.
  EXPECT_THAT(JunkPage().Add({50, 54, 50, 52}).ScoresOfFirst(), IsSpeck(0.5125));
  EXPECT_THAT(JunkPage().Add({50, 51, 50, 51}).ScoresOfFirst(), IsSpeck(1.3));
  EXPECT_THAT(JunkPage().Add(ShapeRecord{}).ScoresOfFirst(), IsSpeck(0.4));
  EXPECT_EQ(JunkPage().Add({50, 53, 50, 53}).ScoresOfFirst(), kDrawing);
}

TEST(JunkRules, ASmallMarkNeedsASpecksWorthOfInk) {
  const Box mark{50, 60, 50, 60};
  // Eight dark pixels are too few, but the score still goes by the 100 that the mark covers: 0.4 +
  // 0.9 / 100 = 0.409.
  EXPECT_THAT(JunkPage().Add(mark, 255).Paint({50, 58, 50, 51}, 0).ScoresOfFirst(), IsSpeck(0.409));
  EXPECT_EQ(JunkPage().Add(mark, 255).Paint({50, 59, 50, 51}, 0).ScoresOfFirst(), kDrawing);

  // Darkness 1200 is worth 9 pixels of ink, 1300 is worth 10, and 20 is worth none.
  EXPECT_THAT(JunkPage().Add(mark, 196).ScoresOfFirst(), IsSpeck(0.5));
  // The darkness is (208 - 195) * 100 = 1300. For faint marks the ink's worth divides instead of
  // the area: 9 gives 0.4 + 0.9 / 9 = 0.5, and a worth of none scores like a single pixel.
  EXPECT_EQ(JunkPage().Add(mark, 195).ScoresOfFirst(), kDrawing);
  EXPECT_THAT(JunkPage().Add(mark, 255).Paint({50, 60, 50, 52}, 207).ScoresOfFirst(), IsSpeck(1.3));
}

TEST(JunkRules, FaintnessIsNotHeldAgainstLinesOrLargerMarks) {
  const Box mark{50, 60, 50, 60};
  // Two peaks in one direction spare a faint mark, one in each do not. The last mark is fainter
  // still, but its 45 x 25 = 1125 pixels are no longer small.
  EXPECT_THAT(JunkPage().Add(mark, 196).WithPeaks(1, 1).ScoresOfFirst(), IsSpeck(0.5));
  EXPECT_EQ(JunkPage().Add(mark, 196).WithPeaks(2, 0).ScoresOfFirst(), kDrawing);
  EXPECT_EQ(JunkPage().Add(mark, 196).WithPeaks(0, 2).ScoresOfFirst(), kDrawing);
  EXPECT_EQ(JunkPage().Add({50, 95, 50, 75}, 207).ScoresOfFirst(), kDrawing);
}

TEST(JunkRules, AThinLineIsJunkOnlyAtTheBorder) {
  // 60 x 4 / (60 + 4) is exactly thin.
  for (const Box& line :
       {Box{50, 110, 0, 4}, Box{50, 110, 796, 800}, Box{0, 4, 50, 110}, Box{596, 600, 50, 110}}) {
    EXPECT_THAT(JunkPage().Add(line).ScoresOfFirst(), IsSpeck(0.5));
  }
  EXPECT_EQ(JunkPage().Add({50, 110, 1, 5}).ScoresOfFirst(), kDrawing);
}

TEST(JunkRules, ASmallDrawingIsAShadowWhenItClingsToTheBorder) {
  // Half perimeters of 87 and 88 ask for 10 and 11 pixels on the border.
  EXPECT_THAT(JunkPage().Add({0, 77, 300, 310}).ScoresOfFirst(), IsShadow(0.4 + 562.5 / 770));
  // Both shapes have ten pixels on the left edge. The extra column raises what is asked to 11, so
  // the same contact no longer does.
  EXPECT_EQ(JunkPage().Add({0, 78, 300, 310}).ScoresOfFirst(), kDrawing);

  // Just off the border, which it meets with a spur two pixels wide.
  const OutlinePolygon stubbed{{0, 100}, {7, 100}, {7, 200}, {1, 200},
                               {1, 102}, {0, 102}, {0, 100}};
  EXPECT_THAT(JunkPage().Add(*ShapeFromOutline(stubbed, kPage)).ScoresOfFirst(),
              IsShadow(0.4 + 562.5 / 602));
}

TEST(JunkRules, ALargeDrawingIsAShadowOnlyWithoutDetail) {
  const Box band{0, 50, 300, 500};
  const auto withPatch = [&](int rows, std::uint8_t level) {
    return JunkPage().Add(band, 100).Paint({0, 50, 300, 300 + rows}, level).ScoresOfFirst();
  };
  // Of the band's 10000 pixels, 100 lightened to 180 are tolerated and 500 are not. At 63, even a
  // patch over 150 of the 200 rows leaves it a shadow.
  EXPECT_THAT(withPatch(2, 180), IsShadow(0.9));
  EXPECT_EQ(withPatch(10, 180), kDrawing);
  EXPECT_THAT(withPatch(150, 63), IsShadow(0.4));

  // A square inch of detail is too much, however large the rest.
  EXPECT_EQ(JunkPage().Add({0, 300, 0, 800}, 100).Paint({0, 75, 0, 75}, 180).ScoresOfFirst(),
            kDrawing);

  // Reaching into the page, it has to be slender.
  EXPECT_THAT(JunkPage().Add({0, 300, 300, 330}, 100).ScoresOfFirst(), IsShadow(0.4));
  // Both shapes reach 300 pixels in and are evenly grey, so thickness decides: 30 passes, 50 does
  // not.
  EXPECT_EQ(JunkPage().Add({0, 300, 300, 350}, 100).ScoresOfFirst(), kDrawing);
}

TEST(JunkRules, AnythingElseIsJunkWhenItStaysWithinTheBordersReach) {
  // Columns 0 to 16 are 8 from the edge on average.
  const Box fringe{0, 17, 300, 400};
  EXPECT_THAT(JunkPage().Add(fringe, 0, kPhoto).ScoresOfFirst(), IsFringe(0.5));
  // Text and drawing tie, and the shape is then judged like the photo, not as a drawing.
  EXPECT_THAT(JunkPage().Add(fringe, 0, {.text = 1, .drawing = 1}).ScoresOfFirst(), IsFringe(0.5));
  EXPECT_EQ(JunkPage().Add({0, 18, 300, 400}, 0, kPhoto).ScoresOfFirst(), kPhoto);
}

TEST(JunkRules, AStrokeIsJunkUnlessThereIsContentOnBothSides) {
  const Box level{200, 400, 300, 302};
  const Box upright{300, 302, 200, 400};
  const Box above{280, 320, 100, 140};
  const Box below{280, 320, 500, 540};
  const Box left{100, 140, 280, 320};
  const Box right{500, 540, 280, 320};
  EXPECT_EQ(JunkPage().AddStroke(level).Add(above).Add(below).ScoresOfFirst(), kDrawing);
  EXPECT_EQ(JunkPage().AddStroke(upright).Add(left).Add(right).ScoresOfFirst(), kDrawing);
  // A mark in the stroke's own rows, beyond its end, is enough by itself.
  EXPECT_EQ(JunkPage().AddStroke(level).Add({450, 500, 300, 302}).ScoresOfFirst(), kDrawing);

  EXPECT_THAT(JunkPage().AddStroke(level).ScoresOfFirst(), IsSpeck(0.4));
  EXPECT_THAT(JunkPage().AddStroke(level).Add(below).ScoresOfFirst(), IsSpeck(0.4));
  EXPECT_THAT(JunkPage().AddStroke(upright).Add(left).ScoresOfFirst(), IsSpeck(0.4));

  // Neither junk nor another stroke is content.
  EXPECT_THAT(JunkPage().AddStroke(level).Add(above).Add({9, 10, 500, 501}).ScoresOfFirst(),
              IsSpeck(0.4));
  EXPECT_THAT(JunkPage().AddStroke(level).Add(above).AddStroke(below).ScoresOfFirst(),
              IsSpeck(0.4));
}

TEST(JunkMeasures, EdgeDistanceGoesByTheNearestSideAndIsClipped) {
  // The drawing is seven wide and the page six, so the pixel in the last column is left out and
  // twelve remain.
  const RunShape shape = test::DrawRuns({".##....",  //
                                         "######.",  //
                                         "..#...#",  //
                                         "...##..",  //
                                         "#......"});
  const EdgeDistance edge = MeasureEdgeDistance(shape, {6, 5});
  // One term a row. In the second row the outer two pixels lie on the page's sides and the four
  // between are 1 from the top; in the fourth row both are 1 from the bottom.
  EXPECT_DOUBLE_EQ(edge.mean, (0 + 4 + 2 + 2 + 0) / 12.0);
  EXPECT_EQ(edge.borderPixels, 2 + 2 + 0 + 0 + 1);
}

}  // namespace
}  // namespace vesparol::imagelib
