// Pictures are rectangles on paper, but their outlines come out ragged: a dark corner sinks into
// the page, a highlight eats into an edge. Three passes repair that.
//
// A drawing whose outline follows a rectangle takes that rectangle at its skew when the rectangle
// cuts into no other region and the drawing fills enough of it. A photo does the same, and then
// swallows the regions lying wholly inside the rectangle. Such a region lies either on the photo,
// in a hole of it, or in the margin between the photo and its rectangle: the pixels on the photo
// add to how well the rectangle is covered, those in the margin count against the snap, since a
// label beside a picture is not part of it. Where the areas alone cannot decide, the uncovered
// margin must look unlike the paper around it. Multi-line text inside a
// photo is kept, hidden under it, since it may be a caption printed over the picture. Last, the
// regions that lie close together under one background and are mostly photo become one photo
// rectangle.
//
// A rectangle that encloses no pixel row is no shape; its region is left as it was.

#include "zoning/final/layout/picture_absorption.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "zoning/classify/common/region_removal.h"
#include "zoning/core/polygon_predicates.h"
#include "zoning/core/rectangular_outline.h"
#include "zoning/core/skewed_rectangles.h"
#include "zoning/final/layout/area_statistics.h"
#include "zoning/final/layout/picture_groups.h"

namespace vesparol::zoning {
namespace {

// A drawing is snapped when the mean of its fill and a full rectangle reaches this, which is a
// fill of 0.6.
constexpr double kLeastDrawingMeanFill = 0.8;
// Text of more lines than this under a photo is kept as a caption.
constexpr int kMostAbsorbedTextParts = 2;
constexpr double kNoShare = 0.000001;
// A photo that takes in regions by their statistics must make up this much of the result.
constexpr double kLeastOwnShare = 0.75;
// A drawing piece cut out of text keeps its shape.
constexpr int kPieceCutFromText = 2;

bool IsSnappable(const RegionRecord& region, RegionClass type) {
  return region.m_type == type && !region.m_excluded && !region.m_box.IsEmpty() &&
         !region.HasRectangleOutline();
}

// A region's rectangle at its skew: its outline, runs and pixel count, and as its box the snapping
// box, which also holds the region's own box. Nothing when the outline is no rectangle, or either
// outline encloses no pixel row. Testing the outline sets the region's skew to the one measured.
std::optional<ShapeRecord> BuildPictureRectangle(ZoningState& state, int i) {
  const std::optional<OutlinePolygon> corners = GetSkewedRectangle(state, i);
  RegionRecord& region = state.m_regions[i];
  const RectangleTest test = TestRectangularOutline(region, state.ImageSize(), state.m_resolution);
  if (test.status == ZS_FAILED || !test.isRectangle || !corners) return std::nullopt;
  std::optional<ShapeRecord> rectangle = ShapeFromOutline(*corners, state.ImageSize());
  if (rectangle) rectangle->m_box = Union(region.m_box, rectangle->m_box);
  return rectangle;
}

double FillOf(const RegionRecord& region, const ShapeRecord& rectangle) {
  if (rectangle.m_area <= 0) return 0;
  return static_cast<double>(region.m_area) / static_cast<double>(rectangle.m_area);
}

// Whether the rectangle would cut into a region that it must leave alone: not the region itself,
// its parent, a container, or what is dropped, junk or background; nor, for a photo, the regions
// it takes in.
bool RectangleIsFree(const ZoningState& state, int i, const ShapeRecord& rectangle,
                     const std::vector<bool>& covered) {
  const int parent = state.m_regions[i].m_parent;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& other = state.m_regions[j];
    if (j == i || j == parent || other.m_excluded || other.m_isContainer || covered[j] ||
        other.m_type == RegionClass::JUNK || other.m_type == RegionClass::BACKGROUND) {
      continue;
    }
    if (CountSharedPixels(other, rectangle) > 0) return false;
  }
  return true;
}

// The region takes the rectangle's shape and the snapping box; its histograms follow the shape.
[[nodiscard]] ZoningStatus SnapToRectangle(ZoningState& state, int i, ShapeRecord rectangle) {
  RegionRecord& region = state.m_regions[i];
  region.ReplaceShape(std::move(rectangle));
  state.m_status = region.BuildRunsAndHistograms(state.Planes());
  return state.m_status;
}

[[nodiscard]] ZoningStatus SnapDrawings(ZoningState& state) {
  const std::vector<bool> noneCovered(state.m_regions.size(), false);
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    const RegionRecord& region = state.m_regions[i];
    if (!IsSnappable(region, RegionClass::DRAWING) || region.m_subType == kPieceCutFromText) {
      continue;
    }
    std::optional<ShapeRecord> rectangle = BuildPictureRectangle(state, i);
    if (!rectangle) continue;
    const double meanFill = (FillOf(state.m_regions[i], *rectangle) + 1) / 2;
    if (meanFill < kLeastDrawingMeanFill || !RectangleIsFree(state, i, *rectangle, noneCovered)) {
      continue;
    }
    if (SnapToRectangle(state, i, std::move(*rectangle)) == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

// ---- Photos.

bool IsKeptCaption(const RegionRecord& region) {
  return region.m_type == RegionClass::TEXT && region.m_partCount > kMostAbsorbedTextParts;
}

bool LiesInRectangle(const RegionRecord& region, const RegionRecord& photo,
                     const ShapeRecord& rectangle) {
  return !region.m_excluded && region.m_type != RegionClass::JUNK &&
         region.m_type != RegionClass::BACKGROUND && region.m_area <= photo.m_area &&
         BoxInsideBox(region.m_box, rectangle.m_box) &&
         PolygonInsidePolygon(region.m_outline, rectangle.m_outline);
}

// How the regions inside the rectangle share in it: their pixels on the photo and off it, in the
// margin, and whether one of them is a caption.
struct CoveredRegions {
  std::vector<bool> covered;
  std::int64_t inside = 0;
  std::int64_t outside = 0;
  bool hasCaption = false;
};

CoveredRegions FindCoveredRegions(const ZoningState& state, int i, const ShapeRecord& rectangle) {
  const RegionRecord& photo = state.m_regions[i];
  CoveredRegions found{std::vector<bool>(state.m_regions.size(), false)};
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (j == i || !LiesInRectangle(region, photo, rectangle)) continue;
    found.covered[j] = true;
    // Runs and area need not agree to the pixel; the split keeps to the area.
    const std::int64_t inside =
        std::clamp<std::int64_t>(CountSharedPixels(region, photo), 0, region.m_area);
    found.inside += inside;
    found.outside += region.m_area - inside;
    if (IsKeptCaption(region)) found.hasCaption = true;
  }
  return found;
}

// The fill of the photo alone, the cover of photo and covered regions on it together, and the
// share of the covered regions' pixels that lie in the margin.
struct PhotoMeasures {
  double fill = 0;
  double cover = 0;
  double offShare = 0;
};

PhotoMeasures MeasurePhoto(const RegionRecord& photo, const ShapeRecord& rectangle,
                           const CoveredRegions& found) {
  PhotoMeasures measures;
  measures.fill = FillOf(photo, rectangle);
  measures.cover = measures.fill;
  const std::int64_t covered = found.inside + found.outside;
  if (covered > 0 && rectangle.m_area > 0) {
    measures.offShare = static_cast<double>(found.outside) / static_cast<double>(covered);
    measures.cover =
        static_cast<double>(found.inside) / static_cast<double>(rectangle.m_area) + measures.fill;
  }
  return measures;
}

// The better the photo and its covered regions fill the rectangle, the more of the covered
// regions may stick out of it. Rows step down the cover, columns the photo's own fill.
constexpr std::array<double, 3> kCoverSteps{0.95, 0.9, 0.8};
constexpr std::array<double, 3> kFillSteps{0.95, 0.9, 0.8};

// The column of photos that fill less of their rectangle than every step.
constexpr int kSparseColumn = static_cast<int>(kFillSteps.size());

struct ShareLimit {
  double most = 0;
  bool strict = false;  // The share must stay below the limit, not merely reach it.
};

constexpr std::array<std::array<ShareLimit, kSparseColumn + 1>, kCoverSteps.size()> kShareLimits{{
    {{{0.2}, {0.1}, {0.05}, {0.025}}},
    {{{0.1}, {0.05}, {0.025}, {0.01}}},
    {{{0.05}, {0.025}, {0.01}, {kNoShare, true}}},
}};

// The first step the value reaches; the count of steps when it reaches none.
int StepOf(double value, const std::array<double, 3>& steps) {
  for (int k = 0; k < std::ssize(steps); ++k) {
    if (value >= steps[k]) return k;
  }
  return static_cast<int>(steps.size());
}

bool WithinLimit(double share, const ShareLimit& limit) {
  return limit.strict ? share < limit.most : share <= limit.most;
}

// A photo that covers too little of its rectangle takes it only when the margin looks unlike
// the paper and the regions taken in are small beside the photo.
bool MarginSetsPhotoApart(const ZoningState& state, int i, const ShapeRecord& rectangle,
                          std::int64_t inside) {
  if (!CompareAreaStatistics(state, i, rectangle.m_box, rectangle.m_runs)) return false;
  const double area = static_cast<double>(state.m_regions[i].m_area);
  const double total = area + static_cast<double>(inside);
  const double ownShare = total > 0 ? area / total : 0;
  return ownShare >= kLeastOwnShare;
}

bool PhotoTakesRectangle(const ZoningState& state, int i, const ShapeRecord& rectangle,
                         const CoveredRegions& found) {
  const PhotoMeasures measures = MeasurePhoto(state.m_regions[i], rectangle, found);
  const int row = StepOf(measures.cover, kCoverSteps);
  const int column = StepOf(measures.fill, kFillSteps);
  // A caption stays under a photo that fills its rectangle well; a sparse photo never takes one
  // in, not even on the evidence of its margin.
  if (column == kSparseColumn && found.hasCaption) return false;
  if (row < std::ssize(kShareLimits)) {
    return WithinLimit(measures.offShare, kShareLimits[row][column]);
  }
  if (column < kSparseColumn) return false;
  if (measures.offShare < kNoShare) return true;
  return MarginSetsPhotoApart(state, i, rectangle, found.inside);
}

// Captions stay as hidden children of the photo; the other covered regions go. Returns where the
// photo stands afterwards.
int AbsorbCoveredRegions(ZoningState& state, int i, std::vector<bool> covered) {
  for (int j = 0; j < std::ssize(covered);) {
    if (!covered[j]) {
      ++j;
      continue;
    }
    RegionRecord& region = state.m_regions[j];
    if (IsKeptCaption(region)) {
      region.m_excluded = true;
      region.m_parent = i;
      region.m_link = i;
      region.m_container = i;
      region.m_hasContainer = true;
      ++j;
      continue;
    }
    RemoveRegion(state, j);
    covered.erase(covered.begin() + j);
    if (j < i) --i;
  }
  return i;
}

struct PhotoResult {
  ZoningStatus status = ZS_OK;
  int i = 0;  // Where the photo stands afterwards.
};

PhotoResult SnapPhoto(ZoningState& state, int i) {
  std::optional<ShapeRecord> rectangle = BuildPictureRectangle(state, i);
  if (!rectangle) return {ZS_OK, i};
  CoveredRegions found = FindCoveredRegions(state, i, *rectangle);
  if (!PhotoTakesRectangle(state, i, *rectangle, found) ||
      !RectangleIsFree(state, i, *rectangle, found.covered)) {
    return {ZS_OK, i};
  }
  if (SnapToRectangle(state, i, std::move(*rectangle)) == ZS_FAILED) return {ZS_FAILED, i};
  return {ZS_OK, AbsorbCoveredRegions(state, i, std::move(found.covered))};
}

[[nodiscard]] ZoningStatus SnapPhotos(ZoningState& state) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!IsSnappable(state.m_regions[i], RegionClass::PHOTO)) continue;
    const PhotoResult result = SnapPhoto(state, i);
    if (result.status == ZS_FAILED) return ZS_FAILED;
    i = result.i;
  }
  return ZS_OK;
}

}  // namespace

ZoningStatus AbsorbIntoPictureRegions(ZoningState& state) {
  if (SnapDrawings(state) == ZS_FAILED) return ZS_FAILED;
  if (SnapPhotos(state) == ZS_FAILED) return ZS_FAILED;
  return MergePhotoGroups(state);
}

}  // namespace vesparol::zoning
