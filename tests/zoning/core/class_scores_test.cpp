/*
 * Pins down how class scores are turned into shares that sum to one, and how a boost lifts one
 * class. The free function spreads evidence over the classes alone, while the record's own method
 * counts the spare slot too. A boost rewrites one class's score and then normalises the classes,
 * leaving the spare slot as it was.
 */
#include "zoning/core/class_scores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace vesparol::zoning {
namespace {

using testing::DoubleEq;
using testing::Each;

// The cut is strict: 0.000001 itself survives, so the two survivors share 0.000002 and get half
// each.
TEST(ClassScores, EvidenceBelowAMillionthIsDropped) {
  std::array<double, kClassCount> scores{};
  scores[static_cast<int>(RegionClass::TEXT)] = 0.000001;
  scores[static_cast<int>(RegionClass::PHOTO)] = 0.0000009;
  scores[static_cast<int>(RegionClass::TABLE)] = 0.000001;
  NormalizeClassScores(scores);
  EXPECT_DOUBLE_EQ(scores[static_cast<int>(RegionClass::TEXT)], 0.5);
  EXPECT_EQ(scores[static_cast<int>(RegionClass::PHOTO)], 0);
  EXPECT_DOUBLE_EQ(scores[static_cast<int>(RegionClass::TABLE)], 0.5);
}

TEST(ClassScores, WithoutEvidenceEveryClassIsEquallyLikely) {
  std::array<double, kClassCount> scores{};
  // Falls under the cut, so the sum is zero and the even split replaces a division by it.
  scores[static_cast<int>(RegionClass::GRAPH)] = 0.0000009;
  NormalizeClassScores(scores);
  EXPECT_THAT(scores, Each(DoubleEq(1.0 / 11)));

  // The record's own normalisation shares out among twelve slots, the spare one included, so
  // that its eleven classes come to 11/12.
  ClassScores record;
  record.Normalize();
  EXPECT_THAT(record.byClass, Each(DoubleEq(1.0 / 12)));
  EXPECT_DOUBLE_EQ(record.spare, 1.0 / 12);
}

TEST(ClassScores, TheSpareSlotWeighsInTheRecordsNormalisation) {
  ClassScores scores;
  scores[RegionClass::TEXT] = 3;
  scores.spare = 1;
  scores.Normalize();
  EXPECT_DOUBLE_EQ(scores[RegionClass::TEXT], 0.75);
  EXPECT_DOUBLE_EQ(scores.spare, 0.25);
}

TEST(ClassScores, ABoostAddsAShareOfTheEvidenceToTheBestScore) {
  ClassScores scores;
  scores[RegionClass::TEXT] = 0.5;
  scores[RegionClass::PHOTO] = 0.5;
  scores.spare = 7;  // Neither summed nor normalised by a boost.
  // PHOTO becomes 1 * 0.05 + 0.5 = 0.55, which raises the total to 1.05 and so lowers TEXT too.
  BoostClassScore(scores, 0.05, RegionClass::PHOTO);
  EXPECT_DOUBLE_EQ(scores[RegionClass::TEXT], 0.5 / 1.05);
  EXPECT_DOUBLE_EQ(scores[RegionClass::PHOTO], 0.55 / 1.05);
  EXPECT_EQ(scores.spare, 7);
}

// The boost builds on the highest score of any class, not on TEXT's own 0.1.
TEST(ClassScores, TheSmallestBoostTakesTheLead) {
  ClassScores scores;
  scores[RegionClass::JUNK] = 0.9;
  scores[RegionClass::TEXT] = 0.1;
  BoostClassScore(scores, 0.001, RegionClass::TEXT);
  // TEXT becomes 1 * 0.001 + 0.9 of a total of 1.801.
  EXPECT_DOUBLE_EQ(scores[RegionClass::TEXT], 0.901 / 1.801);
  EXPECT_GT(scores[RegionClass::TEXT], scores[RegionClass::JUNK]);
}

TEST(ClassScores, ABoostWithoutEvidenceIsTheConfidenceItself) {
  ClassScores scores;
  // A share of zero evidence would be 0, so the score becomes 0.05, which normalises to 1.
  BoostClassScore(scores, 0.05, RegionClass::TABLE);
  EXPECT_EQ(scores[RegionClass::TABLE], 1);
  EXPECT_EQ(scores[RegionClass::TEXT], 0);

  ClassScores faint;
  // Here the confidence is itself below the millionth cut, so normalising drops it and splits
  // evenly.
  BoostClassScore(faint, 0.0000005, RegionClass::TABLE);
  EXPECT_THAT(faint.byClass, Each(DoubleEq(1.0 / 11)));
}

}  // namespace
}  // namespace vesparol::zoning
