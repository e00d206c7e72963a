// The records that cross the library's boundary. x grows to the right and y downwards, from the
// top-left corner of the bed.

#pragma once

#include <cstddef>
#include <cstdint>

namespace vesparol {

// Values of RegionTypedef::colourType.
constexpr std::int32_t kColourTypeUndecided = 0;
constexpr std::int32_t kColourTypeGray = 2;
constexpr std::int32_t kColourTypeColour = 3;

// One thing found on the bed.
struct RegionTypedef {
  // The upright bounding box in scan pixels, both ends included, always within the preview.
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  // Degrees; positive when the item is turned counter-clockwise as seen on screen.
  double skew = 0.0;
  // 1 text, 2 photo, 3 drawing, 4 table, 6 the box of a whole page. 0 is anything else, such as the
  // whole bed (see param::fullBedResult), a box around all photos or a frame in a film holder.
  std::int32_t type = 0;
  std::int32_t colourType = kColourTypeUndecided;

  constexpr bool operator==(const RegionTypedef& other) const noexcept {
    return left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom && skew == other.skew && type == other.type &&
           colourType == other.colourType;
  }
  constexpr bool operator!=(const RegionTypedef& other) const noexcept { return !(*this == other); }
};

// The outline of a region; `count` is 0 when it has none. The points lie on pixel corners, in
// analysis pixels (see param::analysisScale), and the last repeats the first. The library owns the
// arrays, which last until the next Init or DoAnalysis, or the destructor.
struct PolygonTypedef {
  std::int32_t count = 0;
  const std::int32_t* x = nullptr;
  const std::int32_t* y = nullptr;
  std::int32_t type = 0;  // As RegionTypedef::type.
  std::int32_t spare = 0;
};

// Bits of ScanBedArea::flags. Recolour areas need param::hostFlag75 or param::hostFlag76. Only the
// first eight are used, and the last in the array decides for all: if it has kAreaRecolourNeutral
// they act as that, otherwise as kAreaRecolour.
constexpr std::int32_t kAreaEdge = 1;             // Blank out this edge of the bed.
constexpr std::int32_t kAreaRecolourNeutral = 8;  // Blank out its lid-like gray pixels.
constexpr std::int32_t kAreaRecolour = 16;        // Blank out all its pixels.

// A part of the bed that the analysis must not see (param::exclusionAreas), in 1/300 inch with
// both ends included; columns count from 0, rows from 1.
struct ScanBedArea {
  std::int32_t flags = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

constexpr int kInterframeGapCount = 5;

// The colour of the bare film base between two negative frames, one above the other
// (param::interframeGaps). A record whose `left` equals its `right` is unused.
struct InterframeGap {
  // The sides of the upper frame, in scan pixels.
  std::int32_t left = 0;
  std::int32_t right = 0;
  // Mean linear levels, 0 to 255.
  std::int32_t red = 0;
  std::int32_t green = 0;
  std::int32_t blue = 0;
};

static_assert(sizeof(RegionTypedef) == 32 && offsetof(RegionTypedef, top) == 4 &&
                  offsetof(RegionTypedef, right) == 8 && offsetof(RegionTypedef, bottom) == 12 &&
                  offsetof(RegionTypedef, skew) == 16 && offsetof(RegionTypedef, type) == 24 &&
                  offsetof(RegionTypedef, colourType) == 28,
              "RegionTypedef has the layout that hosts read");
static_assert(sizeof(PolygonTypedef) == (sizeof(void*) == 4 ? 20 : 32) &&
                  offsetof(PolygonTypedef, x) == sizeof(void*) &&
                  offsetof(PolygonTypedef, y) == 2 * sizeof(void*) &&
                  offsetof(PolygonTypedef, type) == 3 * sizeof(void*) &&
                  offsetof(PolygonTypedef, spare) == 3 * sizeof(void*) + 4,
              "PolygonTypedef has the layout that hosts read");
static_assert(sizeof(ScanBedArea) == 20 && offsetof(ScanBedArea, left) == 4 &&
                  offsetof(ScanBedArea, top) == 8 && offsetof(ScanBedArea, right) == 12 &&
                  offsetof(ScanBedArea, bottom) == 16,
              "ScanBedArea has the layout that hosts write");
static_assert(sizeof(InterframeGap) == 20 && offsetof(InterframeGap, right) == 4 &&
                  offsetof(InterframeGap, red) == 8 && offsetof(InterframeGap, green) == 12 &&
                  offsetof(InterframeGap, blue) == 16,
              "InterframeGap has the layout that hosts read");

}  // namespace vesparol
