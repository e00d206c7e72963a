/*
 * Turns a map into frame records, edits that list in place and at last passes it to the context.
 * Merging works on a copy of the boxes and an index that must change in step with them, and
 * shortens the list only at the end. Resolving overlaps and removing misfits rest on one penalty,
 * which is zero at best and falls with a wrong area and with sides on the image border.
 */
#include "imagelib/finders/film/core/frame_lists.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "imagelib/core/box_index.h"
#include "imagelib/core/regions.h"
#include "imagelib/finders/common/blank_frame.h"
#include "imagelib/finders/common/overlap.h"
#include "imagelib/finders/common/reshaping.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

constexpr double kAreaSharePerPenaltyPoint = 0.1;
// A frame whose area is 20% off the format scores -2. With three sides on the border it comes to
// -5 and stays; with four it comes to -6 and goes.
constexpr int kWorstKeptPenalty = -5;
constexpr double kMaxKeptBlankShare = 0.975;

// One pass down the list, in which the box of frame `taker` grows over each that it then overlaps.
// A frame that the box reaches only after its turn is not taken. Returns those that are.
std::vector<int> GrowOverNeighbours(int taker, std::vector<Box>& boxes, const BoxIndex& index) {
  Box& box = boxes[taker];
  std::vector<int> taken;
  std::vector<int> near = index.Meeting(box);
  for (auto next = near.begin(); next != near.end();) {
    const int other = *next++;
    if (other == taker || !BoxesOverlap(boxes[other], box)) continue;
    taken.push_back(other);
    if (BoxInsideBox(boxes[other], box)) continue;
    box = Union(box, boxes[other]);
    // The larger box may meet more frames, so the index is asked again. Resuming just past `other`
    // keeps the pass moving forward, and needs the indexes in ascending order.
    near = index.Meeting(box);
    next = std::ranges::upper_bound(near, other);
  }
  return taken;
}

int CountSidesOnBorder(const Box& box, Size image) {
  return (box.x0 == 0) + (box.x1 == image.width) + (box.y0 == 0) + (box.y1 == image.height);
}

std::int64_t Penalty(const ShapeRecord& frame, const FrameFormat& format, Size image) {
  return std::int64_t{AreaPenalty(frame, format)} - CountSidesOnBorder(frame.m_box, image);
}

}  // namespace

Frames TraceFrames(LabelMap map) {
  std::vector<ShapeRecord> shapes = TakeRegions(map);
  Frames frames;
  frames.reserve(shapes.size());
  for (ShapeRecord& shape : shapes) frames.push_back(ComponentFromShape(std::move(shape)));
  return frames;
}

VardenmorStatus SetFrameBox(VardenmorComponent& frame, const Box& box, Size image) {
  const VardenmorStatus status = RectangularizeRegion(frame, box, image);
  // An empty image gives VS_OK too, so the box then changes while the outline and runs stay.
  if (status == VS_OK) frame.m_box = box;
  return status;
}

VardenmorStatus SquareFrames(Frames& frames, double skewRadians, Size image) {
  for (VardenmorComponent& frame : frames) {
    if (SquareRegionToSkew(frame, skewRadians, image) != VS_OK) return VS_FAILED;
  }
  return VS_OK;
}

VardenmorStatus MergeOverlappingFrames(Frames& frames, Size image) {
  const int count = static_cast<int>(frames.size());
  std::vector<Box> boxes = BoxesOf(frames);
  BoxIndex index(boxes);
  std::vector<bool> isTaken(count);
  for (int i = 0; i < count; ++i) {
    if (isTaken[i]) continue;
    const std::vector<int> taken = GrowOverNeighbours(i, boxes, index);
    if (taken.empty()) continue;
    if (SetFrameBox(frames[i], boxes[i], image) != VS_OK) return VS_FAILED;
    // Later turns must meet the grown box. If frame 0 reaches frame 2 only by growing over frame
    // 4, it passes 2 by, but frame 2 can still take frame 0 in its own turn.
    index.Replace(i, boxes[i]);
    for (const int other : taken) {
      index.Remove(other);
      isTaken[other] = true;
    }
  }

  // The list is shortened only now, because the boxes, the index and isTaken all go by positions
  // in the old one.
  Frames merged;
  for (int i = 0; i < count; ++i) {
    if (!isTaken[i]) merged.push_back(std::move(frames[i]));
  }
  frames = std::move(merged);
  return VS_OK;
}

void RemoveSmallFrames(Frames& frames, std::int64_t leastArea) {
  std::erase_if(frames, [=](const ShapeRecord& frame) { return frame.m_area < leastArea; });
}

int AreaPenalty(const ShapeRecord& frame, const FrameFormat& format) {
  const double excess = Share(frame.m_area - format.Area(), format.Area());
  return -RoundHalfAway(std::abs(excess) / kAreaSharePerPenaltyPoint);
}

void ResolveFrameOverlaps(Frames& frames, const FrameFormat& format, Size image) {
  DropWorseOfOverlapping(frames, [&](const ShapeRecord& earlier, const ShapeRecord& later) {
    // Strictly less, so that of two frames with equal penalties the later one goes.
    return Penalty(earlier, format, image) < Penalty(later, format, image);
  });
}

void RemoveMisfits(Frames& frames, const FrameFormat& format, Size image) {
  std::erase_if(frames, [&](const ShapeRecord& frame) {
    return Penalty(frame, format, image) < kWorstKeptPenalty;
  });
}

void RemoveBlankFrames(Frames& frames, const ByteMap& gray) {
  std::erase_if(frames, [&](const ShapeRecord& frame) {
    return MeasureBlankFrame(frame, gray) > kMaxKeptBlankShare;
  });
}

VardenmorStatus ReportFrames(VardenmorContext& context, Frames frames) {
  context.m_components = std::move(frames);
  const VardenmorStatus status = BuildRegions(context);
  // This runs after a failure too, so the frames never stay behind in the context.
  context.m_components.clear();
  return status;
}

}  // namespace vesparol::imagelib
