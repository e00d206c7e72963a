/*
 * Checks the row and column profiles of a component, which count its dark pixels against the
 * pixels of its shape. A page is drawn as text and turned into a label map with a skew; the shape
 * is either traced from it or given as a box. The tests cover paper enclosed by a shape, a record
 * without a shape, and bins that follow the skew.
 */
#include "imagelib/legacy/profiles/projection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using test::Draw;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

VardenmorContext PageOf(const test::Picture& ink, double skew = 0) {
  VardenmorContext context;
  context.m_labelMap = Draw(ink);
  context.m_Skew = skew;
  return context;
}

std::vector<int> DarkCounts(const std::vector<ProfileBin>& profile) {
  std::vector<int> counts;
  for (const ProfileBin& bin : profile) counts.push_back(bin.darkCount);
  return counts;
}

TEST(Projection, ABayOfTheOutlineCountsAsPaperOfTheShape) {
  const VardenmorContext page = PageOf({"......",  //
                                        ".#..#.",  //
                                        ".####."});
  const ComponentProfiles profiles = ProjectComponent(*TraceFirstRegion(page.m_labelMap), page);
  // The upper row has 4 pixels of shape but 2 of ink, so its share is 0.5. Bins begin at the
  // shape, not at the page's edge, hence two rows and not three.
  EXPECT_THAT(profiles.rows, ElementsAre(FieldsAre(4, 2, 0.5), FieldsAre(4, 4, 1.0)));
  EXPECT_THAT(DarkCounts(profiles.columns), ElementsAre(2, 1, 1, 2));

  EXPECT_THAT(ProjectComponent(ShapeRecord{}, page).rows, IsEmpty());
}

TEST(Projection, ASkewedRuleFallsIntoOneBin) {
  // The shape covers the whole page, so all the drawn ink is counted.
  const ShapeRecord page = test::BoxShape({0, 8, 0, 8});

  // The first line passes 0.35, 0.05, -0.25 ... -1.75, which truncate to 0 five times, then to -1.
  const test::Picture rising{"........", "........", "........", ".....###",
                             "#####...", "........", "........", "........"};
  // Rounding down instead of truncating would send -0.25 to -1 and split the rule over more bins.
  EXPECT_THAT(DarkCounts(ProjectComponent(page, PageOf(rising, std::atan(-0.3))).rows),
              ElementsAre(0, 0, 0, 0, 8, 0, 0, 0, 0, 0));

  const test::Picture leaning{"....#...", "....#...", "....#...", "....#...",
                              "....#...", "...#....", "...#....", "...#...."};
  // Columns run at right angles to the skewed rows, so with a positive skew they move left on the
  // way down.
  EXPECT_THAT(DarkCounts(ProjectComponent(page, PageOf(leaning, std::atan(0.3))).columns),
              ElementsAre(0, 0, 0, 0, 8, 0, 0, 0, 0, 0));
}

}  // namespace
}  // namespace vesparol::imagelib
