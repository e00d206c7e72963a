#include "zoning/core/region_box_index.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/noise.h"

namespace vesparol::zoning {
namespace {

// The plain search: every region whose box overlaps the box, in list order.
std::vector<int> Overlapping(const std::vector<RegionRecord>& regions, const Box& box) {
  std::vector<int> overlapping;
  for (int i = 0; i < static_cast<int>(regions.size()); ++i) {
    if (BoxesOverlap(regions[i].m_box, box)) overlapping.push_back(i);
  }
  return overlapping;
}

// Mostly small boxes on a page of 600 by 800, some a line or a page high, some empty or given
// upside down, and some reaching past the page.
Box RandomBox(test::Noise& noise) {
  const int x0 = noise.Between(-20, 600);
  const int y0 = noise.Between(-20, 800);
  const int height = noise.Chance(10) ? noise.Between(-40, 900) : noise.Between(0, 15);
  return {x0, x0 + noise.Between(-5, 60), y0, y0 + height};
}

void AddRegions(std::vector<RegionRecord>& regions, test::Noise& noise, int count) {
  for (int i = 0; i < count; ++i) {
    RegionRecord region;
    region.m_box = RandomBox(noise);
    regions.push_back(region);
  }
}

// Each search is held against the plain one: on a list as it was filed, after regions are
// appended, and after a filed box moves and the index is forgotten.
TEST(RegionBoxIndex, FindsWhatTheBoxesThemselvesOverlapInListOrder) {
  test::Noise noise(23);
  int found = 0;
  for (int trial = 0; trial < 30; ++trial) {
    std::vector<RegionRecord> regions;
    AddRegions(regions, noise, noise.Between(0, 400));
    RegionBoxIndex index;
    for (int stage = 0; stage < 3; ++stage) {
      for (int query = 0; query < 40; ++query) {
        const Box box = RandomBox(noise);
        const std::vector<int> plain = Overlapping(regions, box);
        EXPECT_EQ(index.Overlapping(regions, box), plain)
            << "trial " << trial << ", stage " << stage << ", query " << query;
        found += static_cast<int>(plain.size());
      }
      if (stage == 0) {
        AddRegions(regions, noise, noise.Between(1, 20));
      } else if (!regions.empty()) {
        regions.front().m_box = RandomBox(noise);
        index.Forget();
      }
    }
  }
  EXPECT_GT(found, 0);
}

// Boxes that only share a side do not overlap, and a list cut shorter is filed afresh.
TEST(RegionBoxIndex, TouchingBoxesDoNotOverlapAndAShorterListIsFiledAgain) {
  std::vector<RegionRecord> regions;
  for (const Box box : {Box{0, 10, 0, 10}, Box{0, 10, 10, 20}, Box{10, 20, 0, 10}}) {
    RegionRecord region;
    region.m_box = box;
    regions.push_back(region);
  }
  RegionBoxIndex index;
  EXPECT_EQ(index.Overlapping(regions, {0, 10, 0, 10}), std::vector<int>{0});
  EXPECT_EQ(index.Overlapping(regions, {5, 15, 5, 15}), (std::vector<int>{0, 1, 2}));
  regions.erase(regions.begin());
  EXPECT_EQ(index.Overlapping(regions, {0, 10, 0, 10}), std::vector<int>{});
  EXPECT_EQ(index.Overlapping(regions, {9, 10, 9, 10}), std::vector<int>{});
  EXPECT_EQ(index.Overlapping(regions, {0, 10, 10, 11}), std::vector<int>{0});
}

}  // namespace
}  // namespace vesparol::zoning
