// A picture with black or white parts breaks into pieces, but on most strips some pictures stay
// whole. Those tell which way the strips run, how wide each is and where its frames lie. Any piece
// then shows that the slot nearest to it holds a picture.

#include "imagelib/finders/film/positives/strip_layout.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <utility>

#include "imagelib/finders/film/core/axis_extents.h"
#include "imagelib/finders/film/core/lower_median.h"
#include "imagelib/finders/film/positives/frame_slots.h"
#include "imagelib/finders/film/positives/range_summary.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// A frame's side against the side of a piece that is as large as a frame.
constexpr double kMinSideRatio = 0.9;
constexpr double kMaxSideRatio = 1.111111;

// A piece in the terms of its strip.
struct StripPiece {
  int index = 0;  // In the caller's list.
  Range along;
  Range across;
  bool isWhole = false;
};

using Strip = std::vector<StripPiece>;

bool FitsInSide(int length, int side) { return kMinSideRatio * length <= side; }

bool MatchesSide(int length, int side) {
  return FitsInSide(length, side) && side <= kMaxSideRatio * length;
}

bool IsFrameSized(const Box& box, Axis longAxis, const FrameFormat& format) {
  return MatchesSide(ExtentAlong(box, longAxis).Length(), format.longSide) &&
         MatchesSide(ExtentAcross(box, longAxis).Length(), format.shortSide);
}

// Swept from the lowest start up, an extent that begins at or beyond the end of all before it
// opens the next strip. The ids count up in that order.
std::vector<int> SweepOverlappingExtents(std::span<const Range> extents) {
  std::vector<int> order(extents.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, {}, [&](int i) { return extents[i].start; });

  std::vector<int> sweptIds(extents.size());
  int sweptId = kNone;
  int stripEnd = std::numeric_limits<int>::min();
  for (const int i : order) {
    if (extents[i].start >= stripEnd) ++sweptId;
    stripEnd = std::max(stripEnd, extents[i].end);
    sweptIds[i] = sweptId;
  }
  return sweptIds;
}

// Numbered as their first members come in the list.
std::vector<int> RenumberInListOrder(std::span<const int> sweptIds) {
  const int sweptCount = sweptIds.empty() ? 0 : std::ranges::max(sweptIds) + 1;
  std::vector<int> idOfSwept(sweptCount, kNone);
  int nextId = 0;
  std::vector<int> ids(sweptIds.size());
  for (int i = 0; i < std::ssize(ids); ++i) {
    int& id = idOfSwept[sweptIds[i]];
    if (id == kNone) id = nextId++;
    ids[i] = id;
  }
  return ids;
}

// A frame's long side runs along the film.
Axis StripAxis(std::span<const Box> pieces, const FrameFormat& format) {
  const auto countAlong = [&](Axis axis) {
    return std::ranges::count_if(pieces,
                                 [&](const Box& box) { return IsFrameSized(box, axis, format); });
  };
  return countAlong(Axis::kRows) > countAlong(Axis::kColumns) ? Axis::kRows : Axis::kColumns;
}

// Each strip keeps its pieces in list order.
std::vector<Strip> GroupIntoStrips(std::span<const Box> pieces, Axis axis,
                                   const FrameFormat& format) {
  std::vector<Range> across;
  for (const Box& box : pieces) across.push_back(ExtentAcross(box, axis));
  const std::vector<int> ids = AssignStripIds(across);

  std::vector<Strip> strips(ids.empty() ? 0 : std::ranges::max(ids) + 1);
  for (int i = 0; i < std::ssize(pieces); ++i) {
    const bool isWhole = IsFrameSized(pieces[i], Axis::kRows, format) ||
                         IsFrameSized(pieces[i], Axis::kColumns, format);
    strips[ids[i]].push_back({i, ExtentAlong(pieces[i], axis), across[i], isWhole});
  }
  return strips;
}

std::vector<Range> WholeExtents(const Strip& strip, Range StripPiece::*extent) {
  std::vector<Range> extents;
  for (const StripPiece& piece : strip) {
    if (piece.isWhole) extents.push_back(piece.*extent);
  }
  return extents;
}

int SlotOf(const StripPiece& piece, const SlotGrid& slots) {
  return slots.NearestSlotIndex(std::midpoint(piece.along.start, piece.along.end));
}

// One for each slot that has any: its last whole piece, or else its last piece.
Strip PickSlotFrames(const Strip& strip, const SlotGrid& slots) {
  std::vector<const StripPiece*> picks(slots.count);
  for (const StripPiece& piece : strip) {
    const StripPiece*& pick = picks[SlotOf(piece, slots)];
    if (!pick || piece.isWhole || !pick->isWhole) pick = &piece;
  }
  Strip picked;
  for (const StripPiece* pick : picks) {
    if (pick) picked.push_back(*pick);
  }
  return picked;
}

// The median keeps one picture with a dark edge from shortening all the others.
int CommonFrameLength(std::span<const Range> wholeFrames) {
  std::vector<int> lengths;
  for (const Range& frame : wholeFrames) lengths.push_back(frame.Length());
  return std::max(RoundHalfAway(MeanLength(wholeFrames)), LowerMedian(std::move(lengths)));
}

void PlaceStripFrames(const Strip& picked, const SlotGrid& slots, Axis axis, Size image,
                      std::span<std::optional<Box>> frames) {
  const Range across = Hull(WholeExtents(picked, &StripPiece::across));
  const int length = CommonFrameLength(WholeExtents(picked, &StripPiece::along));
  for (const StripPiece& piece : picked) {
    const int start = slots.At(SlotOf(piece, slots)) - slots.pitch / 2;
    const Box frame =
        Intersection(BoxFromExtents({start, start + length}, across, axis), image.Bounds());
    if (!frame.IsEmpty()) frames[piece.index] = frame;
  }
}

}  // namespace

bool FitsInFrame(const Box& box, const FrameFormat& format) {
  return FitsInSide(std::max(box.Width(), box.Height()), format.longSide) &&
         FitsInSide(std::min(box.Width(), box.Height()), format.shortSide);
}

std::vector<int> AssignStripIds(std::span<const Range> extents) {
  return RenumberInListOrder(SweepOverlappingExtents(extents));
}

std::vector<std::optional<Box>> LayOutStrips(std::span<const Box> pieces, const FrameFormat& format,
                                             Size image) {
  const Axis axis = StripAxis(pieces, format);
  const int stripLength = ExtentAlong(image.Bounds(), axis).Length();
  std::vector<std::optional<Box>> frames(pieces.size());
  for (const Strip& strip : GroupIntoStrips(pieces, axis, format)) {
    const std::vector<Range> wholeFrames = WholeExtents(strip, &StripPiece::along);
    if (const auto slots = FindFrameSlots(wholeFrames, stripLength, image.Bounds().Area())) {
      PlaceStripFrames(PickSlotFrames(strip, *slots), *slots, axis, image, frames);
    }
  }
  return frames;
}

}  // namespace vesparol::imagelib
