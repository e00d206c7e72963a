// A group grows by whole regions: each pass over the list lets in every eligible region that
// shares a pixel or a side with the group's runs, and passes repeat until one adds nothing, so
// that regions touching the group only through a later member join too. The outline is traced
// again from a mask of the members only when a new member reaches beyond it.

#include "zoning/classify/background/background_group.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "regiontoolkit/adjacency.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::zoning {
namespace {

// A region joins the group only with an outline of at least this many vertices; the group's own
// outline must have more than a point's.
constexpr int kLeastMemberVertices = 4;
constexpr int kLeastGroupVertices = 5;

// Some run of `a` shares a pixel with a run of `b`, or a side of a pixel: on one row they overlap
// or abut, on adjacent rows they overlap.
bool ShareAPixelOrSide(const RunShape& a, const RunShape& b) {
  const int top = std::max(a.Rows().start, b.Rows().start - 1);
  const int bottom = std::min(a.Rows().end, b.Rows().end + 1);
  for (int y = top; y < bottom; ++y) {
    for (const Range& run : a.Row(y)) {
      for (const Range& other : b.Row(y)) {
        if (other.start <= run.end && other.end >= run.start) return true;
      }
      for (const int dy : {-1, 1}) {
        for (const Range& other : b.Row(y + dy)) {
          if (other.start < run.end && other.end > run.start) return true;
        }
      }
    }
  }
  return false;
}

// Every run of `inner` is covered by the runs of `outer` on its row.
bool LiesWithin(const RunShape& inner, const RunShape& outer) {
  for (int y = inner.Rows().start; y < inner.Rows().end; ++y) {
    for (const Range& run : inner.Row(y)) {
      int covered = run.start;
      for (const Range& other : outer.Row(y)) {
        if (other.start <= covered && other.end > covered) covered = other.end;
      }
      if (covered < run.end) return false;
    }
  }
  return true;
}

enum class Trace { kTraced, kTooSmall, kFailed };

// The outline of the first foreground region from the group box's top row, and its runs over the
// image rows.
Trace TraceGroup(BackgroundGroup& group, int imageHeight) {
  std::optional<OutlinePolygon> outline = TraceOutline(group.mask, group.box.y0);
  if (!outline || std::ssize(*outline) < kLeastGroupVertices) return Trace::kTooSmall;
  RunShape runs = ScanConvertPolygon(*outline, imageHeight);
  if (runs.IsEmpty()) return Trace::kFailed;
  group.outline = std::move(*outline);
  group.runs = std::move(runs);
  return Trace::kTraced;
}

bool MayJoin(const ZoningState& state, const BackgroundGroup& group, int j) {
  const RegionRecord& region = state.m_regions[j];
  if (!IsGroupEligible(region) || IsGroupMember(group, j)) return false;
  if (!BoxesOverlap(region.m_box, Grown(group.box, 1, 1))) return false;
  if (!RunShapesTouch(region, BoxedRuns(group.runs, group.box), 0)) return false;
  // Contact at a corner alone would leave the region out of the traced outline.
  return ShareAPixelOrSide(region.m_runs, group.runs);
}

ZoningStatus Join(const ZoningState& state, BackgroundGroup& group, int j) {
  const RegionRecord& region = state.m_regions[j];
  group.members.push_back(j);
  group.inGroup[j] = true;
  group.box = Union(group.box, region.m_box);
  FillRunShapeRows(group.mask, region.m_runs, group.box.Rows());
  // Within the group's outline the region cannot change it.
  if (LiesWithin(region.m_runs, group.runs)) return ZS_OK;
  return TraceGroup(group, state.Height()) == Trace::kFailed ? ZS_FAILED : ZS_OK;
}

ZoningStatus Grow(const ZoningState& state, BackgroundGroup& group) {
  for (bool grew = true; grew;) {
    grew = false;
    for (int j = 0; j < std::ssize(state.m_regions); ++j) {
      if (j == group.members.front() || !MayJoin(state, group, j)) continue;
      if (Join(state, group, j) == ZS_FAILED) return ZS_FAILED;
      grew = true;
    }
  }
  return ZS_OK;
}

}  // namespace

bool IsGroupEligible(const RegionRecord& region) {
  return region.m_type != RegionClass::JUNK && !region.m_isBackgroundLevel &&
         std::ssize(region.m_outline) >= kLeastMemberVertices && !region.m_excluded;
}

bool MayGrowGroup(const ZoningState& state, int ground) {
  const Box grown = Grown(state.m_regions[ground].m_box, 1, 1);
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (j != ground && IsGroupEligible(state.m_regions[j]) &&
        BoxesOverlap(state.m_regions[j].m_box, grown))
      return true;
  }
  return false;
}

GrownGroup GrowBackgroundGroup(const ZoningState& state, int ground) {
  const RegionRecord& region = state.m_regions[ground];
  GrownGroup grown{.status = ZS_OK,
                   .group = {.members = {ground},
                             .inGroup = std::vector<bool>(state.m_regions.size(), false),
                             .mask = LabelMap(state.ImageSize()),
                             .box = region.m_box,
                             .outline = {},
                             .runs = {}}};
  BackgroundGroup& group = grown.group;
  group.inGroup[ground] = true;
  FillRunShapeRows(group.mask, region.m_runs, region.m_box.Rows());
  const Trace traced = TraceGroup(group, state.Height());
  if (traced == Trace::kFailed) grown.status = ZS_FAILED;
  if (traced == Trace::kTraced) grown.status = Grow(state, group);
  return grown;
}

}  // namespace vesparol::zoning
