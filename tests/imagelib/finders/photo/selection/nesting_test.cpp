/*
 * Merging and lifting are tested as separate passes over nested candidates. In these cases a merge
 * stretches the larger box over its group and gives it the group's best confidence plus a bonus,
 * while the smaller members stay listed unchanged. The lift moves no box and only raises a
 * container's confidence.
 */
#include "imagelib/finders/photo/selection/nesting.h"

#include <gtest/gtest.h>

#include "imagelib/finders/photo/selection/candidate_lists.h"

namespace vesparol::imagelib {
namespace {

// Every member seeds its group once, and each time adds one percent.
constexpr double kTwice = 1.01 * 1.01;

void Merge(VardenmorContext& context) { EXPECT_EQ(MergeNestedGroups(context), VS_OK); }

// At 100 dpi the joined box is 600 by 400 pixels, or 6 by 4 inches. A width of 574 passes because
// the box starts at the left border; a height of 412 fails, as top and bottom lie well inside the
// bed.
TEST(CandidateNesting, AGroupOfAPrintsSizeBecomesOneRectangle) {
  const Box sky{100, 700, 100, 200};
  const Box print{100, 700, 100, 500};
  const Box narrowSky{100, 680, 100, 200};
  const Box cutSky{0, 574, 100, 200};
  const Box cutPrint{0, 574, 100, 512};
  const Box shortSky{0, 574, 100, 150};
  test::ExpectCases(
      Merge, {{"the largest takes in the others",
               {{sky, 50}, {{100, 700, 104, 500}, 10}},
               {{sky, 50}, {print, 50 * kTwice}}},
              {"no side alike", {{narrowSky, 50}, {print, 10}}, {{narrowSky, 50}, {print, 10}}},
              {"the border may cut the width",
               {{cutSky, 50}, {{0, 574, 100, 500}, 10}},
               {{cutSky, 50}, {{0, 574, 100, 500}, 50 * kTwice}}},
              {"but that does not excuse the height",
               {{shortSky, 50}, {cutPrint, 10}},
               {{shortSky, 50}, {cutPrint, 10}}}});
}

// Away from a print's size, any one of three conditions allows the merge. 50.5 against 50 is even,
// 52 is not. `most` fills 192 of the 200 rows of `whole`, or 96%. Failing both, all candidates
// must reach 100 and lie inside `whole`.
TEST(CandidateNesting, OtherGroupsMustBeEvenOrFilledOrAlone) {
  const Box whole{100, 300, 100, 300};
  const Box half{100, 300, 100, 200};
  const Box most{100, 300, 100, 292};
  const Box speck{120, 130, 120, 130};
  const Box diagonal{500, 600, 500, 600};
  test::ExpectCases(Merge,
                    {{"neither", {{half, 52}, {whole, 50}}, {{half, 52}, {whole, 50}}},
                     {"even", {{half, 50.5}, {whole, 50}}, {{half, 50.5}, {whole, 50.5 * kTwice}}},
                     {"filled", {{most, 50}, {whole, 10}}, {{most, 50}, {whole, 50 * kTwice}}},
                     {"all are sure and inside",
                      {{half, 110}, {whole, 100}, {speck, 100}},
                      {{half, 110}, {whole, 110 * kTwice}, {speck, 100}}},
                     {"one is unsure",
                      {{half, 110}, {whole, 100}, {speck, 99.9}},
                      {{half, 110}, {whole, 100}, {speck, 99.9}}},
                     {"one lies diagonally outside",
                      {{half, 110}, {whole, 100}, {diagonal, 100}},
                      {{half, 110}, {whole, 100}, {diagonal, 100}}}});
}

// `inner` covers 70% of `outer`, and 80 against 100 is just enough to lift `outer` to 101.
// `offBorder` covers as much, but leaves the 30 columns at the border to `outer` alone, which
// rules out the lift.
TEST(CandidateNesting, AContainerGetsAheadOfWhatItNearlyEquals) {
  const Box outer{0, 100, 100, 200};
  const Box inner{0, 70, 100, 200};
  const Box offBorder{30, 100, 100, 200};
  const Box stickingOut{0, 50, 150, 202};  // 96% inside.
  test::ExpectCases(
      LiftContainerConfidence,
      {{"at 80%", {{outer, 80}, {inner, 100}}, {{outer, 101}, {inner, 100}}},
       {"at 79%", {{outer, 79}, {inner, 100}}, {{outer, 79}, {inner, 100}}},
       {"ahead already", {{outer, 105}, {inner, 100}}, {{outer, 105}, {inner, 100}}},
       {"not contained", {{outer, 90}, {stickingOut, 100}}, {{outer, 90}, {stickingOut, 100}}},
       {"it only reaches on to the border",
        {{outer, 90}, {offBorder, 100}},
        {{outer, 90}, {offBorder, 100}}}});
}

}  // namespace
}  // namespace vesparol::imagelib
