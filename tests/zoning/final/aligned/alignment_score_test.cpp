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

void AddRegion(ZoningState& state, AlignedMeasures& measures, const Member& member,
               LineAxis along) {
  RegionRecord region;
  region.m_area = member.area;
  region.m_type = member.type;
  region.m_orientation = member.orientation;
  state.m_regions.push_back(region);
  RegionLineMeasures lines;
  lines.candidate = true;
  BandMeasures& band = along == LineAxis::kRows ? lines.rows : lines.columns;
  band.start = member.start;
  band.extent = member.extent;
  band.peaks.assign(member.alongPeaks, {0, member.extent});
  (along == LineAxis::kRows ? lines.columns : lines.rows).peaks = member.crossPeaks;
  measures.push_back(lines);
}

// A large drawing that is not a member stands last; counting it would sink every set.
bool Accepts(const std::vector<Member>& set, int gap, int size, LineAxis along = LineAxis::kRows) {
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

TEST(ScoreGroupAlignment, RefusesSetsWithoutTwoMembersOrAPieceThatCounts) {
  EXPECT_FALSE(Accepts(Repeated(1), 20, 200));
  EXPECT_FALSE(Accepts(Repeated(4, {.crossPeaks = {}}), 20, 200));
  EXPECT_FALSE(Accepts(Repeated(4, {.alongPeaks = 0}), 20, 200));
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
    EXPECT_EQ(Accepts(set, 20, 200, LineAxis::kColumns), c.accepted);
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
