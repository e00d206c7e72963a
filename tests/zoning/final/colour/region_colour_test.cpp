#include "zoning/final/colour/region_colour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zoning/final/colour/colour_page.h"

namespace vesparol::zoning {
namespace {

// At 10 dpi a square of 10 pixels is one square inch: too small for the tail tests (125 pixels)
// and for the deviation-area test, large enough for a grid of 2 x 2 cells.
constexpr int kDpi = 10;

// Red less green 21, green less blue -10, blue less red -11: under every rule for one region,
// but more than 20 off plain gray in red less green.
constexpr Colour kFaintTint{141, 120, 130, 128};

struct Verdict {
  bool colour;
  int code;

  bool operator==(const Verdict&) const = default;
};

void PrintTo(const Verdict& verdict, std::ostream* out) {
  *out << "{" << verdict.colour << ", " << verdict.code << "}";
}

std::vector<Verdict> Verdicts(const ZoningState& state) {
  std::vector<Verdict> verdicts;
  for (const RegionRecord& region : state.m_regions)
    verdicts.push_back({region.m_colour, region.m_colourCode});
  return verdicts;
}

// Ten-pixel squares side by side on one row, each painted its colour.
ZoningState RowOfSquares(const std::vector<Colour>& colours) {
  ZoningState state = ColourPage({12 * static_cast<int>(colours.size()) + 2, 14}, kDpi);
  for (int i = 0; i < std::ssize(colours); ++i) {
    const Box square{2 + 12 * i, 12 + 12 * i, 2, 12};
    Paint(state, square, colours[i]);
    AddBoxRegion(state, square);
  }
  return state;
}

TEST(ClassifyRegionColour, LeavesAGrayPageAlone) {
  ZoningState state = RowOfSquares({kRed});
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  for (ByteMap& plane : state.m_planes) plane = {};
  ASSERT_EQ(ClassifyRegionColour(state), ZS_OK);
  EXPECT_EQ(Verdicts(state), (std::vector<Verdict>{{false, 0}}));
  EXPECT_FALSE(state.m_regions[0].HasHistograms());
}

// Unjudged regions get a verdict; a gray verdict of the colour rules is searched again; a verdict
// fixed when the region was made stands.
TEST(ClassifyRegionColour, JudgesWhatIsOpenAndKeepsWhatIsFixed) {
  ZoningState state = RowOfSquares({kRed, kMidGray, kRed, kRed});
  state.m_regions[2].m_colourCode = 1;
  state.m_regions[3].m_colourCode = 2;
  ASSERT_EQ(ClassifyRegionColour(state), ZS_OK);
  EXPECT_EQ(Verdicts(state), (std::vector<Verdict>{{true, 1}, {false, 1}, {true, 1}, {false, 2}}));
}

// Each gray region is held against the mean of the other gray ones; once one turns, it drops out
// of the means. With only two, the first one tested turns, whichever is the odd one.
struct OddCase {
  const char* name;
  std::vector<Colour> colours;
  std::vector<bool> colourVerdicts;
};

class OddOneOutCases : public testing::TestWithParam<OddCase> {};

TEST_P(OddOneOutCases, Colours) {
  const OddCase& c = GetParam();
  ZoningState state = RowOfSquares(c.colours);
  ASSERT_EQ(ClassifyRegionColour(state), ZS_OK);
  std::vector<bool> verdicts;
  for (const RegionRecord& region : state.m_regions) verdicts.push_back(region.m_colour);
  EXPECT_EQ(verdicts, c.colourVerdicts);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, OddOneOutCases,
    testing::Values(
        OddCase{"TintAmongGrays", {kMidGray, kFaintTint, kMidGray}, {false, true, false}},
        OddCase{"TwoRegions", {kMidGray, kFaintTint}, {true, false}},
        OddCase{"TintAlone", {kFaintTint}, {false}}),
    [](const testing::TestParamInfo<OddCase>& entry) { return std::string(entry.param.name); });

// On blank paper: only the flags say colour. A gray region that wholly holds a coloured one
// turns, unless its verdict is fixed; one inside a coloured region does not.
struct ContainmentCase {
  const char* name;
  Verdict outer;
  Verdict inner;
  std::vector<Verdict> result;
};

class ContainmentCases : public testing::TestWithParam<ContainmentCase> {};

TEST_P(ContainmentCases, Colours) {
  const ContainmentCase& c = GetParam();
  ZoningState state = ColourPage({30, 30}, kDpi);
  for (const auto& [box, verdict] :
       {std::pair{Box{2, 22, 2, 22}, c.outer}, std::pair{Box{6, 12, 6, 12}, c.inner}}) {
    const int index = AddBoxRegion(state, box);
    state.m_regions[index].m_colour = verdict.colour;
    state.m_regions[index].m_colourCode = verdict.code;
  }
  ASSERT_EQ(ClassifyRegionColour(state), ZS_OK);
  EXPECT_EQ(Verdicts(state), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, ContainmentCases,
    testing::Values(
        ContainmentCase{"GrayHoldsColour", {false, 1}, {true, 1}, {{true, 1}, {true, 1}}},
        ContainmentCase{"GrayInsideColour", {true, 1}, {false, 1}, {{true, 1}, {false, 1}}},
        ContainmentCase{"FixedGrayHoldsColour", {false, 2}, {true, 1}, {{false, 2}, {true, 1}}}),
    [](const testing::TestParamInfo<ContainmentCase>& entry) {
      return std::string(entry.param.name);
    });

}  // namespace
}  // namespace vesparol::zoning
