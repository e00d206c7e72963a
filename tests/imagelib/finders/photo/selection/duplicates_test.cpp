/*
 * Three relations between candidates are tested: boxes that nearly coincide, boxes nested in one
 * another, and prints that overlap in part. Only box and confidence are compared, so the expected
 * entries leave out skew and tags. The order of a list matters, because ties and skew groups
 * depend on which candidate comes first.
 */
#include "imagelib/finders/photo/selection/duplicates.h"

#include <gtest/gtest.h>

#include "imagelib/finders/photo/selection/candidate_lists.h"

namespace vesparol::imagelib {
namespace {

void Deduplicate(VardenmorContext& context) { RemoveDuplicatePhotoCandidates(context.m_regions); }

constexpr Box kPhoto{100, 200, 100, 200};
constexpr Box kShares95{105, 205, 100, 200};
constexpr Box kShares94{106, 206, 100, 200};
constexpr Box kInner{120, 150, 120, 150};
constexpr Box kApart{500, 600, 500, 600};

// Skews 0 and 0.1 count as one, so sharing 94% is not enough to drop either; 0 and 0.2 count as
// two, and it is. In the fourth case 0.1 moves to the group that 0.2 began, which sets it apart
// from `kPhoto`.
TEST(CandidateDuplicates, NearDuplicatesAreJudgedMoreHarshlyAcrossSkews) {
  test::ExpectCases(
      Deduplicate,
      {{"one skew, 95%", {{kPhoto, 1}, {kShares95, 2}}, {{kShares95, 2}}},
       {"one skew, 94%", {{kPhoto, 1}, {kShares94, 2, 0.1}}, {{kPhoto, 1}, {kShares94, 2}}},
       {"two skews, 94%, a tie", {{kPhoto, 1}, {kShares94, 1, 0.2}}, {{kPhoto, 1}}},
       {"a new group takes a member of the first",
        {{kPhoto, 1}, {kApart, 1, 0.2}, {kShares94, 1, 0.1}},
        {{kPhoto, 1}, {kApart, 1}}},
       {"exact copies", {{kPhoto, 1}, {kPhoto, 1}}, {{kPhoto, 1}, {kPhoto, 1}}},
       {"a better copy", {{kPhoto, 1}, {kPhoto, 2}}, {{kPhoto, 2}}}});
}

// At the dominant skew a nested box only has to beat its container. Skew 0 sums to 200 here, so
// the one at 1 degree must beat 100 by about a fifth.
TEST(CandidateDuplicates, ANestedOneNeedsMoreConfidenceAndTheDominantSkew) {
  test::ExpectCases(Deduplicate,
                    {{"less confident", {{kPhoto, 2}, {kInner, 1}}, {{kPhoto, 2}}},
                     {"more confident", {{kInner, 2}, {kPhoto, 1}}, {{kInner, 2}, {kPhoto, 1}}},
                     {"a degree off the larger sum, and 19% better than its best",
                      {{kPhoto, 100}, {kApart, 100}, {kInner, 119, 1}},
                      {{kPhoto, 100}, {kApart, 100}}},
                     {"21% better",
                      {{kPhoto, 100}, {kApart, 100}, {kInner, 121, 1}},
                      {{kPhoto, 100}, {kApart, 100}, {kInner, 121}}}});
}

// Confidence does not count here: 9 gives way to 1.
TEST(CandidateDuplicates, APrintOfOneLineGivesWayToAnotherPrint) {
  const Box across{150, 300, 150, 300};
  test::ExpectCases(
      Deduplicate,
      {{"another print", {{across, 1, 0, {0, true}}, {kPhoto, 9, 0, {3, true}}}, {{across, 1}}},
       {"two such", {{kPhoto, 9, 0, {3, true}}, {across, 1, 0, {3, true}}}, {{across, 1}}},
       {"no print", {{kPhoto, 9, 0, {3, true}}, {across, 1}}, {{kPhoto, 9}, {across, 1}}},
       {"two lines",
        {{kPhoto, 9, 0, {2, true}}, {across, 1, 0, {0, true}}},
        {{kPhoto, 9}, {across, 1}}}});
}

}  // namespace
}  // namespace vesparol::imagelib
