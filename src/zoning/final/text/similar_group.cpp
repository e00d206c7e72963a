// A seed's group grows from the hull of its outline: a region joins when its pixels meet the
// group's shape, which then takes in the region's runs, so that a chain of overlapping pieces
// joins in one sweep, and sweeps go on while any region joins.
//
// Two blocks of several lines each meet often where one column of text was cut into paragraphs,
// but also where two columns happen to touch. Between such blocks a touch alone is not enough:
// they must share a little of their pixels, differ in length along the lines, and overlap there,
// as a heading over a wider paragraph does. Blocks of nearly the same length are the paragraphs
// of a column, which stay apart.
//
// A region under another parent stands apart from the seed in the hierarchy and joins only when
// the group's shape covers it entirely.

#include "zoning/final/text/similar_group.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_sets.h"
#include "zoning/core/skewed_rectangles.h"

namespace vesparol::zoning {
namespace {

// Below this many lines in either region, a shared pixel is enough.
constexpr int kMultiLineParts = 3;
constexpr double kLeastSharedShare = 0.005;
constexpr double kLeastLength = 1e-6;
// The longer block must exceed the shorter by this share of its length, and overlap it along the
// lines by this share.
constexpr double kLeastLengthDifference = 0.05;
constexpr double kLeastAlongOverlap = 0.02;

struct Group {
  RunShape shape;
  Box box;
};

Box ClampedToImage(const Box& box, Size image) { return Intersection(box, image.Bounds()); }

bool MayJoin(const RegionRecord& region) {
  return !region.m_excluded && region.m_type != RegionClass::JUNK &&
         region.m_type != RegionClass::BACKGROUND && !region.m_runs.IsEmpty();
}

struct Extent {
  double min = 0;
  double max = 0;

  double Length() const { return max - min; }
};

// Along the seed's lines, each region at its own skew, over all of its outline.
Extent ExtentAlongLines(const RegionRecord& region, bool horizontalLines) {
  if (region.m_outline.empty()) return {};
  const double slope = std::tan(region.m_skew);
  const auto along = [&](Point p) {
    return horizontalLines ? p.x + p.y * slope : p.y - p.x * slope;
  };
  Extent extent{along(region.m_outline.front()), along(region.m_outline.front())};
  for (const Point& p : region.m_outline) {
    extent.min = std::min(extent.min, along(p));
    extent.max = std::max(extent.max, along(p));
  }
  return extent;
}

double AlongOverlap(const Extent& a, const Extent& b) {
  if (a.max < b.max && a.max > b.min) return a.max - b.min;
  if (a.max >= b.max && b.max > a.min) return b.max - a.min;
  return 0;
}

bool ShareEnough(std::int64_t shared, const RegionRecord& seed, const RegionRecord& region) {
  const std::int64_t smaller = std::min(seed.m_area, region.m_area);
  const double share =
      seed.m_area == 0 || region.m_area == 0 ? 0 : static_cast<double>(shared) / smaller;
  return share >= kLeastSharedShare;
}

// Of unequal length along the lines, and overlapping there.
bool AreStaggered(const RegionRecord& seed, const RegionRecord& region) {
  const bool horizontal = LinesAlongRows(seed.m_orientation);
  const Extent a = ExtentAlongLines(seed, horizontal);
  const Extent b = ExtentAlongLines(region, horizontal);
  if (a.Length() <= kLeastLength || b.Length() <= kLeastLength) return false;
  const double shorter = b.Length() >= a.Length() ? a.Length() : b.Length();
  const double longer = b.Length() >= a.Length() ? b.Length() : a.Length();
  return (longer - shorter) / shorter >= kLeastLengthDifference &&
         AlongOverlap(a, b) / shorter >= kLeastAlongOverlap;
}

bool Joins(const RegionRecord& seed, const RegionRecord& region, const Group& group) {
  if (!BoxesOverlap(region.m_box, group.box)) return false;
  const std::int64_t shared = MeasureRunShapeOverlap(region, {group.shape, group.box});
  const bool covered = shared >= region.m_area;
  if (shared < 1 || (region.m_parent != seed.m_parent && !covered)) return false;
  if (seed.m_partCount < kMultiLineParts || region.m_partCount < kMultiLineParts) return true;
  return ShareEnough(shared, seed, region) && AreStaggered(seed, region);
}

// The hull of the seed's outline; nothing when it keeps fewer than five vertices or crosses no
// row of the image.
std::optional<Group> SeedGroup(const RegionRecord& seed, Size image) {
  const std::optional<OutlinePolygon> hull = ReducePolygon(seed.m_outline);
  if (!hull || std::ssize(*hull) < kRectangleVertexCount) return std::nullopt;
  Group group{ScanConvertPolygon(*hull, image.height), ClampedToImage(seed.m_box, image)};
  if (group.shape.IsEmpty()) return std::nullopt;
  return group;
}

// False, with the group unchanged, when the union holds no run.
bool TakeIn(Group& group, const RegionRecord& region, Size image) {
  RunShape united = UniteRunShapes({group.shape, group.box}, region, image);
  if (united.IsEmpty()) return false;
  group.shape = std::move(united);
  group.box = ClampedToImage(Union(group.box, region.m_box), image);
  return true;
}

}  // namespace

int CollectSimilarGroup(const ZoningState& state, int seedIndex, GroupMarks& marks,
                        RegionBoxIndex& boxes) {
  const int count = static_cast<int>(std::ssize(state.m_regions));
  marks.assign(static_cast<std::size_t>(count), false);
  if (!IsRegionIndex(state, seedIndex)) return 0;
  const RegionRecord& seed = state.m_regions[seedIndex];
  if (seed.m_runs.IsEmpty()) return 0;
  marks[seedIndex] = true;
  const Size image = state.ImageSize();
  std::optional<Group> group = SeedGroup(seed, image);
  if (!group) return 1;
  int members = 1;
  for (bool joined = true; joined;) {
    joined = false;
    // Only regions whose boxes overlap the group's can join, and once the group has grown, those
    // later in the list are looked for again around its new box.
    std::vector<int> near = boxes.Overlapping(state.m_regions, group->box);
    for (std::size_t next = 0; next < near.size();) {
      const int j = near[next++];
      const RegionRecord& region = state.m_regions[j];
      if (marks[j] || !MayJoin(region) || !Joins(seed, region, *group)) continue;
      const Box searched = group->box;
      if (!TakeIn(*group, region, image)) continue;
      marks[j] = true;
      ++members;
      joined = true;
      // A box that did not grow meets no region that is not listed already.
      if (group->box == searched) continue;
      near = boxes.Overlapping(state.m_regions, group->box);
      std::erase_if(near, [&](int earlier) { return earlier <= j; });
      next = 0;
    }
  }
  return members;
}

int CollectSimilarGroup(const ZoningState& state, int seedIndex, GroupMarks& marks) {
  RegionBoxIndex boxes;
  return CollectSimilarGroup(state, seedIndex, marks, boxes);
}

}  // namespace vesparol::zoning
