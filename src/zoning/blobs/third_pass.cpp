// Holes are found on a window of the component's box: inside its outline, the background becomes
// foreground and everything else, the component and any content in its holes, a mark, so that
// each hole traces as a region of its own with its content inside it. The content is what the
// label map holds in the holes: other components, which a container leaves in the map for the
// scan to meet further down, since a hole lies below the component's first row.

#include "zoning/blobs/third_pass.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/blobs/admission.h"
#include "zoning/blobs/line_gap_split.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// Holes are looked for in components of a quarter square inch or more that are a fifth hollow.
constexpr double kHoleAnalysisSquareInches = 0.25;
constexpr double kHoleAnalysisHollowShare = 0.2;
// A container is mostly hollow, or its holes hold content of this share and size.
constexpr double kContainerHollowShare = 0.35;
constexpr double kContainerContentShare = 0.05;
constexpr double kContainerContentSquareInches = 0.025;

// What a single pixel becomes by the dilation.
bool IsDilatedDot(const ShapeRecord& shape, int dilationSteps) {
  const int side = 2 * dilationSteps + 1;
  return shape.HasRectangleOutline() && shape.m_box.Width() == side && shape.m_box.Height() == side;
}

struct HoleFinding {
  ZoningStatus status = ZS_OK;
  bool isContainer = false;
};

// The holes of the component as regions of the window, each with its content inside it.
std::vector<ShapeRecord> TraceHoles(Window& window, const RunShape& runs, const LabelMap& labels) {
  CopyRunShapePixels(window, runs, labels);
  RunShape local = runs;
  local.Translate({-window.Origin().x, -window.Origin().y});
  PaintRunShapeSparingForeground(window, local, kAllRows, kLabelCurrent);
  ReplaceValue(window, kLabelForeground, kLabelMark);
  ReplaceValue(window, kLabelCurrent, kLabelForeground);
  return TakeRegions(window);
}

bool HoldsEnoughContent(std::int64_t content, std::int64_t area, Resolution dpi) {
  return Share(content, area) >= kContainerContentShare &&
         content / dpi.SquareInches(1) >= kContainerContentSquareInches;
}

HoleFinding AnalyseHoles(LabelMap& labels, const ShapeRecord& shape, Resolution dpi) {
  const double hollowShare =
      Share(CountRunShapeNonForeground(labels, shape.m_runs, shape.m_box.Rows()), shape.m_area);
  if (hollowShare < kHoleAnalysisHollowShare || shape.m_box.IsEmpty()) return {};
  Window window(shape.m_box, labels.Extent());
  const std::vector<ShapeRecord> holes = TraceHoles(window, shape.m_runs, labels);
  if (holes.empty()) return {ZS_EMPTY, false};

  ClearMap(window);
  CopyRunShapePixels(window, shape.m_runs, labels);
  std::int64_t content = 0;
  for (const ShapeRecord& hole : holes) {
    content += CountRunShapeForeground(window, hole.m_runs, hole.m_box.Rows());
  }
  const bool isContainer =
      hollowShare >= kContainerHollowShare || HoldsEnoughContent(content, shape.m_area, dpi);
  if (isContainer) {
    for (const ShapeRecord& hole : holes) EraseRunShape(window, hole.m_runs);
    PasteWindowAsBackground(labels, window, kLabelForeground);
  }
  return {ZS_OK, isContainer};
}

[[nodiscard]] ZoningStatus TakeComponent(ZoningState& state, int row) {
  LabelMap& labels = state.m_labelMap;
  std::optional<ShapeRecord> shape = TraceFirstRegion(labels, row);
  if (!shape) return ZS_OK;
  if (IsDilatedDot(*shape, state.m_dilationSteps)) {
    ClearRect(labels, shape->m_box);
    return ZS_OK;
  }
  bool isContainer = false;
  if (shape->m_area / state.m_resolution.SquareInches(1) >= kHoleAnalysisSquareInches) {
    const HoleFinding holes = AnalyseHoles(labels, *shape, state.m_resolution);
    if (holes.status != ZS_OK) return holes.status;
    isContainer = holes.isContainer;
  }
  if (!isContainer) EraseRunShape(labels, shape->m_runs);

  BlobRecord blob;
  blob.ReplaceShape(std::move(*shape));
  blob.m_runs = {};  // The final step builds them, and the areas with them.
  blob.m_level = kNoLevel;
  blob.m_isContainer = isContainer;
  state.m_blobs.push_back(std::move(blob));
  return ZS_OK;
}

bool IsSplitCandidate(const BlobRecord& blob, int dilationSteps, Resolution dpi) {
  return !blob.m_isContainer && !blob.m_isPhotoBlob &&
         TestBlobMinimumSize(blob, dilationSteps, dpi);
}

// The boxes of the list kept apart and in step with it, so that the scans over every pair of
// blobs read a box, not a whole record, before they test the shapes.
using BoxList = std::vector<Box>;

bool Holds(const BlobRecord& container, const BlobRecord& blob, const BoxList& boxes,
           int containerIndex, int blobIndex) {
  return BoxInsideBox(boxes[blobIndex], boxes[containerIndex]) &&
         PolygonContainedIn(blob.m_outline, container.m_outline);
}

bool LiesWhollyIn(const BlobRecord& blob, const BlobRecord& other, const BoxList& boxes,
                  int blobIndex, int otherIndex) {
  if (!BoxInsideBox(boxes[blobIndex], boxes[otherIndex]) ||
      !PolygonInsidePolygon(blob.m_outline, other.m_outline)) {
    return false;
  }
  const std::int64_t shared = MeasureRunShapeOverlap(blob, other);
  return shared >= 1 && shared == blob.m_area;
}

void AdoptHeldBlobs(std::vector<BlobRecord>& blobs, const BoxList& boxes, int levelBlobCount,
                    int container) {
  for (int j = levelBlobCount; j < std::ssize(blobs); ++j) {
    if (j != container && Holds(blobs[container], blobs[j], boxes, container, j))
      blobs[j].m_parent = container;
  }
}

// The first index from `from` on whose box lies inside `outer`, or the end of the list.
int NextBoxInside(const BoxList& boxes, int from, const Box& outer) {
  const int count = static_cast<int>(boxes.size());
  for (int j = from; j < count; ++j) {
    if (BoxInsideBox(boxes[j], outer)) return j;
  }
  return count;
}

// Returns the blob's index after the removals.
int RemoveBlobsWhollyIn(std::vector<BlobRecord>& blobs, BoxList& boxes, int levelBlobCount, int k) {
  for (int j = NextBoxInside(boxes, levelBlobCount, boxes[k]); j < std::ssize(blobs);) {
    if (j == k || !LiesWhollyIn(blobs[j], blobs[k], boxes, j, k)) {
      j = NextBoxInside(boxes, j + 1, boxes[k]);
      continue;
    }
    RemoveFromList(blobs, j);
    boxes.erase(boxes.begin() + j);
    if (j < k) --k;
    j = NextBoxInside(boxes, j, boxes[k]);
  }
  return k;
}

}  // namespace

ZoningStatus RunThirdPass(ZoningState& state) {
  LabelMap& labels = state.m_labelMap;
  for (int y = 0; y < labels.Height(); ++y) {
    for (int x = 0; x < labels.Width(); ++x) {
      if (labels.At(x, y) != kLabelForeground) continue;
      const ZoningStatus status = TakeComponent(state, y);
      if (status != ZS_OK) return status;
    }
  }
  return ZS_OK;
}

ZoningStatus SplitContentBlobsAtLineGaps(ZoningState& state, int levelBlobCount, int thirdPassStart,
                                         LabelMap& preClosing) {
  const int end = static_cast<int>(state.m_blobs.size());
  for (int i = std::max(levelBlobCount, 0); i < end; ++i) {
    if (!IsSplitCandidate(state.m_blobs[i], state.m_dilationSteps, state.m_resolution)) continue;
    if (i < thirdPassStart && !RasterizePolygon(preClosing, state.m_blobs[i].m_outline)) {
      return ZS_FAILED;
    }
    if (SplitBlobAtLineGaps(state, i, preClosing) == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

ZoningStatus FinishBlobShapes(ZoningState& state) {
  const Size image = state.ImageSize();
  for (BlobRecord& blob : state.m_blobs) {
    if (blob.m_runs.IsEmpty()) {
      blob.m_runs = ScanConvertPolygon(blob.m_outline, image.height);
      if (blob.m_runs.IsEmpty()) return ZS_FAILED;
      blob.m_area = RunShapeArea(blob.m_runs, image);
    } else if (blob.m_area == 0) {
      blob.m_area = RunShapeArea(blob.m_runs, image);
    }
    blob.ComputeBounds();
  }
  return ZS_OK;
}

void NestContainedBlobs(ZoningState& state, int levelBlobCount) {
  std::vector<BlobRecord>& blobs = state.m_blobs;
  BoxList boxes;
  boxes.reserve(blobs.size());
  for (const BlobRecord& blob : blobs) boxes.push_back(blob.m_box);
  for (int k = std::max(levelBlobCount, 0); k < std::ssize(blobs); ++k) {
    if (blobs[k].m_isContainer) {
      AdoptHeldBlobs(blobs, boxes, levelBlobCount, k);
    } else if (!blobs[k].m_isLevelBlob) {
      k = RemoveBlobsWhollyIn(blobs, boxes, levelBlobCount, k);
    }
  }
}

}  // namespace vesparol::zoning
