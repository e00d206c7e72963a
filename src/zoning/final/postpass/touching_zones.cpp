// Three merges, in this order. A small text line that runs a little into a large rectangular photo
// loses the pixels it shares with it: they belong to the picture. A large drawing takes in, one
// after another, everything that touches it but photos, backgrounds and large text, and when what
// it gathered is mostly text from text lines it was a ruled table. Last, zones that still share
// pixels are merged.
//
// Nothing is removed: absorbed zones are excluded and keep their place, so every index stays
// valid. A zone excluded once takes no further part.

#include "zoning/final/postpass/touching_zones.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "regiontoolkit/adjacency.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/final/common/retyping.h"
#include "zoning/final/postpass/overlap_merging.h"
#include "zoning/final/postpass/zone_absorption.h"

namespace vesparol::zoning {
namespace {

// A text line may run this share of its pixels into a photo and still be cut back.
constexpr double kMostTrimmedShare = 0.1;
// Photos and drawings this large draw in their neighbours. Text this large, or with both sides
// this long, stands on its own beside them.
constexpr double kLargeZoneSquareInches = 1.0;
constexpr double kNarrowTextInches = 0.5;
// Text lines that fill this share of a grown drawing's box make it a table.
constexpr double kTableTextLikeShare = 0.75;
// Or, with nothing but text-like content, text of this share of it.
constexpr double kTableTextShare = 0.25;
// A table needs text covering at least this share of its box.
constexpr double kTableLeastCoverShare = 0.25;
// Drawing pieces cut from a text region are not grown again.
constexpr int kDrawingCutFromText = 2;

struct ZoneSizes {
  std::int64_t squareInch = 1;
  int halfInch = 1;
};

ZoneSizes MeasureZoneSizes(Resolution dpi) {
  ZoneSizes sizes;
  sizes.squareInch = std::max(1, RoundHalfAway(dpi.x * kLargeZoneSquareInches * dpi.y));
  sizes.halfInch = std::max(1, RoundHalfAway(((dpi.x + dpi.y) / 2.0) * kNarrowTextInches));
  return sizes;
}

// Other types are not filtered by size.
bool PassesSizeFilter(const RegionRecord& region, const ZoneSizes& sizes) {
  if (region.m_type != RegionClass::TEXT) return true;
  const bool narrow =
      region.m_box.Width() < sizes.halfInch || region.m_box.Height() < sizes.halfInch;
  return narrow && region.m_area < sizes.squareInch;
}

// The boxes are compared first, one of them widened by the pixel at which shapes still meet.
bool ShapesTouch(const RegionRecord& a, const RegionRecord& b) {
  return BoxesOverlap(Grown(a.m_box, 1, 1), b.m_box) && RunShapesTouch(a, b);
}

// ---- Photo edges.

bool IsRectangularPhoto(const RegionRecord& region, const ZoneSizes& sizes) {
  return !region.m_excluded && region.m_type == RegionClass::PHOTO &&
         region.m_area >= sizes.squareInch && region.HasRectangleOutline();
}

bool RunsALittleIntoPhoto(const RegionRecord& text, const RegionRecord& photo,
                          const ZoneSizes& sizes) {
  if (text.m_excluded || text.m_type != RegionClass::TEXT || !PassesSizeFilter(text, sizes) ||
      !ShapesTouch(text, photo)) {
    return false;
  }
  const std::int64_t shared = MeasureRunShapeOverlap(text, photo);
  return shared >= 1 && shared <= RoundHalfAway(kMostTrimmedShare * text.m_area);
}

// The text's pixels outside the photo, when they are still one piece.
std::optional<OutlinePolygon> OutlineOutsidePhoto(const ZoningState& state,
                                                  const RegionRecord& text,
                                                  const RegionRecord& photo) {
  Window pixels(Intersection(text.m_box, state.ImageSize().Bounds()), state.ImageSize());
  PaintRunShapeWindow(pixels, text.m_runs, kLabelForeground);
  PaintRunShapeWindow(pixels, photo.m_runs, kLabelBackground);
  if (HasSeveralRegionsInRect(pixels, pixels.Bounds()) != 1) return std::nullopt;
  return Translated(TraceOutline(pixels).value(), pixels.Origin());
}

[[nodiscard]] ZoningStatus TrimTextByPhoto(ZoningState& state, int textIndex, int photoIndex) {
  RegionRecord& text = state.m_regions[textIndex];
  std::optional<OutlinePolygon> outline =
      OutlineOutsidePhoto(state, text, state.m_regions[photoIndex]);
  if (!outline) return ZS_OK;
  std::optional<ShapeRecord> shape = ShapeFromOutline(std::move(*outline), state.ImageSize());
  if (!shape) return ZS_FAILED;
  text.ReplaceShape(std::move(*shape));
  text.m_fromText = true;
  text.m_isBackgroundLevel = false;
  state.m_status = text.BuildRunsAndHistograms(state.Planes());
  return state.m_status;
}

[[nodiscard]] ZoningStatus TrimTextAtPhotoEdges(ZoningState& state, const ZoneSizes& sizes) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!IsRectangularPhoto(state.m_regions[i], sizes)) continue;
    for (int j = 0; j < std::ssize(state.m_regions); ++j) {
      if (j == i || !RunsALittleIntoPhoto(state.m_regions[j], state.m_regions[i], sizes)) continue;
      if (TrimTextByPhoto(state, j, i) == ZS_FAILED) return ZS_FAILED;
    }
  }
  return ZS_OK;
}

// ---- Drawing growth.

struct ContentAreas {
  std::int64_t other = 0;
  std::int64_t textLike = 0;
  std::int64_t text = 0;
};

bool IsTextFromText(const RegionRecord& region) {
  return region.m_type == RegionClass::TEXT && region.m_fromText;
}

bool IsTextLike(const RegionRecord& region) {
  return IsTextFromText(region) ||
         (region.m_type == RegionClass::DRAWING && region.m_fromText && region.m_subType != 0);
}

void AddContent(ContentAreas& areas, const RegionRecord& region) {
  if (IsTextFromText(region)) areas.text += region.m_area;
  if (IsTextLike(region)) {
    areas.textLike += region.m_area;
  } else {
    areas.other += region.m_area;
  }
}

bool IsGrowingDrawing(const RegionRecord& region, const ZoneSizes& sizes) {
  return !region.m_excluded && region.m_type == RegionClass::DRAWING &&
         region.m_area >= sizes.squareInch && region.m_subType != kDrawingCutFromText;
}

bool CanJoinDrawing(const RegionRecord& candidate, const RegionRecord& drawing,
                    const ZoneSizes& sizes) {
  return !candidate.m_excluded && candidate.m_type != RegionClass::BACKGROUND &&
         candidate.m_type != RegionClass::PHOTO && PassesSizeFilter(candidate, sizes) &&
         ShapesTouch(candidate, drawing);
}

int FindTouchingZone(const ZoningState& state, int i, const ZoneSizes& sizes) {
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (j != i && CanJoinDrawing(state.m_regions[j], state.m_regions[i], sizes)) return j;
  }
  return kNone;
}

bool IsTableContent(const ContentAreas& areas, const Box& box) {
  const double boxArea = static_cast<double>(box.Width()) * box.Height();
  bool table = areas.other == 0 && areas.textLike >= RoundHalfAway(kTableTextLikeShare * boxArea);
  if (!table) table = areas.other == 0 && areas.text >= kTableTextShare * areas.textLike;
  if (areas.text + areas.other < kTableLeastCoverShare * boxArea) table = false;
  return table;
}

void MakeTable(ZoningState& state, int i) {
  RetypeRegion(state.m_regions[i], RegionClass::TABLE);
  for (int k = 0; k < std::ssize(state.m_regions); ++k) {
    if (k != i && state.m_regions[k].m_parent == i) state.m_regions[k].m_excluded = true;
  }
}

[[nodiscard]] ZoningStatus GrowDrawing(ZoningState& state, int i, const ZoneSizes& sizes) {
  ContentAreas areas;
  AddContent(areas, state.m_regions[i]);
  int absorbed = 0;
  // Every absorption excludes a zone, so the search ends.
  for (int j = FindTouchingZone(state, i, sizes); j != kNone;
       j = FindTouchingZone(state, i, sizes)) {
    ++absorbed;
    state.m_regions[j].m_excluded = true;
    AddContent(areas, state.m_regions[j]);
    state.m_status = AbsorbZone(state, i, j);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  if (absorbed > 0 && IsTableContent(areas, state.m_regions[i].m_box)) MakeTable(state, i);
  return ZS_OK;
}

[[nodiscard]] ZoningStatus GrowDrawings(ZoningState& state, const ZoneSizes& sizes) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!IsGrowingDrawing(state.m_regions[i], sizes)) continue;
    if (GrowDrawing(state, i, sizes) == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace

ZoningStatus MergeTouchingZones(ZoningState& state) {
  const ZoneSizes sizes = MeasureZoneSizes(state.m_resolution);
  if (state.ImageSize().IsEmpty()) return ZS_OK;
  if (TrimTextAtPhotoEdges(state, sizes) == ZS_FAILED) return ZS_FAILED;
  if (GrowDrawings(state, sizes) == ZS_FAILED) return ZS_FAILED;
  return MergeOverlappingZones(state);
}

}  // namespace vesparol::zoning
