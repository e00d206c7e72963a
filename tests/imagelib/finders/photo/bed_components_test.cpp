/*
 * Covers how components are traced from the work map of a bed, cleared of crumbs, compared in size
 * and flagged as too large for text. Sizes are given in pixels and the limits follow from the
 * resolution, so each expected result holds for the dpi passed with it.
 */
#include "imagelib/finders/photo/bed_components.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

std::vector<VardenmorComponent> Components(std::initializer_list<Size> sizes) {
  std::vector<VardenmorComponent> components;
  for (const Size size : sizes) {
    components.push_back(ComponentFromShape(test::BoxShape(size.Bounds())));
  }
  return components;
}

TEST(BedComponents, DustReplacesTheListButABareMapDoesNot) {
  VardenmorContext context;
  context.m_dpi = 75;
  context.m_components = Components({{9, 9}});
  context.m_workMap = test::Draw({"...."});
  EXPECT_FALSE(TraceBedComponents(context));
  EXPECT_EQ(context.m_components.size(), 1U);

  context.m_workMap = test::Draw({"####"});
  EXPECT_FALSE(TraceBedComponents(context));
  EXPECT_TRUE(context.m_components.empty());

  // Of the two runs, the 4 pixels go as dust and the 5 stay, so the limit at 75 dpi lies between
  // them.
  context.m_workMap = test::Draw({"####.#####"});
  EXPECT_TRUE(TraceBedComponents(context));
  ASSERT_EQ(context.m_components.size(), 1U);
  EXPECT_EQ(context.m_components[0].m_box, (Box{5, 10, 0, 1}));
}

TEST(BedComponents, AreUniformWithinAFactorOfTwoOnceTheCrumbsAreGone) {
  EXPECT_FALSE(AreUniformInSize({}));
  EXPECT_FALSE(AreUniformInSize(Components({{20, 1}, {45, 1}})));
  EXPECT_FALSE(AreUniformInSize(Components({{16, 1}, {16, 1}})));
  EXPECT_TRUE(AreUniformInSize(Components({{16, 1}, {17, 1}})));

  // 37 is more than twice 17, so the three fail together; the two that RemoveCrumbs leaves pass.
  std::vector<VardenmorComponent> components = Components({{37, 1}, {17, 1}, {18, 1}});
  EXPECT_FALSE(AreUniformInSize(components));
  RemoveCrumbs(components, 75);
  EXPECT_EQ(components.size(), 2U);
  EXPECT_TRUE(AreUniformInSize(components));
}

TEST(BedComponents, TextIsAtMostHalfAnInchAlongEitherAxis) {
  std::vector<VardenmorComponent> components = Components({{38, 50}, {39, 1}, {1, 51}});
  // Set beforehand to show that the call also clears the flag. Half an inch is 37.5 pixels across,
  // where 38 still passes, and 50 down. The result counts the components left as text.
  components[0].m_nonText = true;
  EXPECT_EQ(FlagLargeComponents(components, {75, 100}), 1);
  EXPECT_FALSE(components[0].m_nonText);
  EXPECT_TRUE(components[1].m_nonText);
  EXPECT_TRUE(components[2].m_nonText);
}

}  // namespace
}  // namespace vesparol::imagelib
