#include "imagelib/finders/film/positives/frame_slots.h"

#include <gtest/gtest.h>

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
TEST(FrameSlots, GridExplainsTheFramesAndSpansTheStrip) {
  const struct {
    const char* name;
    std::vector<Range> frames;
    int stripLength;
    std::optional<SlotGrid> slots;
  } cases[] = {
      {"six frames",
       {{0, 100}, {110, 210}, {220, 320}, {330, 430}, {440, 540}, {550, 650}},
       700,
       SlotGrid{54, 110, 6}},
      {"some missing", {{220, 320}, {330, 430}, {550, 650}}, 715, SlotGrid{54, 110, 7}},
      {"one frame", {{220, 320}}, 370, SlotGrid{67, 101, 3}},
      {"no frame", {}, 700, std::nullopt},
      {"no room for a choice of pitch", {{0, 2}, {3, 5}}, 700, std::nullopt},
  };
  for (const auto& [name, frames, stripLength, slots] : cases) {
    EXPECT_EQ(FindFrameSlots(frames, stripLength), slots) << name;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
