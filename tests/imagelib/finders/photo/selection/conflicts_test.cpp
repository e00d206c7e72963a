/*
 * Candidates that touch or overlap form a group, and these tests fix how it ends: joined into one
 * print, or losing its weakest until nothing conflicts. The table goes through test::ExpectCases,
 * which compares boxes and confidences in order. The second test builds tilted pieces itself and
 * reads the joined outline.
 */
#include "imagelib/finders/photo/selection/conflicts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "imagelib/finders/photo/selection/candidate_lists.h"

namespace vesparol::imagelib {
namespace {

void Resolve(VardenmorContext& context) { EXPECT_EQ(ResolvePhotoRegionGroups(context), VS_OK); }

// A join adds the confidences, as in 10 + 5 = 15. They must be close enough: 5 against 10 joins,
// while 4 against 10 loses the weaker. On a tie the earlier one goes. `left` and `tail` meet only
// through `right`, so both stay once it has gone.
TEST(CandidateConflicts, PiecesOfAPrintAreJoinedAndOtherGroupsLoseTheirWeakest) {
  const Box left{100, 450, 100, 500};
  const Box right{400, 700, 100, 500};
  const Box abutting{450, 700, 100, 500};
  const Box apart{451, 700, 100, 500};
  const Box print{100, 700, 100, 500};
  const Box tail{600, 900, 400, 600};
  const Box lone{50, 150, 800, 900};
  test::ExpectCases(
      Resolve,
      {{"overlapping pieces", {{left, 10}, {right, 5}}, {{print, 15}}},
       {"touching pieces", {{left, 10}, {abutting, 8}}, {{print, 18}}},
       {"a pixel apart", {{left, 10}, {apart, 8}}, {{left, 10}, {apart, 8}}},
       {"a clear favourite", {{left, 4}, {right, 10}}, {{right, 10}}},
       {"a tie", {{right, 5}, {tail, 5}}, {{tail, 5}}},
       {"a print once the weakest has gone", {{left, 10}, {tail, 1}, {right, 8}}, {{print, 18}}},
       {"a chain parts at its weakest link",
        {{left, 10}, {tail, 8}, {right, 1}},
        {{left, 10}, {tail, 8}}},
       {"a bystander", {{lone, 1}, {left, 10}, {right, 8}}, {{lone, 1}, {print, 18}}}});
}

TEST(CandidateConflicts, AJoinedPrintFollowsTheSkewAndMustLieInTheImage) {
  // Its sides descend by 1 in 10. The pieces are its top half and, cut short, its bottom half.
  const auto resolveAt = [](int x) {
    VardenmorContext context = test::BedWith({{{}, 10}, {{}, 8}});
    const OutlinePolygon pieces[] = {Quadrilateral({40, 100}, {20, 300}, {620, 360}, {640, 160}),
                                     Quadrilateral({122, 290}, {100, 510}, {600, 560}, {622, 340})};
    for (int i = 0; i < 2; ++i) {
      VardenmorRegion& region = context.m_regions[i];
      region.ReplaceShape(*ShapeFromOutline(Translated(pieces[i], {x, 0}), context.ImageSize()));
      region.m_Skew = std::atan(0.1);
    }
    Resolve(context);
    EXPECT_EQ(context.m_regions.size(), 1U);
    return context.m_regions.at(0);
  };
  EXPECT_EQ(resolveAt(0).m_outline, Quadrilateral({40, 100}, {0, 500}, {600, 560}, {640, 160}));
  // Shifted by -1, the joined corner at x = 0 would fall outside the image although both pieces
  // still fit, so the weaker piece goes instead.
  EXPECT_EQ(resolveAt(-1).m_confidence, 10);
}

}  // namespace
}  // namespace vesparol::imagelib
