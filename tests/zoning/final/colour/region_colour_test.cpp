#include "zoning/final/colour/region_colour.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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

// Tails of the differences beyond the common window, at 30 dpi: the tail tests need 1125 pixels,
// and lone pixels are specks to the cluster tests. A pixel d above gray in red less green has
// green ⌊d / 2⌋ below gray and red ⌈d / 2⌉ above, so green less blue is 255 - ⌊d / 2⌋ and blue
// less red 255 - ⌈d / 2⌉. Two lone pixels for each d of [first, last], three columns and rows
// apart, so that every cell holds too few to be coloured.
ZoningState TintedSpecks(const Box& region, int first, int last, int perValue, bool fromText) {
  ZoningState state = ColourPage({60, 60}, 30);
  Paint(state, region, kMidGray);
  int spot = 0;
  for (int d = first; d <= last; ++d) {
    for (int copy = 0; copy < perValue; ++copy, ++spot) {
      const int columns = (region.Width() - 1) / 3;
      const int x = region.x0 + 1 + 3 * (spot % columns);
      const int y = region.y0 + 1 + 3 * (spot / columns);
      const auto up = static_cast<std::uint8_t>(128 + (d + 1) / 2);
      const auto down = static_cast<std::uint8_t>(128 - d / 2);
      Paint(state, {x, x + 1, y, y + 1}, {up, down, 128, 128});
    }
  }
  const int index = AddBoxRegion(state, region);
  state.m_regions[index].m_fromText = fromText;
  return state;
}

struct TailCase {
  const char* name;
  Box region;
  int first;
  int last;
  int perValue;
  bool fromText;
  bool colourVerdict;
};

class TailCases : public testing::TestWithParam<TailCase> {};

TEST_P(TailCases, Colours) {
  const TailCase& c = GetParam();
  ZoningState state = TintedSpecks(c.region, c.first, c.last, c.perValue, c.fromText);
  ASSERT_EQ(ClassifyRegionColour(state), ZS_OK);
  EXPECT_EQ(state.m_regions[0].m_colour, c.colourVerdict);
}

// Two pixels for each d of 21 to 68: 96 pixels. On 30 x 40 pixels the difference means are
// 255 + 4272 / 1200, 255 - 2112 / 1200 and 255 - 2160 / 1200, rounded 259, 253 and 253, so the
// common window is [229, 284). The high tail of red less green holds d 29 to 68, 80 pixels from
// the tail's first bin on: the search window of round(1.5 x 227 / 8) = 43 bins starts there and
// the peak fills it, wide and not apart from the common window. Green less blue leaves the window
// low from d 54 on (30 pixels), blue less red from d 53 on (32), too few for tails of their own;
// the six tails hold 142 / 1200 = 0.118 of the region. On 36 x 40 pixels the window is
// [228, 285), and the tails hold 78, 26 and 28 pixels, 0.054 in the wide one but 0.092 together:
// the wide tail is taken back.
// Nine pixels for each d of 76 to 84 on 40 x 40 pixels: the window is [229, 284), and the tail's
// smoothed mass lies in its bins 43 to 59, so the first heaviest search window starts at bin 17
// and the peak is apart from the common window, with all the tail's mass. On 30 x 35 pixels the
// region is too small for the tail tests.
INSTANTIATE_TEST_SUITE_P(
    Regions, TailCases,
    testing::Values(TailCase{"WideTail", {5, 35, 5, 45}, 21, 68, 2, false, true},
                    TailCase{"WideTailFromText", {5, 35, 5, 45}, 21, 68, 2, true, false},
                    TailCase{"WideTailInSmallTails", {5, 41, 5, 45}, 21, 68, 2, false, false},
                    TailCase{"SeparatePeakFromText", {5, 45, 5, 45}, 76, 84, 9, true, true},
                    TailCase{"SeparatePeakInASmallRegion", {5, 35, 5, 40}, 76, 84, 9, true, false}),
    [](const testing::TestParamInfo<TailCase>& entry) { return std::string(entry.param.name); });

// On blank paper: only the flags say colour. A gray region that wholly holds a coloured one
// turns, unless its verdict is fixed; one inside a coloured region does not. So does one whose
// coloured region has a box without pixels on its side, which overlaps no box.
struct ContainmentCase {
  const char* name;
  Verdict outer;
  Verdict inner;
  std::vector<Verdict> result;
  std::optional<Box> innerBox = std::nullopt;  // Where it is not the box of the inner's pixels.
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
  if (c.innerBox) state.m_regions[1].m_box = *c.innerBox;
  ASSERT_EQ(ClassifyRegionColour(state), ZS_OK);
  EXPECT_EQ(Verdicts(state), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, ContainmentCases,
    testing::Values(
        ContainmentCase{"GrayHoldsColour", {false, 1}, {true, 1}, {{true, 1}, {true, 1}}},
        ContainmentCase{"GrayInsideColour", {true, 1}, {false, 1}, {{true, 1}, {false, 1}}},
        ContainmentCase{"FixedGrayHoldsColour", {false, 2}, {true, 1}, {{false, 2}, {true, 1}}},
        ContainmentCase{"GrayHoldsColourWithoutPixelsOnItsSide",
                        {false, 1},
                        {true, 1},
                        {{true, 1}, {true, 1}},
                        Box{22, 22, 6, 12}}),
    [](const testing::TestParamInfo<ContainmentCase>& entry) {
      return std::string(entry.param.name);
    });

}  // namespace
}  // namespace vesparol::zoning
