#include "zoning/regions/group_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "regiontoolkit/adjacency.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/rounding.h"
#include "zoning/core/box_search.h"
#include "zoning/core/shape_overlap.h"

namespace vesparol::zoning {
namespace {

constexpr double kGapInches = 0.03;
// A lone text blob this large (half its box's perimeter, in inches) needs this much of its box
// covered to be text rather than a frame or a rule.
constexpr double kLargeHalfPerimeterInches = 2.0;
constexpr double kLargeBlobMinFill = 0.25;
// Neighbours up to a hundredth of the group's area are small enough to be taken in.
constexpr double kSmallNeighbourShare = 0.01;
constexpr double kSparseNeighbourMaxMass = 0.25;
constexpr double kTextSizeMaxDifference = 0.27;
constexpr double kInchHundredths = 100;
constexpr int kSiblingMaxAreaInSmall = 10;
constexpr double kSiblingMaxWidthShare = 0.25;
// Neighbours are taken in only when their runs come this close to a member's.
constexpr int kTouchTolerance = 2;
// Walks up the parents stop here, since blobs with equal outlines can be each other's parent.
constexpr int kAncestorClimbSteps = 11;

double InverseUnit(int unit) { return unit > 0 ? 1.0 / unit : 1.0; }

bool IsLargeSparse(const BlobRecord& blob, double inverseUnit) {
  const double halfPerimeter = blob.m_box.Width() * inverseUnit + blob.m_box.Height() * inverseUnit;
  return halfPerimeter >= kLargeHalfPerimeterInches && blob.ComputeFillRatio() < kLargeBlobMinFill;
}

Box Widened(const Box& box, int gap, Size image) {
  return {std::max(box.x0 - gap, 0), std::min(box.x1 + gap, image.width), std::max(box.y0 - gap, 0),
          std::min(box.y1 + gap, image.height)};
}

// What the first member says for the whole group.
struct GroupFacts {
  std::vector<int> members;
  int first = kNone;
  int parent = kNone;
  double skew = 0;
  int textSize = kNoTextSize;
  bool horizontalText = true;
  bool skewed = false;
  std::int64_t smallArea = 0;  // Neighbours up to this many pixels count as small.
  Box unionBox;
  Box widenedBox;
};

GroupFacts CollectGroup(const ZoningState& state, const TextGroupingWork& work, int group) {
  GroupFacts facts;
  for (int k = 0; k < std::ssize(work.features); ++k) {
    if (work.features[k].m_groupId == group) facts.members.push_back(k);
  }
  if (facts.members.empty()) return facts;
  facts.first = facts.members.front();
  const BlobRecord& first = state.m_blobs[facts.first];
  facts.parent = first.m_parent;
  facts.skew = first.m_skew;
  facts.textSize = first.m_textSize;
  facts.horizontalText = first.m_horizontalText;
  facts.skewed = std::abs(facts.skew) > kSkewedGroupMinRadians;
  std::int64_t area = 0;
  facts.unionBox = first.m_box;
  for (const int k : facts.members) {
    area += state.m_blobs[k].m_area;
    facts.unionBox = Union(facts.unionBox, state.m_blobs[k].m_box);
  }
  facts.smallArea = RoundHalfAway(kSmallNeighbourShare * static_cast<double>(area));
  facts.widenedBox = Widened(facts.unionBox, work.gap, state.ImageSize());
  return facts;
}

// ---- The skew-aligned frame: u runs along the text lines, v across them.

struct DeskewedExtent {
  double umin = 0;
  double umax = 0;
  double vmin = 0;
  double vmax = 0;

  void Take(double u, double v) {
    umin = std::min(umin, u);
    umax = std::max(umax, u);
    vmin = std::min(vmin, v);
    vmax = std::max(vmax, v);
  }
};

DeskewedExtent MeasureDeskewedExtent(const ZoningState& state, const GroupFacts& facts,
                                     double slope) {
  const OutlinePolygon& firstOutline = state.m_blobs[facts.first].m_outline;
  DeskewedExtent extent;
  if (firstOutline.empty()) {
    const Box& box = facts.unionBox;
    extent = {static_cast<double>(box.x0), static_cast<double>(box.x1), static_cast<double>(box.y0),
              static_cast<double>(box.y1)};
  } else {
    const Point vertex = firstOutline.front();
    const double u = vertex.x + vertex.y * slope;
    const double v = vertex.y - vertex.x * slope;
    extent = {u, u, v, v};
  }
  for (const int k : facts.members) {
    for (const Point vertex : state.m_blobs[k].m_outline)
      extent.Take(vertex.x + vertex.y * slope, vertex.y - vertex.x * slope);
  }
  return extent;
}

Point ImageCorner(double u, double v, double slope, Size image) {
  const double k = 1 + slope * slope;
  const Point corner{RoundHalfAway((u - slope * v) / k), RoundHalfAway((slope * u + v) / k)};
  return ClampToCorners(corner, image);
}

void SetRectangle(RegionRecord& record, OutlinePolygon outline) {
  record.m_outline = std::move(outline);
  record.m_runs = {};
  record.m_box = PointListBounds(record.m_outline);
}

// The inner rectangle holds the members' outlines at the group's skew; the outer one is the
// inner grown by the gap at each corner.
void BuildSkewedFrame(const ZoningState& state, TextGroupingWork& work, GroupFacts& facts) {
  const double slope = std::tan(facts.skew);
  const Size image = state.ImageSize();
  const DeskewedExtent extent = MeasureDeskewedExtent(state, facts, slope);
  const Point bottomLeft = ImageCorner(extent.umin, extent.vmax, slope, image);
  const Point bottomRight = ImageCorner(extent.umax, extent.vmax, slope, image);
  const Point topRight = ImageCorner(extent.umax, extent.vmin, slope, image);
  const Point topLeft = ImageCorner(extent.umin, extent.vmin, slope, image);
  SetRectangle(work.innerRectangle, Quadrilateral(bottomLeft, bottomRight, topRight, topLeft));
  const int gap = work.gap;
  const auto moved = [&](Point corner, int dx, int dy) {
    return ClampToCorners(Point{corner.x + dx, corner.y + dy}, image);
  };
  SetRectangle(work.outerRectangle,
               Quadrilateral(moved(bottomLeft, -gap, gap), moved(bottomRight, gap, gap),
                             moved(topRight, gap, -gap), moved(topLeft, -gap, -gap)));
  facts.unionBox = work.innerRectangle.m_box;
  facts.widenedBox = work.outerRectangle.m_box;
}

// ---- Marks.

bool IsLevelPhoto(const BlobRecord& blob) { return blob.m_isLevelBlob && blob.m_isPhotoBlob; }

// The level blobs the group lies on, up from its parent.
bool IsAncestorOfGroup(const ZoningState& state, int j, int parent) {
  if (!state.m_blobs[j].m_isLevelBlob || !IsBlobIndex(state, parent)) return false;
  int c = parent;
  for (int step = 0; step < kAncestorClimbSteps; ++step) {
    const BlobRecord& blob = state.m_blobs[c];
    if (!blob.m_isLevelBlob || !IsBlobIndex(state, blob.m_parent) || blob.m_parent == c) break;
    c = blob.m_parent;
    if (c == j) return true;
  }
  return false;
}

// A small neighbour of unknown text size is taken in only when it is sparse as well.
NeighbourMark MarkSparseNeighbour(const BlobRecord& blob, std::int64_t smallArea) {
  const std::int64_t boxArea = blob.m_box.Area();
  const double density =
      boxArea > 0 ? static_cast<double>(blob.m_area) / static_cast<double>(boxArea) : 0.0;
  if (blob.m_area > smallArea ||
      blob.m_area * density >= kSparseNeighbourMaxMass * static_cast<double>(smallArea))
    return NeighbourMark::kBlock;
  return NeighbourMark::kAbsorb;
}

bool TextSizesDiffer(int groupSize, int neighbourSize) {
  if (groupSize <= 0 || neighbourSize <= 0) return false;
  return std::abs(groupSize - neighbourSize) /
             static_cast<double>(std::max(groupSize, neighbourSize)) >
         kTextSizeMaxDifference;
}

// A sibling larger than small is taken in only when it is no taller than the group's text and
// short along its lines, both against the group and against the stretch the two would cover.
NeighbourMark MarkLargeSibling(const GroupFacts& facts, const BlobRecord& blob,
                               const BlobGroupFeatures& features, double inverseUnit) {
  const bool horizontal = facts.horizontalText;
  const int across = horizontal ? features.m_skewedHeight : features.m_skewedWidth;
  if (RoundHalfAway(across * inverseUnit * kInchHundredths) > facts.textSize)
    return NeighbourMark::kBlock;
  if (blob.m_area > kSiblingMaxAreaInSmall * facts.smallArea) return NeighbourMark::kBlock;
  const Box& frame = facts.widenedBox;
  const Range frameAlong = horizontal ? frame.Columns() : frame.Rows();
  const Range blobAlong = horizontal ? blob.m_box.Columns() : blob.m_box.Rows();
  const int length = blobAlong.Length();
  if (length > kSiblingMaxWidthShare * frameAlong.Length()) return NeighbourMark::kBlock;
  const int span =
      std::max(frameAlong.end, blobAlong.end) - std::min(frameAlong.start, blobAlong.start);
  if (length > kSiblingMaxWidthShare * (span - length)) return NeighbourMark::kBlock;
  return NeighbourMark::kAbsorb;
}

NeighbourMark MarkByKindAndSize(const ZoningState& state, const GroupFacts& facts, int j,
                                const BlobGroupFeatures& features, double inverseUnit) {
  const BlobRecord& blob = state.m_blobs[j];
  const bool sizeUnknown = facts.textSize == kNoTextSize || blob.m_textSize == kNoTextSize;
  if (sizeUnknown && (facts.skewed || blob.m_isPhotoBlob))
    return MarkSparseNeighbour(blob, facts.smallArea);
  if (TextSizesDiffer(facts.textSize, blob.m_textSize)) return NeighbourMark::kBlock;
  if (IsLevelPhoto(blob) || blob.m_parent != facts.parent || blob.m_isPhotoBlob)
    return NeighbourMark::kBlock;
  if (blob.m_area <= facts.smallArea) return NeighbourMark::kAbsorb;
  return MarkLargeSibling(facts, blob, features, inverseUnit);
}

struct MarkResult {
  ZoningStatus status = ZS_OK;
  NeighbourMark mark = NeighbourMark::kNone;
};

enum class FramePlace {
  kOutside,
  kMargin,  // In the widened frame only: it must stay apart.
  kInside,
};

struct FrameTest {
  ZoningStatus status = ZS_OK;
  FramePlace place = FramePlace::kOutside;
};

// Unskewed frames compare boxes; skewed ones the rows of the turned rectangles.
FrameTest PlaceInFrame(ZoningState& state, TextGroupingWork& work, const GroupFacts& facts, int j) {
  BlobRecord& blob = state.m_blobs[j];
  if (!BoxesOverlap(blob.m_box, facts.widenedBox)) return {};
  if (!facts.skewed) {
    return {ZS_OK,
            BoxesOverlap(blob.m_box, facts.unionBox) ? FramePlace::kInside : FramePlace::kMargin};
  }
  const int height = state.Height();
  const RowOverlap outer = RegionOverlapsBlob(work.outerRectangle, blob, height);
  if (outer == RowOverlap::kBadOutline) return {ZS_FAILED};
  if (outer == RowOverlap::kApart) return {};
  const RowOverlap inner = RegionOverlapsBlob(work.innerRectangle, blob, height);
  if (inner == RowOverlap::kBadOutline) return {ZS_FAILED};
  return {ZS_OK, inner == RowOverlap::kApart ? FramePlace::kMargin : FramePlace::kInside};
}

MarkResult MarkNeighbour(ZoningState& state, TextGroupingWork& work, const GroupFacts& facts,
                         int j) {
  const BlobRecord& blob = state.m_blobs[j];
  if (!facts.skewed && IsLevelPhoto(blob)) return {};
  if (IsAncestorOfGroup(state, j, facts.parent)) return {};
  const FrameTest frame = PlaceInFrame(state, work, facts, j);
  if (frame.status == ZS_FAILED) return {ZS_FAILED};
  if (frame.place == FramePlace::kOutside) return {};
  if (frame.place == FramePlace::kMargin) return {ZS_OK, NeighbourMark::kBlock};
  return {ZS_OK, MarkByKindAndSize(state, facts, j, work.features[j], InverseUnit(state.Unit()))};
}

bool IsMember(const TextGroupingWork& work, int j, int group) {
  return work.features[j].m_groupId == group;
}

// Taken in only when its runs come close to those of some member.
bool TouchesAMember(const ZoningState& state, const GroupFacts& facts, int j) {
  const BlobRecord& blob = state.m_blobs[j];
  return std::ranges::any_of(facts.members, [&](int k) {
    const BlobRecord& member = state.m_blobs[k];
    return BoxesOverlap(member.m_box, blob.m_box) && RunShapesTouch(member, blob, kTouchTolerance);
  });
}

// Single blobs never take neighbours in: whatever they would absorb blocks them instead. The
// absorbed blobs join the members, which stay in ascending order. `marked` lists, in ascending
// order, the blobs with a mark: the others have nothing to settle.
int SettleMarks(const ZoningState& state, TextGroupingWork& work, GroupFacts& facts,
                const std::vector<int>& marked, int group) {
  const bool canAbsorb = facts.members.size() >= 2;
  int blockingCount = 0;
  Box grown = facts.unionBox;
  std::vector<int> absorbed;
  for (const int j : marked) {
    NeighbourMark& mark = work.marks[j];
    if (mark == NeighbourMark::kAbsorb && !TouchesAMember(state, facts, j))
      mark = NeighbourMark::kBlock;
    if (mark == NeighbourMark::kAbsorb && !canAbsorb) mark = NeighbourMark::kBlock;
    if (mark == NeighbourMark::kBlock) ++blockingCount;
    if (mark != NeighbourMark::kAbsorb) continue;
    work.features[j].m_groupId = group;
    grown = Union(grown, state.m_blobs[j].m_box);
    absorbed.push_back(j);
  }
  if (!absorbed.empty()) {
    facts.unionBox = grown;
    facts.widenedBox = Widened(grown, work.gap, state.ImageSize());
    const auto firstAbsorbed =
        facts.members.insert(facts.members.end(), absorbed.begin(), absorbed.end());
    std::inplace_merge(facts.members.begin(), firstAbsorbed, facts.members.end());
  }
  return blockingCount;
}

}  // namespace

const std::vector<Box>& BlobBoxes(const ZoningState& state, TextGroupingWork& work) {
  if (work.boxes.size() != state.m_blobs.size()) {
    work.boxes.clear();
    for (const BlobRecord& blob : state.m_blobs) work.boxes.push_back(blob.m_box);
  }
  return work.boxes;
}

void RefileBlobBox(const ZoningState& state, TextGroupingWork& work, int zone) {
  if (zone >= 0 && zone < std::ssize(work.boxes)) work.boxes[zone] = state.m_blobs[zone].m_box;
}

int TextGroupGap(int unit) { return std::max(1, RoundHalfAway(kGapInches * unit)); }

void GroupSingleTextBlobs(const ZoningState& state, TextGroupingWork& work) {
  work.gap = TextGroupGap(state.Unit());
  work.marks.assign(state.m_blobs.size(), NeighbourMark::kNone);
  const double inverseUnit = InverseUnit(state.Unit());
  for (int i = 0; i < std::ssize(state.m_blobs); ++i) {
    const BlobRecord& blob = state.m_blobs[i];
    if (work.features[i].m_groupId != kNone || blob.m_isPhotoBlob || blob.m_isLevelBlob) continue;
    if (IsLargeSparse(blob, inverseUnit)) continue;
    work.features[i].m_groupId = work.groupCount++;
  }
}

FramedGroup FrameTextGroup(ZoningState& state, TextGroupingWork& work, int group) {
  GroupFacts facts = CollectGroup(state, work, group);
  if (facts.members.empty()) return {};
  work.marks.assign(state.m_blobs.size(), NeighbourMark::kNone);
  if (facts.skewed) BuildSkewedFrame(state, work, facts);
  std::vector<int> marked;
  // A blob off the widened frame is never marked; searching the filed boxes for it first spares
  // the rest of the tests for almost every blob of a busy page.
  const std::vector<Box>& boxes = BlobBoxes(state, work);
  const int count = static_cast<int>(boxes.size());
  for (int j = NextOverlappingBox(boxes, facts.widenedBox, 0); j < count;
       j = NextOverlappingBox(boxes, facts.widenedBox, j + 1)) {
    if (IsMember(work, j, group) || j == facts.parent) continue;
    const MarkResult result = MarkNeighbour(state, work, facts, j);
    if (result.status == ZS_FAILED) return {ZS_FAILED, std::nullopt};
    work.marks[j] = result.mark;
    if (result.mark != NeighbourMark::kNone) marked.push_back(j);
  }
  const int blockingCount = SettleMarks(state, work, facts, marked, group);
  return {ZS_OK, TextGroupFrame{.group = group,
                                .members = std::move(facts.members),
                                .firstMember = facts.first,
                                .skewed = facts.skewed,
                                .skew = facts.skew,
                                .unionBox = facts.unionBox,
                                .widenedBox = facts.widenedBox,
                                .blockingCount = blockingCount}};
}

}  // namespace vesparol::zoning
