// A strip has only a few frames, and its pitch is little more than their length, so every pitch and
// offset is simply tried. A frame is measured against the nearest place of a grid, which makes
// missing frames cost nothing.

#include "imagelib/finders/film/positives/frame_slots.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "imagelib/finders/film/positives/range_summary.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kMaxPitchInFrames = 1.4;

// In pixels. A frame's start and its end may be nearest to different places.
std::int64_t Misfit(std::span<const Range> frames, const SlotGrid& starts, int placeLength) {
  std::int64_t misfit = 0;
  for (const Range& frame : frames) {
    misfit += starts.NearestGridDistance(frame.start);
    misfit += starts.NearestGridDistance(frame.end - placeLength);
  }
  return misfit;
}

// Of equally good grids, the one with the smallest pitch and then the earliest start.
std::optional<SlotGrid> FitFrameStarts(std::span<const Range> frames, std::int64_t imageArea) {
  const double meanLength = MeanLength(frames);
  const int leastPitch = RoundHalfAway(meanLength + 0.5);
  const int mostPitch = RoundHalfAway(meanLength * kMaxPitchInFrames + 0.5);
  const int slack = mostPitch - leastPitch;
  const Range hull = Hull(frames);

  std::optional<SlotGrid> best;
  std::int64_t bestMisfit = imageArea;
  for (int pitch = leastPitch; pitch <= mostPitch; ++pitch) {
    for (int offset = -slack; offset < slack; ++offset) {
      const SlotGrid starts{hull.start + offset, pitch, hull.Length() / pitch + 1};
      const std::int64_t misfit = Misfit(frames, starts, leastPitch);
      if (misfit < bestMisfit) {
        bestMisfit = misfit;
        best = starts;
      }
    }
  }
  return best;
}

}  // namespace

int SlotGrid::NearestSlotIndex(int position) const {
  return std::clamp((position - first + (pitch - 1) / 2) / pitch, 0, count - 1);
}

int SlotGrid::NearestGridDistance(int position) const {
  return std::abs(At(NearestSlotIndex(position)) - position);
}

std::optional<SlotGrid> FindFrameSlots(std::span<const Range> wholeFrames, int stripLength,
                                       std::int64_t imageArea) {
  if (wholeFrames.empty()) return std::nullopt;
  const std::optional<SlotGrid> starts = FitFrameStarts(wholeFrames, imageArea);
  if (!starts) return std::nullopt;

  const int pitch = starts->pitch;
  const int firstCentre = ((starts->first + pitch / 2) % pitch + pitch) % pitch;
  if (firstCentre >= stripLength) return std::nullopt;
  return SlotGrid{firstCentre, pitch, (stripLength - 1 - firstCentre) / pitch + 1};
}

}  // namespace vesparol::imagelib
