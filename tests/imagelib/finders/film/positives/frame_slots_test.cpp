#include "imagelib/finders/film/positives/frame_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace vesparol::imagelib {
namespace {

TEST(FrameSlots, NearestSlotIsTheEarlierOnATieAndNeverOffTheGrid) {
  const SlotGrid slots{.first = 10, .pitch = 10, .count = 3};
  EXPECT_EQ(slots.NearestSlotIndex(15), 0);
  EXPECT_EQ(slots.NearestSlotIndex(16), 1);
  EXPECT_EQ(slots.NearestGridDistance(-20), 30);
  EXPECT_EQ(slots.NearestGridDistance(70), 40);
}

// Places are a pixel longer than the frames, and of the two offsets that suit, the earlier wins.
// The best grid for the six frames misses them by 6 pixels in all.
TEST(FrameSlots, GridExplainsTheFramesAndSpansTheStrip) {
  const std::vector<Range> six{{0, 100},   {110, 210}, {220, 320},
                               {330, 430}, {440, 540}, {550, 650}};
  const struct {
    const char* name;
    std::vector<Range> frames;
    int stripLength;
    std::int64_t imageArea;
    std::optional<SlotGrid> slots;
  } cases[] = {
      {"six frames", six, 700, 70000, SlotGrid{54, 110, 6}},
      {"in an image of 7 pixels", six, 700, 7, SlotGrid{54, 110, 6}},
      {"in an image of 6 pixels", six, 700, 6, std::nullopt},
      {"some missing", {{220, 320}, {330, 430}, {550, 650}}, 715, 71500, SlotGrid{54, 110, 7}},
      {"one frame", {{220, 320}}, 370, 37000, SlotGrid{67, 101, 3}},
      {"no frame", {}, 700, 70000, std::nullopt},
      {"no room for a choice of pitch", {{0, 2}, {3, 5}}, 700, 70000, std::nullopt},
  };
  for (const auto& [name, frames, stripLength, imageArea, slots] : cases) {
    EXPECT_EQ(FindFrameSlots(frames, stripLength, imageArea), slots) << name;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
