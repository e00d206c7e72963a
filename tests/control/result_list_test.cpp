/*
 * Checks the list of regions that a search hands back, and the conversion of boxes from the
 * analysis image to the scan. A bed mapping gives the size of both images and the scale between
 * them; boxes are divided by the scale and kept inside the scan. The remaining tests cover
 * replacing the list by the full bed, the lifetime of the outline points and access by a bad
 * index.
 */
#include "control/result_list.h"

#include <gmock/gmock.h>

#include <limits>
#include <span>

#include "services/parameter_store.h"

namespace vesparol {
namespace {

using ::testing::ElementsAre;

// Width and height of the analysis image, then of the scan, then the scale: 638 / 0.25 = 2552.
constexpr BedMapping kA4At300Dpi{638, 877, 2552, 3508, 0.25};
constexpr BedMapping kStripAt1200Dpi{200, 10, 3200, 160, 0.062};

ResultList ListFor(const BedMapping& bed) {
  ResultList list;
  list.Reset(bed, kColourTypeGray);
  return list;
}

// An expected region; its type is the one that ListFor resets the list to.
RegionTypedef Gray(int left, int top, int right, int bottom) {
  return {left, top, right, bottom, 0.0, 0, kColourTypeGray};
}

TEST(ResultList, DividesBoxesByTheScaleAndKeepsThemInsideTheScan) {
  EXPECT_EQ(ListFor(kA4At300Dpi).ToScanRegion({10, 20, 110, 220}), Gray(40, 80, 440, 880));

  const ResultList list = ListFor(kStripAt1200Dpi);
  constexpr int kHuge = std::numeric_limits<int>::max();
  // Quotients are truncated: 4 / 0.062 = 64.5 gives 64, and 100 / 0.062 = 1612.9 gives 1612.
  EXPECT_EQ(list.ToScanRegion({1, 4, 100, 9}), Gray(16, 64, 1612, 145));
  // The largest int divided by 0.062 no longer fits an int, so the limit has to be applied before
  // the conversion.
  EXPECT_EQ(list.ToScanRegion({-3, -kHuge, kHuge, 10}), Gray(0, 0, 3200, 160));
  // 199 / 0.062 = 3209 lies beyond the scan, so both corners end up at its far corner and the
  // region has no size.
  EXPECT_EQ(list.ToScanRegion({199, 10, 200, 11}), Gray(3200, 160, 3200, 160));
}

TEST(ResultList, TheFullBedEndsAtTheLastAnalysisPixelOrHasNoSize) {
  // The last analysis pixel counts, not the width: (638 - 1) / 0.25 = 2548 and (877 - 1) / 0.25 =
  // 3504.
  EXPECT_EQ(ListFor(kA4At300Dpi).FullBedRegion(), Gray(0, 0, 2548, 3504));
  // One missing dimension empties the whole region, and a scale of zero must not be divided by.
  EXPECT_EQ(ListFor({638, 0, 2552, 3, 0.25}).FullBedRegion(), Gray(0, 0, 0, 0));
  EXPECT_EQ(ListFor({2, 1, 2200, 1100, 0.0}).FullBedRegion(), Gray(0, 0, 0, 0));
}

TEST(ResultList, SelectingTheFullBedReplacesEverythingAndIsPublished) {
  ParameterStore::Clear();
  ResultList list = ListFor(kA4At300Dpi);
  list.Add(Gray(1, 2, 3, 4), {{1}, {2}});
  list.SelectFullBed();
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetRegion(0), Gray(0, 0, 2548, 3504));
  EXPECT_EQ(list.GetPolygon(0).count, 0);
  EXPECT_EQ(ParameterStore::Get(param::fullBedResult), 1);
}

TEST(ResultList, APolygonKeepsItsPointsWhileTheListGrows) {
  ResultList list = ListFor(kA4At300Dpi);
  list.Add({.type = 2}, {{1, 5, 5, 1, 1}, {2, 2, 7, 7, 2}});
  // The record holds bare pointers to the points. The twenty regions added next make the list
  // grow, and the points must stay where they are.
  const PolygonTypedef polygon = list.GetPolygon(0);
  for (int i = 0; i < 20; ++i) list.Add({.type = 6});

  EXPECT_EQ(polygon.type, 2);
  EXPECT_THAT(std::span(polygon.x, polygon.count), ElementsAre(1, 5, 5, 1, 1));
  EXPECT_THAT(std::span(polygon.y, polygon.count), ElementsAre(2, 2, 7, 7, 2));
  // The region was added with type 6, but without an outline that type does not reach the polygon.
  EXPECT_EQ(list.GetPolygon(1).type, 0) << "without an outline, the default polygon";
}

TEST(ResultList, AnIndexOutOfRangeGivesTheDefaultRecords) {
  ResultList list = ListFor(kA4At300Dpi);
  list.Add(Gray(1, 2, 3, 4), {{1}, {2}});
  for (const int index : {-1, 1}) {
    EXPECT_EQ(list.GetRegion(index), Gray(0, 0, 0, 0));
    EXPECT_EQ(list.GetPolygon(index).x, nullptr);
  }
}

}  // namespace
}  // namespace vesparol
