#include "zoning/final/layout/area_statistics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::zoning {
namespace {

// A photo in columns 0 to 9, the margin of its rectangle in columns 10 to 19 under a tint that is
// background, and the paper in columns 20 to 29, which the tint hides from the photo's parent.
constexpr Size kPage{30, 10};
constexpr Box kPhoto{0, 10, 0, 10};
constexpr Box kRectangle{0, 20, 0, 10};
constexpr Box kMargin{10, 20, 0, 10};
constexpr Box kPaper{20, 30, 0, 10};

struct Level {
  std::uint8_t value;
  int count;
};
using Levels = std::vector<Level>;

RegionRecord Region(const Box& box, RegionClass type) {
  RegionRecord region;
  region.ReplaceShape(*ShapeFromOutline(BoxOutline(box), kPage));
  region.m_type = type;
  region.m_parent = 0;
  return region;
}

// Paints the levels into the box's 100 pixels in raster order, on every plane.
void PaintLevels(ZoningState& state, const Box& box, const Levels& levels) {
  std::vector<std::uint8_t> values;
  for (const Level& level : levels) values.insert(values.end(), level.count, level.value);
  ASSERT_EQ(std::ssize(values), box.Area());
  int k = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x, ++k) {
      state.m_gray.At(x, y) = values[k];
      if (!state.IsColour()) continue;
      for (ByteMap& plane : state.m_planes) plane.At(x, y) = values[k];
    }
  }
}

ZoningState State(const Levels& margin, const Levels& paper, bool colour = false) {
  ZoningState state;
  state.m_bitsPerPixel = colour ? kColourBitsPerPixel : kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 128);
  if (colour) state.m_planes.fill(ByteMap(kPage, 128));
  PaintLevels(state, kMargin, margin);
  PaintLevels(state, kPaper, paper);
  state.m_regions = {Region(kPage.Bounds(), RegionClass::BACKGROUND),
                     Region(kPhoto, RegionClass::PHOTO), Region(kMargin, RegionClass::BACKGROUND)};
  return state;
}

bool Compare(const ZoningState& state, const Box& rectangle) {
  const std::optional<ShapeRecord> shape = ShapeFromOutline(BoxOutline(rectangle), kPage);
  return CompareAreaStatistics(state, 1, rectangle, shape->m_runs);
}

// Mean 70, deviation 18, median 60, mode 100.
const Levels kPaperLevels{{58, 24}, {59, 25}, {60, 25}, {100, 26}};
// Mean 130, deviation 18, median 140, mode 100: mean and median lie 3.3 and 4.4 deviations from
// the paper's, the mode on it.
const Levels kSameMode{{100, 26}, {140, 25}, {141, 25}, {142, 24}};
// Mean 151, deviation 17, median 142, mode 180.
const Levels kUnlike{{140, 25}, {141, 25}, {142, 24}, {180, 26}};

// Grades of 3 in two measures are 6 points, one short; every colour plane adds its own.
TEST(AreaStatistics, TwoMeasuresMustScoreAndTheGradesReachSeven) {
  EXPECT_TRUE(Compare(State(kUnlike, kPaperLevels), kRectangle));
  EXPECT_FALSE(Compare(State(kSameMode, kPaperLevels), kRectangle));
  EXPECT_TRUE(Compare(State(kSameMode, kPaperLevels, true), kRectangle));
  EXPECT_FALSE(Compare(State(kPaperLevels, kPaperLevels, true), kRectangle));
}

// The region at the head of the list stands for the page, whatever its type, and hides no margin.
TEST(AreaStatistics, TheHeadOfTheListCoversNoMargin) {
  ZoningState state = State(kUnlike, kPaperLevels);
  state.m_regions[0].m_type = RegionClass::TEXT;
  EXPECT_TRUE(Compare(state, kRectangle));
}

TEST(AreaStatistics, FlatAreasNeverDiffer) {
  EXPECT_FALSE(Compare(State({{50, 100}}, {{200, 100}}), kRectangle));
}

// A rectangle that the photo covers whole leaves no margin, which is no evidence, not black.
TEST(AreaStatistics, AnEmptyAreaIsNotDifferent) {
  EXPECT_FALSE(Compare(State(kUnlike, kPaperLevels), kPhoto));
}

TEST(AreaStatistics, APhotoWithoutParentOrARectangleOffTheImageIsNotDifferent) {
  ZoningState state = State(kUnlike, kPaperLevels);
  EXPECT_FALSE(Compare(state, {0, 31, 0, 10}));
  state.m_regions[1].m_parent = kNone;
  EXPECT_FALSE(Compare(state, kRectangle));
}

}  // namespace
}  // namespace vesparol::zoning
