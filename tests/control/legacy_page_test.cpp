#include "control/legacy_page.h"

#include <gmock/gmock.h>

#include "support/drawn_map.h"

namespace vesparol {
namespace {

using imagelib::VardenmorClass;

class RegionMerge : public ::testing::Test {
 protected:
  RegionMerge() { m_library.m_gray = ByteMap({100, 100}); }

  // Junk is hidden. Every outline is a triangle, so that a rebuilt one shows.
  void Add(const Box& box, VardenmorClass type) {
    imagelib::VardenmorRegion& region = m_library.m_regions.emplace_back();
    region.m_box = box;
    region.m_outline = {{box.x0, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}, {box.x0, box.y0}};
    region.m_type = type;
    region.m_hidden = type == VardenmorClass::JUNK;
  }

  imagelib::VardenmorContext m_library;
};

TEST_F(RegionMerge, TheFirstVisibleRegionBecomesTheRectangleAroundAllVisibleOnes) {
  Add({0, 5, 0, 5}, VardenmorClass::JUNK);
  Add({30, 40, 10, 20}, VardenmorClass::PHOTO);
  Add({10, 20, 30, 40}, VardenmorClass::TEXT);
  Add({95, 100, 95, 100}, VardenmorClass::JUNK);
  Add({50, 60, 70, 80}, VardenmorClass::TABLE);
  MergeVisibleRegions(m_library);

  ASSERT_EQ(m_library.m_regions.size(), 1U);
  const imagelib::VardenmorRegion& page = m_library.m_regions.front();
  EXPECT_EQ(page.m_type, VardenmorClass::PHOTO);
  EXPECT_EQ(page.m_box, (Box{10, 60, 10, 80}));
  EXPECT_EQ(page.m_outline, (OutlinePolygon{{10, 10}, {60, 10}, {60, 80}, {10, 80}, {10, 10}}));
}

TEST_F(RegionMerge, JunkStaysWhileNothingIsVisibleAndALoneRegionKeepsItsOutline) {
  Add({0, 5, 0, 5}, VardenmorClass::JUNK);
  Add({95, 100, 95, 100}, VardenmorClass::JUNK);
  MergeVisibleRegions(m_library);
  EXPECT_EQ(m_library.m_regions.size(), 2U);

  Add({30, 40, 10, 20}, VardenmorClass::TEXT);
  MergeVisibleRegions(m_library);
  ASSERT_EQ(m_library.m_regions.size(), 1U);
  EXPECT_EQ(m_library.m_regions.front().m_outline,
            (OutlinePolygon{{30, 10}, {40, 20}, {30, 20}, {30, 10}}));
}

}  // namespace
}  // namespace vesparol
