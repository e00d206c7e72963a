// Holes are found on a window of the component's box: inside its outline, the background becomes
// foreground and everything else, the component and any content in its holes, a mark, so that
// each hole traces as a region of its own with its content inside it. The content is what the
// label map holds in the holes: other components, which a container leaves in the map for the
// scan to meet further down, since a hole lies below the component's first row.

#include "zoning/blobs/third_pass.h"

#include <algorithm>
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
#include "zoning/blobs/byte_search.h"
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
// blobs read a box, not a whole record, before they test the shapes. Blobs come in the raster
// order of their tracing, so neighbours in the list lie near each other on the page; each block
// of them keeps the bounds that a box inside some other box must meet, and a block that cannot
// hold one is passed over whole.
class BoxList {
 public:
  explicit BoxList(const std::vector<BlobRecord>& blobs) {
    m_boxes.reserve(blobs.size());
    for (const BlobRecord& blob : blobs) m_boxes.push_back(blob.m_box);
    SummarizeFrom(0);
  }

  const Box& operator[](int j) const { return m_boxes[j]; }

  // In step with the blob list.
  void Erase(int j) {
    m_boxes.erase(m_boxes.begin() + j);
    SummarizeFrom(j / kBlockBoxes);
  }

  // The first index from `from` on whose box lies inside `outer`, or the end of the list.
  int NextInside(int from, const Box& outer) const {
    const int count = static_cast<int>(m_boxes.size());
    for (int j = std::max(from, 0); j < count;) {
      if (j % kBlockBoxes == 0 && !m_blocks[j / kBlockBoxes].MayHoldOneInside(outer)) {
        j += kBlockBoxes;
        continue;
      }
      if (BoxInsideBox(m_boxes[j], outer)) return j;
      ++j;
    }
    return count;
  }

 private:
  static constexpr int kBlockBoxes = 64;

  // The far sides of a block's boxes: some box can lie inside another only if its start is not
  // before the other's on both axes and its end not after.
  struct BlockBounds {
    int latestX0 = 0;
    int earliestX1 = 0;
    int latestY0 = 0;
    int earliestY1 = 0;

    bool MayHoldOneInside(const Box& outer) const {
      return latestX0 >= outer.x0 && earliestX1 <= outer.x1 && latestY0 >= outer.y0 &&
             earliestY1 <= outer.y1;
    }
  };

  void SummarizeFrom(int firstBlock) {
    const int count = static_cast<int>(m_boxes.size());
    m_blocks.resize(static_cast<std::size_t>((count + kBlockBoxes - 1) / kBlockBoxes));
    for (int block = firstBlock; block < std::ssize(m_blocks); ++block) {
      const int first = block * kBlockBoxes;
      const int end = std::min(first + kBlockBoxes, count);
      const Box& box = m_boxes[first];
      BlockBounds bounds{box.x0, box.x1, box.y0, box.y1};
      for (int j = first + 1; j < end; ++j) {
        bounds.latestX0 = std::max(bounds.latestX0, m_boxes[j].x0);
        bounds.earliestX1 = std::min(bounds.earliestX1, m_boxes[j].x1);
        bounds.latestY0 = std::max(bounds.latestY0, m_boxes[j].y0);
        bounds.earliestY1 = std::min(bounds.earliestY1, m_boxes[j].y1);
      }
      m_blocks[block] = bounds;
    }
  }

  std::vector<Box> m_boxes;
  std::vector<BlockBounds> m_blocks;
};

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
  const int count = static_cast<int>(blobs.size());
  for (int j = boxes.NextInside(levelBlobCount, boxes[container]); j < count;
       j = boxes.NextInside(j + 1, boxes[container])) {
    if (j != container && PolygonContainedIn(blobs[j].m_outline, blobs[container].m_outline))
      blobs[j].m_parent = container;
  }
}

// Returns the blob's index after the removals.
int RemoveBlobsWhollyIn(std::vector<BlobRecord>& blobs, BoxList& boxes, int levelBlobCount, int k) {
  for (int j = boxes.NextInside(levelBlobCount, boxes[k]); j < std::ssize(blobs);) {
    if (j == k || !LiesWhollyIn(blobs[j], blobs[k], boxes, j, k)) {
      j = boxes.NextInside(j + 1, boxes[k]);
      continue;
    }
    RemoveFromList(blobs, j);
    boxes.Erase(j);
    if (j < k) --k;
    j = boxes.NextInside(j, boxes[k]);
  }
  return k;
}

}  // namespace

ZoningStatus RunThirdPass(ZoningState& state) {
  LabelMap& labels = state.m_labelMap;
  const int width = labels.Width();
  for (int y = 0; y < labels.Height(); ++y) {
    // The row is read again after each component, which may have taken more of it.
    for (int x = FindByteInBlocks(labels.Row(y).data(), 0, width, kLabelForeground); x < width;
         x = FindByteInBlocks(labels.Row(y).data(), x + 1, width, kLabelForeground)) {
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
  BoxList boxes(blobs);
  for (int k = std::max(levelBlobCount, 0); k < std::ssize(blobs); ++k) {
    if (blobs[k].m_isContainer) {
      AdoptHeldBlobs(blobs, boxes, levelBlobCount, k);
    } else if (!blobs[k].m_isLevelBlob) {
      k = RemoveBlobsWhollyIn(blobs, boxes, levelBlobCount, k);
    }
  }
}

}  // namespace vesparol::zoning
