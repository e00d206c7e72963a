// A page for the merging and clean-up of text groups: a white 75 dpi image under one page blob, to
// which text blobs made of boxes are added with their group ids.

#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/records.h"
#include "zoning/core/state.h"
#include "zoning/regions/group_frames.h"

namespace vesparol::zoning::test {

// The traced union of the boxes, which must meet.
inline BlobRecord BlobOfBoxes(std::initializer_list<Box> boxes, Size image) {
  LabelMap map(image);
  for (const Box& box : boxes) (void)RasterizePolygon(map, BoxOutline(box));
  BlobRecord blob;
  blob.ReplaceShape(TraceFirstRegion(map).value());
  return blob;
}

struct TextGroupScene {
  static constexpr Size kImage{160, 120};
  static constexpr int kPage = 0;
  static constexpr int kGap = 2;  // At 75 dpi.

  ZoningState state;
  TextGroupingWork work;

  TextGroupScene() {
    state.m_gray = ByteMap(kImage, 255);
    state.m_resolution = {75, 75};
    state.m_levelCount = kLevelCount;
    state.m_levelMap = ByteMap(kImage);
    BlobRecord page = BlobOfBoxes({kImage.Bounds()}, kImage);
    page.m_isLevelBlob = true;
    Add(std::move(page));
    work.gap = kGap;
  }

  int Add(BlobRecord blob, int group = kNone) {
    state.m_blobs.push_back(std::move(blob));
    BlobGroupFeatures features;
    features.m_groupId = group;
    work.features.push_back(features);
    work.marks.push_back(NeighbourMark::kNone);
    return static_cast<int>(state.m_blobs.size()) - 1;
  }

  int AddText(std::initializer_list<Box> boxes, int group = kNone) {
    return Add(BlobOfBoxes(boxes, kImage), group);
  }

  int AddBlocking(std::initializer_list<Box> boxes) {
    const int j = AddText(boxes);
    work.marks[j] = NeighbourMark::kBlock;
    return j;
  }

  BlobRecord& Blob(int i) { return state.m_blobs[i]; }

  // The blobs' boxes as they stand, to hold the filed ones against.
  std::vector<Box> Boxes() const {
    std::vector<Box> boxes;
    for (const BlobRecord& blob : state.m_blobs) boxes.push_back(blob.m_box);
    return boxes;
  }
  int GroupOf(int i) const { return work.features[i].m_groupId; }

  // The frame the group would get upright: its members' box, widened by the gap.
  TextGroupFrame FrameOf(int group) const {
    TextGroupFrame frame;
    frame.group = group;
    for (int k = 0; k < std::ssize(state.m_blobs); ++k) {
      if (work.features[k].m_groupId != group) continue;
      frame.members.push_back(k);
      const Box& box = state.m_blobs[k].m_box;
      frame.unionBox = frame.firstMember == kNone ? box : Union(frame.unionBox, box);
      if (frame.firstMember == kNone) {
        frame.firstMember = k;
        frame.skew = state.m_blobs[k].m_skew;
      }
    }
    frame.widenedBox = Intersection(Grown(frame.unionBox, kGap, kGap), kImage.Bounds());
    for (const NeighbourMark mark : work.marks)
      frame.blockingCount += mark == NeighbourMark::kBlock;
    return frame;
  }
};

}  // namespace vesparol::zoning::test
