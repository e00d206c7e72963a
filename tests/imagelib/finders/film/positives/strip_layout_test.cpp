#include "imagelib/finders/film/positives/strip_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using Placed = std::vector<std::optional<Box>>;

constexpr std::nullopt_t kDropped = std::nullopt;
const FrameFormat kFormat = FrameFormat::At(75);

Placed LayOut(const std::vector<Box>& pieces) { return LayOutStrips(pieces, kFormat, {600, 500}); }

TEST(StripLayout, APieceMayExceedAFrameByATenth) {
  EXPECT_TRUE(FitsInFrame({0, 114, 0, 76}, kFormat));
  EXPECT_TRUE(FitsInFrame({0, 76, 0, 114}, kFormat));
  EXPECT_FALSE(FitsInFrame({0, 115, 0, 20}, kFormat));
  EXPECT_FALSE(FitsInFrame({0, 77, 0, 77}, kFormat));
}

TEST(StripLayout, ExtentsShareAStripWhenTheyOverlapEvenThroughOthers) {
  EXPECT_EQ(AssignStripIds(std::vector<Range>{{0, 10}, {8, 20}, {20, 40}}), (std::vector{0, 0, 1}));
  EXPECT_EQ(AssignStripIds(std::vector<Range>{{0, 10}, {30, 40}, {8, 31}, {9, 12}}),
            (std::vector{0, 0, 0, 0}));
  EXPECT_EQ(AssignStripIds(std::vector<Range>{{50, 60}, {0, 10}, {55, 70}, {20, 30}}),
            (std::vector{0, 1, 0, 2}));
}

TEST(StripLayout, EachSlotGetsOneFrameOfTheStripsWidthClippedToTheImage) {
  const Placed placed = LayOut({{20, 89, 0, 103},
                                {22, 91, 110, 213},
                                {20, 89, 220, 323},
                                {10, 30, 150, 200},  // Beside a whole one.
                                {30, 80, 330, 370},
                                {30, 80, 380, 430},  // The later of two parts.
                                {30, 80, 450, 500},
                                {200, 250, 0, 50}});  // A strip without a whole frame.
  EXPECT_EQ(placed,
            (Placed{Box{20, 91, 0, 102}, Box{20, 91, 109, 212}, Box{20, 91, 219, 322}, kDropped,
                    kDropped, Box{20, 91, 329, 432}, Box{20, 91, 439, 500}, kDropped}));
}

TEST(StripLayout, OneShortPictureDoesNotShortenTheFrames) {
  const Placed placed =
      LayOut({{0, 69, 10, 113}, {0, 69, 120, 214}, {0, 69, 230, 333}, {0, 69, 340, 443}});
  for (const std::optional<Box>& frame : placed) EXPECT_EQ(frame.value().Height(), 103);
}

// A part beside the landscape frame is on its strip only if the strips run level.
TEST(StripLayout, StripsRunDownUnlessMostWholeFramesAreLandscape) {
  const Box landscape{10, 113, 10, 79};
  const Box part{130, 180, 20, 70};
  const Box portrait{400, 469, 300, 403};
  EXPECT_EQ(LayOut({landscape, part})[1], (Box{113, 216, 10, 79}));
  EXPECT_EQ(LayOut({landscape, part, portrait})[1], kDropped);
}

// The long pieces set a pitch of 140 and slots at 0, 140 and 280, but the short ones are kept. A
// frame of their length, 63, ends above the image in the first slot.
TEST(StripLayout, APlaceOutsideTheImageGetsNoFrame) {
  std::vector<Box> pieces{{0, 50, 0, 30}};
  for (const int top : {70, 210}) {
    pieces.insert(pieces.end(), 3, {0, 69, top, top + 114});
    pieces.push_back({0, 103, top, top + 63});
  }
  const Placed placed = LayOut(pieces);
  EXPECT_EQ(placed.front(), kDropped);
  EXPECT_EQ(placed.back(), (Box{0, 103, 210, 273}));
}

}  // namespace
}  // namespace vesparol::imagelib
