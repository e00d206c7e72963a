/*
 * These cases pin down what is left when a list is longer than the quota given to Keeping. Usually
 * a cut by confidence decides, but in two situations one large box replaces the whole list at
 * twice the best confidence. A list within the quota stays as it is, so several cases carry a
 * candidate of confidence 0 to exceed it.
 */
#include "imagelib/finders/photo/selection/thinning.h"

#include <gtest/gtest.h>

#include "imagelib/finders/photo/selection/candidate_lists.h"

namespace vesparol::imagelib {
namespace {

auto Keeping(int keep) {
  return [=](VardenmorContext& context) { ThinPhotoCandidates(context, keep); };
}

// The cut lies above 38 and no higher than 41, so a quota of 3 can leave four or two. Four
// candidates need a best of 4 * 0.05 = 0.2, and 0.19 loses them all; equals are exempt, as four of
// 0.1 stay.
TEST(CandidateThinning, CutsAtTheCentreOfTheBinThatFillsTheQuota) {
  const Box large{100, 300, 100, 300};
  const Box box{500, 600, 500, 600};
  test::ExpectCases(
      Keeping(3),
      {{"bins of 10: the third best lies in the upper half of its bin",
        {{large, 10}, {box, 42}, {box, 60}, {box, 41}, {box, 50}},
        {{box, 42}, {box, 60}, {box, 41}, {box, 50}}},
       {"and in the lower half",
        {{large, 10}, {box, 38}, {box, 60}, {box, 20}, {box, 50}},
        {{box, 60}, {box, 50}}},
       {"a best below 0.05 a candidate", {{large, 0}, {box, 0.1}, {box, 0.19}, {box, 0.1}}, {}},
       {"equals",
        {{box, 0.1}, {box, 0.1}, {box, 0.1}, {box, 0.1}},
        {{box, 0.1}, {box, 0.1}, {box, 0.1}, {box, 0.1}}},
       {"no more than the quota",
        {{large, 0.1}, {box, 0}, {box, 0}},
        {{large, 0.1}, {box, 0}, {box, 0}}}});
}

TEST(CandidateThinning, OfThousandsOfEqualsOnlyTheFirstStay) {
  test::Proposals proposals;
  for (int i = 0; i < 3000; ++i) {
    proposals.push_back({Translated(Box{10, 12, 10, 12}, {i % 100, i / 100}), 200});
  }
  proposals.push_back({{500, 501, 500, 501}, 300});
  VardenmorContext context = test::BedWith(proposals);
  ThinPhotoCandidates(context, 50);

  // A quota of 50 leaves 500: the first 499 equals and the 300, which survives although it comes
  // last.
  proposals.erase(proposals.begin() + 499, proposals.end() - 1);
  EXPECT_THAT(context.m_regions, test::AreProposals(proposals));
}

// Against a best of 90 the page needs 30, and then stands alone with 2 * 90 = 180.
TEST(CandidateThinning, FavoursTheLargestWhenItHoldsTheBest) {
  const Box page{100, 900, 100, 900};
  const Box cell{200, 400, 200, 400};
  const Box print{200, 800, 200, 600};
  const Box astride{95, 195, 200, 400};  // 95% on the page.
  test::ExpectCases(
      Keeping(2),
      {{"strong enough", {{cell, 90}, {page, 30}, {cell, 0}}, {{page, 180}}},
       {"too weak", {{cell, 90}, {page, 29}, {cell, 0}}, {{cell, 90}}},
       {"the best sticks out", {{astride, 90}, {page, 30}, {cell, 0}}, {{astride, 90}, {page, 30}}},
       {"a strong print", {{page, 30}, {print, 90}, {cell, 0}}, {{page, 30}, {print, 90}}},
       {"the first is not taken for a print",
        {{print, 90}, {page, 30}, {cell, 0}},
        {{page, 180}}}});
}

// The fitted box spans the candidates, here 2 to 500 across. At the side, 18 against 90 is strong
// enough and 15 is not. `farSpeck` has confidence 0, yet it still stretches the extent down to
// 510.
TEST(CandidateThinning, FitsOneBoxToASmallUprightItemAtTheSideOfTheBed) {
  const Box left{2, 300, 100, 300};
  const Box middle{350, 500, 100, 300};
  const Box right{800, 998, 100, 350};
  const Box speck{400, 410, 100, 110};
  const Box farSpeck{400, 410, 500, 510};
  test::ExpectCases(
      Keeping(1),
      {{"at the left", {{left, 18}, {middle, 90}, {speck, 0}}, {{{2, 500, 100, 300}, 180}}},
       {"at the right", {{right, 18}, {middle, 90}, {speck, 0}}, {{{350, 998, 100, 350}, 180}}},
       {"only a weak one is at the side", {{left, 15}, {middle, 90}, {speck, 0}}, {{middle, 90}}},
       {"weak ones reach far", {{left, 18}, {middle, 90}, {farSpeck, 0}}, {{middle, 90}}},
       {"turned", {{left, 18}, {middle, 90, 0.8}, {speck, 0}}, {{middle, 90}}}});
}

}  // namespace
}  // namespace vesparol::imagelib
