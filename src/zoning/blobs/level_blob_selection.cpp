// The level passes grow each level region on its own, so one area of a level may come out as
// several blobs that overlap where their edges were refined; those are joined first.
//
// The selection keeps the level blobs that are backgrounds. The level-contrast marks say which
// those are; the rules here correct them for what a marked blob encloses. A nearly rectangular
// blob that mostly holds unmarked blobs, and little unclaimed content, is rather a frame around
// them: it is dropped, unless it is the page itself or what it holds lies well inside it. Every
// blob dropped gives its pixels back to the label map, where the later passes find them as
// content.

#include "zoning/blobs/level_blob_selection.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/border_bands.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/blobs/blob_runs.h"
#include "zoning/blobs/level_backgrounds.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// A frame is nearly rectangular and holds less than a square inch of content and backgrounds.
constexpr double kFrameMinFill = 0.95;
constexpr double kFrameMaxContentSquareInches = 1;

// A level-0 blob of nearly the whole image is the page unless what it holds is half of it.
constexpr double kNearlyWholeImage = 0.95;
constexpr double kPageMaxHeldShare = 0.5;

// ---- Joining.

// Builds the run shape where it is missing and then measures the area anew.
[[nodiscard]] bool EnsureRunsAndArea(BlobRecord& blob, Size image) {
  if (!blob.m_runs.IsEmpty()) return true;
  if (!EnsureBlobRuns(blob, image.height)) return false;
  blob.m_area = RunShapeArea(blob.m_runs, image);
  return true;
}

// The first region of both shapes painted together, from the top row of the two.
std::optional<ShapeRecord> TraceUnion(const BlobRecord& a, const BlobRecord& b, Size image) {
  Window work(Intersection(Union(a.m_box, b.m_box), image.Bounds()), image);
  PaintRunShapeWindow(work, a.m_runs, kLabelForeground);
  PaintRunShapeWindow(work, b.m_runs, kLabelForeground);
  return TraceFirstWindowRegion(work);
}

enum class JoinResult { kApart, kJoined, kFailed };

JoinResult JoinPair(std::vector<BlobRecord>& blobs, int i, int j, Size image) {
  if (!EnsureRunsAndArea(blobs[i], image) || !EnsureRunsAndArea(blobs[j], image)) {
    return JoinResult::kFailed;
  }
  if (MeasureRunShapeOverlap(blobs[i], blobs[j]) < 1) return JoinResult::kApart;
  std::optional<ShapeRecord> joined = TraceUnion(blobs[i], blobs[j], image);
  if (!joined || std::ssize(joined->m_outline) < kRectangleVertexCount) return JoinResult::kApart;
  blobs[i].ReplaceShape(std::move(*joined));
  RemoveFromList(blobs, j);
  return JoinResult::kJoined;
}

// ---- Selection.

struct HeldArea {
  std::int64_t unmarked = 0;  // Of the unmarked blobs inside.
  std::int64_t claimed = 0;   // Of the marked blobs inside and the unclaimed content under it.
};

bool IsWellInside(const Box& inner, const Box& outer, const CellGrid& grid) {
  return inner.x0 - grid.m_cellWidth > outer.x0 && inner.x1 + grid.m_cellWidth < outer.x1 &&
         inner.y0 - grid.m_cellHeight > outer.y0 && inner.y1 + grid.m_cellHeight < outer.y1;
}

std::int64_t MarkedAreaInside(const std::vector<BlobRecord>& blobs, const std::vector<bool>& marks,
                              int i, bool marked) {
  std::int64_t area = 0;
  for (int c = 0; c < static_cast<int>(blobs.size()); ++c) {
    if (c != i && marks[c] == marked &&
        PolygonInsidePolygon(blobs[c].m_outline, blobs[i].m_outline)) {
      area += blobs[c].m_area;
    }
  }
  return area;
}

std::int64_t UnmarkedAreaWellInside(const ZoningState& state, const std::vector<bool>& marks,
                                    int i) {
  const BlobRecord& frame = state.m_blobs[i];
  std::int64_t area = 0;
  for (int c = 0; c < static_cast<int>(state.m_blobs.size()); ++c) {
    const BlobRecord& held = state.m_blobs[c];
    if (c != i && !marks[c] && IsWellInside(held.m_box, frame.m_box, state.m_grid) &&
        PolygonContainedIn(held.m_outline, frame.m_outline)) {
      area += held.m_area;
    }
  }
  return area;
}

std::optional<HeldArea> MeasureHeldArea(ZoningState& state, const std::vector<bool>& marks, int i) {
  HeldArea held{.unmarked = MarkedAreaInside(state.m_blobs, marks, i, false)};
  BlobRecord& frame = state.m_blobs[i];
  if (!EnsureRunsAndArea(frame, state.ImageSize())) return std::nullopt;
  held.claimed = CountRunShapeForeground(state.m_labelMap, frame.m_runs, frame.m_box.Rows()) +
                 MarkedAreaInside(state.m_blobs, marks, i, true);
  return held;
}

bool LooksLikeFrame(const BlobRecord& blob, HeldArea held, Resolution dpi) {
  const double area = static_cast<double>(blob.m_area);
  const double unmarkedShare = blob.m_area > 0 ? static_cast<double>(held.unmarked) / area : 0;
  const double claimedShare = blob.m_area > 0 ? static_cast<double>(held.claimed) / area : 0;
  const double fill = Share(blob.m_area, blob.m_box.Area());
  const double claimedSquareInches =
      static_cast<double>(held.claimed) / (static_cast<double>(dpi.x) * dpi.y);
  return fill >= kFrameMinFill && claimedShare < unmarkedShare &&
         claimedSquareInches < kFrameMaxContentSquareInches;
}

bool IsPage(const BlobRecord& blob, HeldArea held, Size image) {
  if (blob.m_level != 0) return false;
  const std::int64_t imageArea = std::int64_t{image.width} * image.height;
  if (blob.m_area >= imageArea) return true;
  const double heldArea = static_cast<double>(held.unmarked + held.claimed);
  return blob.m_area >= RoundHalfAway(image.width * kNearlyWholeImage * image.height) &&
         heldArea < static_cast<double>(blob.m_area) * kPageMaxHeldShare;
}

// Whether a marked blob stays a background after looking at what it holds.
std::optional<bool> KeepsMark(ZoningState& state, const std::vector<bool>& marks, int i) {
  const std::optional<HeldArea> held = MeasureHeldArea(state, marks, i);
  if (!held) return std::nullopt;
  const BlobRecord& blob = state.m_blobs[i];
  if (!LooksLikeFrame(blob, *held, state.m_resolution)) return true;
  if (IsPage(blob, *held, state.ImageSize())) return true;
  return UnmarkedAreaWellInside(state, marks, i) + held->claimed >= held->unmarked;
}

[[nodiscard]] bool ReviewMarks(ZoningState& state, std::vector<bool>& marks) {
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
    if (!marks[i]) continue;
    const std::optional<bool> keeps = KeepsMark(state, marks, i);
    if (!keeps) return false;
    marks[i] = *keeps;
  }
  return true;
}

[[nodiscard]] bool HandBackUnmarked(ZoningState& state, const std::vector<bool>& marks) {
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
    if (marks[i]) continue;
    BlobRecord& blob = state.m_blobs[i];
    if (!EnsureBlobRuns(blob, state.Height())) return false;
    FillRunShapeRows(state.m_labelMap, blob.m_runs, blob.m_box.Rows());
  }
  return true;
}

void RemoveUnmarked(std::vector<BlobRecord>& blobs, const std::vector<bool>& marks) {
  int position = 0;
  for (const bool marked : marks) {
    if (marked) {
      ++position;
    } else {
      RemoveFromList(blobs, position);
    }
  }
}

void RemoveLabelMapBorderBands(ZoningState& state) {
  const Resolution dpi = state.m_resolution;
  if (dpi.x < 1 || dpi.y < 1) return;
  RemoveBorderBands(state.m_labelMap, (dpi.x + dpi.y + 1) / 2.0);
}

}  // namespace

ZoningStatus JoinSameLevelBlobs(ZoningState& state) {
  std::vector<BlobRecord>& blobs = state.m_blobs;
  const Size image = state.ImageSize();
  for (int i = 0; i < static_cast<int>(blobs.size()); ++i) {
    for (int j = i + 1; j < static_cast<int>(blobs.size());) {
      if (blobs[i].m_level != blobs[j].m_level) {
        ++j;
        continue;
      }
      // After a join the blob that moved into place j is compared next.
      switch (JoinPair(blobs, i, j, image)) {
        case JoinResult::kFailed:
          return ZS_FAILED;
        case JoinResult::kApart:
          ++j;
          break;
        case JoinResult::kJoined:
          break;
      }
    }
  }
  return ZS_OK;
}

LevelBlobSelection SelectLevelBlobs(ZoningState& state) {
  if (!state.m_blobs.empty()) {
    LevelContrastMarks contrast = MarkBlobsByLevelContrast(state);
    if (contrast.status == ZS_FAILED) return {ZS_FAILED, static_cast<int>(state.m_blobs.size())};
    std::vector<bool>& marks = contrast.marks;
    if (!ReviewMarks(state, marks) || !HandBackUnmarked(state, marks)) {
      return {ZS_FAILED, static_cast<int>(state.m_blobs.size())};
    }
    RemoveUnmarked(state.m_blobs, marks);
  }
  RemoveLabelMapBorderBands(state);
  return {ZS_OK, static_cast<int>(state.m_blobs.size())};
}

}  // namespace vesparol::zoning
