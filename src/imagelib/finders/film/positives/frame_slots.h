// The regular places at which a camera exposed the frames of a strip, from a few that are known.

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// At least one position, evenly spaced.
struct SlotGrid {
  int first = 0;
  int pitch = 1;
  int count = 1;

  int At(int slot) const { return first + slot * pitch; }
  int NearestSlotIndex(int position) const;  // The earlier of two that are as near.
  int NearestGridDistance(int position) const;

  bool operator==(const SlotGrid&) const = default;
};

// The centres of all slots from 0 up to `stripLength`, for the pitch and offset that best explain
// where the whole frames start and end. Nothing without a frame, when they are mere pixels, or when
// even the best grid misses them by `imageArea` pixels in all.
std::optional<SlotGrid> FindFrameSlots(std::span<const Range> wholeFrames, int stripLength,
                                       std::int64_t imageArea);

}  // namespace vesparol::imagelib
