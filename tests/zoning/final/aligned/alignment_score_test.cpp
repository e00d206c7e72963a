#include "zoning/final/aligned/alignment_score.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vesparol::zoning {
namespace {

// A member of a set grown along its band. Its pieces are its peaks across the line, which share
// its area by their lengths; its thickness is the band's extent.
struct Member {
  std::int64_t area = 400;
  RegionClass type = RegionClass::TEXT;
  int orientation = 0;
  double start = 100;
  int extent = 20;
  int alongPeaks = 1;
  std::vector<Range> crossPeaks = {{0, 20}};
};

void AddRegion(ZoningState& state, AlignedMeasures& measures, const Member& member, Axis along) {
  RegionRecord region;
  region.m_area = member.area;
  region.m_type = member.type;
  region.m_orientation = member.orientation;
  state.m_regions.push_back(region);
  RegionLineMeasures lines;
  lines.candidate = true;
  BandMeasures& band = along == Axis::kRows ? lines.rows : lines.columns;
  band.start = member.start;
  band.extent = member.extent;
  band.peaks.assign(member.alongPeaks, {0, member.extent});
  (along == Axis::kRows ? lines.columns : lines.rows).peaks = member.crossPeaks;
  measures.push_back(lines);
}

// A large drawing that is not a member stands last; counting it would sink every set.
bool Accepts(const std::vector<Member>& set, int gap, int size, Axis along = Axis::kRows) {
  ZoningState state;
  AlignedMeasures measures;
  std::vector<bool> members;
  for (const Member& member : set) {
    AddRegion(state, measures, member, along);
    members.push_back(true);
  }
  AddRegion(state, measures,
            {.area = 100000, .type = RegionClass::DRAWING, .start = 0, .extent = 300}, along);
  members.push_back(false);
  return ScoreGroupAlignment(state, measures, {members, along, gap, size});
}

std::vector<Member> Repeated(int count, const Member& member = {}) {
  return std::vector<Member>(count, member);
}

TEST(ScoreGroupAlignment, RefusesSetsWithoutTwoMembersOrTwoPieces) {
  EXPECT_FALSE(Accepts(Repeated(1), 20, 200));
  EXPECT_FALSE(Accepts(Repeated(4, {.crossPeaks = {}}), 20, 200));
  EXPECT_FALSE(Accepts(Repeated(4, {.alongPeaks = 0}), 20, 200));
  // One piece has no spread to speak of: coverage -3, a deviation taken as 1.0 three points, no
  // gap six and a full box three make 9 at best, and its edges earn nothing.
  EXPECT_FALSE(Accepts({{}, {.alongPeaks = 0, .crossPeaks = {}}}, 0, 20));
}

// Four pieces 20 thick: coverage 2 + 4, no spread 3, a deviation of sqrt(1 / 4) 3 more, so 12
// without points for the gap or the fill. Those edges are straight both ways alike, which the
// second score rates 2, plus 1 for four pieces.
TEST(ScoreGroupAlignment, EvenPiecesAreAcceptedWhenTheSetIsMostlyText) {
  struct TextCase {
    const char* name;
    std::vector<RegionClass> types;
    std::vector<std::int64_t> areas;
    bool accepted;
  };
  constexpr RegionClass kText = RegionClass::TEXT;
  constexpr RegionClass kDrawing = RegionClass::DRAWING;
  const TextCase cases[] = {
      {"all text", {kText, kText, kText, kText}, {400, 400, 400, 400}, true},
      {"half the members and the area",
       {kText, kText, kDrawing, kDrawing},
       {400, 400, 400, 400},
       true},
      {"half the members, less area",
       {kText, kText, kDrawing, kDrawing},
       {300, 300, 500, 500},
       false},
      {"a quarter text", {kText, kDrawing, kDrawing, kDrawing}, {400, 400, 400, 400}, false},
      {"no text", {kDrawing, kDrawing, kDrawing, kDrawing}, {400, 400, 400, 400}, false},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Member> set;
    for (int i = 0; i < 4; ++i) set.push_back({.area = c.areas[i], .type = c.types[i]});
    EXPECT_EQ(Accepts(set, 20, 200), c.accepted);
    EXPECT_EQ(Accepts(set, 20, 200, Axis::kColumns), c.accepted);
  }
}

// Members without peaks give no piece. Nine pieces of ten members, one of them 22 thick and 1
// higher: the coverage of 0.9 is worth 1 + 9 / 2, a spread of 2 / 22 two points and a deviation
// of 0.71 three, just enough. Seventeen of twenty identical pieces: 0.85 is worth nothing, the
// even thickness 6, and the second score of 2 + 4 does not help.
TEST(ScoreGroupAlignment, CoverageStartsTheFirstScore) {
  std::vector<Member> nine = Repeated(8);
  nine.push_back({.start = 99, .extent = 22});
  nine.push_back({.alongPeaks = 0, .crossPeaks = {}});
  EXPECT_TRUE(Accepts(nine, 10, 10000));
  std::vector<Member> seventeen = Repeated(17);
  for (int i = 0; i < 3; ++i) seventeen.push_back({.alongPeaks = 0, .crossPeaks = {}});
  EXPECT_FALSE(Accepts(seventeen, 10, 10000));
}

// Sets that score just 10 or just 9, from each kind of coverage start. The pieces are 10 long and
// the merged shape 10000, so that only the named gap points and no fill points come in; where a
// set scores 9, its edges are too rough for the second score.
TEST(ScoreGroupAlignment, TheFirstScoreAcceptsFromTenPoints) {
  struct ThresholdCase {
    const char* name;
    std::vector<Member> set;
    int gap;
    int size;
    bool accepted;
  };
  const std::vector<Range> tenLong = {{0, 10}};
  // Thicknesses 32, 48, 50 and 70: a mean of 50, a spread of 0.54 worth nothing, and a deviation
  // of sqrt((1 + 728) / 4) = 13.5, exactly 0.27 of the mean, which is not below it.
  const std::vector<Member> uneven = {{.start = 100, .extent = 32, .crossPeaks = tenLong},
                                      {.start = 120, .extent = 48, .crossPeaks = tenLong},
                                      {.start = 100, .extent = 50, .crossPeaks = tenLong},
                                      {.start = 110, .extent = 70, .crossPeaks = tenLong}};
  const Member withoutPeaks = {.alongPeaks = 0, .crossPeaks = {}};
  // Six pieces of seven members, one of them 18 thick and shifted by 1: coverage 1 + 6 / 2, a
  // spread of 0.1 two points, a deviation of 0.85 three.
  std::vector<Member> sixOfSeven(5, Member{.crossPeaks = tenLong});
  sixOfSeven.push_back({.start = 101, .extent = 18, .crossPeaks = tenLong});
  sixOfSeven.push_back(withoutPeaks);
  std::vector<Member> evenSixOfSeven(6, Member{.crossPeaks = tenLong});
  evenSixOfSeven.push_back(withoutPeaks);
  // Two even pieces of four members: coverage -3, thickness 6, no gap 6, and a fill of
  // 800 / (20 x 50) = 0.8 one more, or of 800 / (20 x 60) none.
  const std::vector<Member> twoOfFour = {{}, {}, withoutPeaks, withoutPeaks};
  const ThresholdCase cases[] = {
      // 2 + 4, a gap of 3 / 50 three points and 3 / 10 none: 9.
      {"all members, a deviation at a tier", uneven, 3, 10000, false},
      // 2 / 50 three points, 2 / 10 one: 10.
      {"all members, one gap point more", uneven, 2, 10000, true},
      {"six of seven, one thickness point short", sixOfSeven, 10, 10000, false},
      {"six of seven, even", evenSixOfSeven, 10, 10000, true},
      {"two of four, a fill of 0.67", twoOfFour, 0, 60, false},
      {"two of four, a fill of 0.8", twoOfFour, 0, 50, true},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Accepts(c.set, c.gap, c.size), c.accepted);
  }
}

// Two pieces 20 and 16 thick: coverage 4, a spread of 0.2 one point, a deviation of
// sqrt(9 / 2) = 2.12 two points against the mean of 18, so 7 before the fill of the 20 x 100 box.
// Their edges are rough, so the second score gives nothing.
TEST(ScoreGroupAlignment, AFillOf0865IsWorthThreePoints) {
  for (const auto& [area, accepted] :
       {std::pair{1460, false}, std::pair{1729, false}, std::pair{1730, true}}) {
    SCOPED_TRACE(area);
    const std::vector<Member> set = {{.area = area / 2, .start = 100, .extent = 20},
                                     {.area = area - area / 2, .start = 101, .extent = 16}};
    EXPECT_EQ(Accepts(set, 10, 100), accepted);
  }
}

// Drawings are judged by their edges alone. Thicknesses 20 and 30 make the ends rough; starts
// that line up exactly give 10 and 1 for four pieces, starts that stray by 0.3 (1.2 % of the
// thickness) with ends 17 times rougher give only 7 and 1.
TEST(ScoreGroupAlignment, SetsThatAreNotTextNeedOneStraightEdge) {
  constexpr RegionClass kDrawing = RegionClass::DRAWING;
  const std::vector<Member> straight = {{.type = kDrawing, .start = 100, .extent = 20},
                                        {.type = kDrawing, .start = 100, .extent = 30},
                                        {.type = kDrawing, .start = 100, .extent = 20},
                                        {.type = kDrawing, .start = 100, .extent = 30}};
  EXPECT_TRUE(Accepts(straight, 20, 200));
  const std::vector<Member> straying = {{.type = kDrawing, .start = 100, .extent = 20},
                                        {.type = kDrawing, .start = 100, .extent = 30},
                                        {.type = kDrawing, .start = 100.6, .extent = 20},
                                        {.type = kDrawing, .start = 100.6, .extent = 30}};
  EXPECT_FALSE(Accepts(straying, 20, 200));
}

// The straight set as text scores only 7 the first way (coverage 6 and 1 for the deviation), but
// a first score below 10 is no refusal: the edges still earn it 11.
TEST(ScoreGroupAlignment, TextBelowTenPointsIsStillJudgedByItsEdges) {
  const std::vector<Member> straight = {
      {.extent = 20}, {.extent = 30}, {.extent = 20}, {.extent = 30}};
  EXPECT_TRUE(Accepts(straight, 20, 200));
}

// Five pieces with straight starts: 10, 1 for the varied areas, 1 for five pieces. The text is
// 425 of the 1,000 pixels, a penalty of round(1 / 0.425) = 2; the vertical 25 of it make
// mixed = 25 / 425 and mix = 1, which multiplies the penalty rather than adding to it.
TEST(ScoreGroupAlignment, LittleTextLosesPointsAndMixedDirectionsMultiplyTheLoss) {
  struct PenaltyCase {
    const char* name;
    RegionClass smallType;
    int smallOrientation;
    bool accepted;
  };
  const PenaltyCase cases[] = {
      {"a small drawing", RegionClass::DRAWING, 0, false},    // 12 - round(1 / 0.4) = 9
      {"small horizontal text", RegionClass::TEXT, 0, true},  // 12 - 2
      {"small vertical text", RegionClass::TEXT, 90, true},   // 12 - 2 x 1
  };
  for (const PenaltyCase& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr RegionClass kDrawing = RegionClass::DRAWING;
    const std::vector<Member> set = {
        {.area = 400, .type = RegionClass::TEXT, .extent = 20},
        {.area = 25, .type = c.smallType, .orientation = c.smallOrientation, .extent = 22},
        {.area = 200, .type = kDrawing, .extent = 20},
        {.area = 200, .type = kDrawing, .extent = 22},
        {.area = 175, .type = kDrawing, .extent = 20}};
    EXPECT_EQ(Accepts(set, 20, 200), c.accepted);
  }
}

}  // namespace
}  // namespace vesparol::zoning
