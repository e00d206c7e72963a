// The tracer walks the cracks between pixels, from corner to corner, with the region on its right.
// At each corner the two pixels ahead decide: it turns right when the right one is outside the
// region, left when both are inside, and goes straight on otherwise. Asking about the right one
// first is what keeps apart two pixels that meet only at a corner.
//
// The walk starts at the top-left corner of the first pixel in raster order. No other pixel of the
// region touches that corner, so coming back to it means that the outline is closed.

#include "regiontoolkit/tracing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"

namespace vesparol {
namespace {

struct Heading {
  Point step;
  Point aheadLeft;  // The two pixels ahead, relative to the corner reached.
  Point aheadRight;
};

// Clockwise on screen, so that the next entry is a right turn.
constexpr std::array<Heading, 4> kHeadings{{
    {.step = {1, 0}, .aheadLeft = {0, -1}, .aheadRight = {0, 0}},     // East.
    {.step = {0, 1}, .aheadLeft = {0, 0}, .aheadRight = {-1, 0}},     // South.
    {.step = {-1, 0}, .aheadLeft = {-1, 0}, .aheadRight = {-1, -1}},  // West.
    {.step = {0, -1}, .aheadLeft = {-1, -1}, .aheadRight = {0, -1}},  // North.
}};
constexpr unsigned kEast = 0;
constexpr unsigned kWest = 2;

unsigned TurnedRight(unsigned heading) { return (heading + 1) % kHeadings.size(); }
unsigned TurnedLeft(unsigned heading) { return (heading + 3) % kHeadings.size(); }

Point Moved(Point point, Point by) { return {point.x + by.x, point.y + by.y}; }

// The first foreground pixel in raster order, from `from` on.
std::optional<Point> FindForeground(const LabelMap& map, Point from) {
  if (map.IsEmpty()) return std::nullopt;
  for (; from.y < map.Height(); from = {0, from.y + 1}) {
    const std::uint8_t* row = map.Row(from.y).data();
    if (const void* found = std::memchr(row + from.x, kLabelForeground, map.Width() - from.x)) {
      return Point{static_cast<int>(static_cast<const std::uint8_t*>(found) - row), from.y};
    }
  }
  return std::nullopt;
}

// Along a row the walk goes straight on while the pixel on its right is inside and the one on its
// left is not; such a stretch holds no vertex, and is crossed in one go. Rows above `topRow` are
// outside. Each takes the corner just reached on a straight step, and gives the stretch's last
// corner.
int StraightEastEnd(const LabelMap& map, Point corner, int topRow) {
  const std::uint8_t* right = map.Row(corner.y).data();
  const std::uint8_t* left = corner.y - 1 >= topRow ? map.Row(corner.y - 1).data() : nullptr;
  int x = corner.x;
  while (x + 1 < map.Width() && right[x + 1] == kLabelForeground &&
         !(left && left[x + 1] == kLabelForeground)) {
    ++x;
  }
  return x;
}

int StraightWestEnd(const LabelMap& map, Point corner) {
  const std::uint8_t* right = map.Row(corner.y - 1).data();
  const std::uint8_t* left = corner.y < map.Height() ? map.Row(corner.y).data() : nullptr;
  int x = corner.x;
  while (x - 2 >= 0 && right[x - 2] == kLabelForeground &&
         !(left && left[x - 2] == kLabelForeground)) {
    --x;
  }
  return x;
}

OutlinePolygon WalkBoundary(const LabelMap& map, Point first) {
  const auto isInside = [&](Point pixel) {
    return pixel.x >= 0 && pixel.x < map.Width() && pixel.y >= first.y && pixel.y < map.Height() &&
           map.At(pixel.x, pixel.y) == kLabelForeground;
  };

  OutlinePolygon outline;
  outline.reserve(kRectangleVertexCount);
  outline.push_back(first);
  Point corner = first;
  unsigned heading = kEast;
  do {
    corner = Moved(corner, kHeadings[heading].step);
    if (!isInside(Moved(corner, kHeadings[heading].aheadRight))) {
      heading = TurnedRight(heading);
      outline.push_back(corner);
    } else if (isInside(Moved(corner, kHeadings[heading].aheadLeft))) {
      heading = TurnedLeft(heading);
      outline.push_back(corner);
    } else if (heading == kEast) {
      corner.x = StraightEastEnd(map, corner, first.y);
    } else if (heading == kWest) {
      corner.x = StraightWestEnd(map, corner);
    }
  } while (corner != first);
  return outline;
}

// Erases the first `limit` regions one by one and hands each to take(ShapeRecord). An erased region
// leaves no foreground before its first pixel, so the searches add up to one sweep of the map.
template <typename Take>
void ConsumeRegions(LabelMap& map, int limit, Take take) {
  Point searchFrom;
  for (int count = 0; count < limit; ++count) {
    const std::optional<Point> first = FindForeground(map, searchFrom);
    if (!first) return;
    ShapeRecord region = ShapeFromOutline(WalkBoundary(map, *first), map.Extent()).value();
    EraseRunShape(map, region.m_runs);
    take(std::move(region));
    searchFrom = *first;
  }
}

// Only a region in a part of the window that overhangs the image has to be measured again.
std::optional<ShapeRecord> PlacedInImage(ShapeRecord region, Point origin, Size image) {
  region.Translate(origin);
  if (BoxInsideBox(region.m_box, image.Bounds())) return region;
  return ShapeFromOutline(std::move(region.m_outline), image);
}

}  // namespace

std::optional<OutlinePolygon> TraceOutline(const LabelMap& map, int startRow) {
  const std::optional<Point> first = FindForeground(map, {0, std::max(startRow, 0)});
  if (!first) return std::nullopt;
  return WalkBoundary(map, *first);
}

std::optional<ShapeRecord> TraceFirstRegion(const LabelMap& map, int startRow) {
  std::optional<OutlinePolygon> outline = TraceOutline(map, startRow);
  if (!outline) return std::nullopt;
  return ShapeFromOutline(std::move(*outline), map.Extent());
}

std::vector<ShapeRecord> TakeRegions(LabelMap& map, int limit) {
  std::vector<ShapeRecord> regions;
  ConsumeRegions(map, limit, [&](ShapeRecord region) { regions.push_back(std::move(region)); });
  return regions;
}

std::vector<ShapeRecord> TraceRegions(LabelMap map, int limit) { return TakeRegions(map, limit); }

std::optional<ShapeRecord> TraceFirstWindowRegion(const Window& window) {
  std::optional<ShapeRecord> region = TraceFirstRegion(window);
  if (!region) return std::nullopt;
  return PlacedInImage(std::move(*region), window.Origin(), window.ImageSize());
}

std::vector<ShapeRecord> TraceWindowRegions(Window window) {
  std::vector<ShapeRecord> regions;
  ConsumeRegions(window, kEveryRegion, [&](ShapeRecord region) {
    if (auto placed = PlacedInImage(std::move(region), window.Origin(), window.ImageSize())) {
      regions.push_back(std::move(*placed));
    }
  });
  return regions;
}

int CountRegionsInRect(const LabelMap& map, const Box& rect, int limit) {
  const Box inside = Intersection(rect, map.Bounds());
  if (inside.IsEmpty()) return 0;
  Window crop = CropMap(map, inside);
  // The last region counted only has to be found: nothing is looked for after it.
  int count = 0;
  for (Point searchFrom; count < limit; ++count) {
    const std::optional<Point> first = FindForeground(crop, searchFrom);
    if (!first) break;
    if (count + 1 == limit) return limit;
    const ShapeRecord region = ShapeFromOutline(WalkBoundary(crop, *first), crop.Extent()).value();
    EraseRunShape(crop, region.m_runs);
    searchFrom = *first;
  }
  return count;
}

int LargestRegion(std::span<const ShapeRecord> regions) {
  if (regions.empty()) return kNone;
  const auto largest = std::ranges::max_element(regions, {}, &ShapeRecord::m_area);
  return static_cast<int>(largest - regions.begin());
}

}  // namespace vesparol
