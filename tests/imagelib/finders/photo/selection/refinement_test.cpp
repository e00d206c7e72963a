#include "imagelib/finders/photo/selection/refinement.h"

#include <gtest/gtest.h>

#include "imagelib/finders/photo/selection/candidate_lists.h"

namespace vesparol::imagelib {
namespace {

// Squares that do not meet, 40 to a row.
Box Tile(int index) { return Translated(Box{10, 20, 10, 20}, {index % 40 * 20, index / 40 * 20}); }

TEST(PhotoRefinement, LeavesEachPhotoOnceTheBestFirst) {
  const Box print{100, 700, 50, 450};
  const Box second{100, 300, 600, 800};
  const Box third{500, 700, 600, 800};
  VardenmorContext context = test::BedWith({{second, 20},
                                            {{100, 700, 50, 200}, 50},  // The print's sky.
                                            {print, 30},
                                            {{102, 702, 50, 450}, 25, 0.5},
                                            {third, 20},
                                            {{250, 550, 700, 900}, 5}});  // Astride two.
  ASSERT_EQ(RefinePhotoRegions(context, 2), VS_OK);
  // Merged with its sky for each of the two seeds, and then joined with it.
  ASSERT_THAT(context.m_regions,
              test::AreProposals({{print, 50 * 1.01 * 1.01 + 50}, {second, 20}, {third, 20}}));
  EXPECT_EQ(context.m_regions[2].m_histograms.at(0)[128], 200 * 200);
}

TEST(PhotoRefinement, KeepsFewerOfALongListWhenFewSkewsWereSearched) {
  const auto keptOf = [](int count, int skews) {
    // The last skips a step, so that every confidence is the centre of a bin.
    test::Proposals proposals;
    for (int i = 0; i < count; ++i) proposals.push_back({Tile(i), i + 1.0 < count ? i : i + 1.0});
    VardenmorContext context = test::BedWith(proposals);
    EXPECT_EQ(RefinePhotoRegions(context, skews), VS_OK);
    return std::ssize(context.m_regions);
  };
  EXPECT_EQ(keptOf(180, 12), 50);
  EXPECT_EQ(keptOf(180, 2), 41);
  EXPECT_EQ(keptOf(300, 1), 30);
  EXPECT_EQ(keptOf(49, 1), 49);
  EXPECT_EQ(keptOf(0, 1), 0);
}

}  // namespace
}  // namespace vesparol::imagelib
