// Points, sizes and boxes. x grows to the right and y downwards; a point names a pixel, or that
// pixel's top-left corner. Every range is half-open.

#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "regiontoolkit/rounding.h"

namespace vesparol {

// An index that names nothing.
inline constexpr int kNone = -1;

// The direction in which a line runs.
enum class Axis { kRows, kColumns };

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

struct RealPoint {
  double x = 0;
  double y = 0;
};

struct Range {
  int start = 0;
  int end = 0;

  int Length() const { return end - start; }
  bool IsEmpty() const { return end <= start; }
  bool operator==(const Range&) const = default;
};

inline constexpr Range kAllRows{0, std::numeric_limits<int>::max()};

// Mind the order: both columns, then both rows.
struct Box {
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;

  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
  std::int64_t Area() const { return std::int64_t{Width()} * Height(); }
  bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
  Point Origin() const { return {x0, y0}; }
  Range Columns() const { return {x0, x1}; }
  Range Rows() const { return {y0, y1}; }
  bool operator==(const Box&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;

  Box Bounds() const { return {0, width, 0, height}; }
  bool IsEmpty() const { return width < 1 || height < 1; }
  bool operator==(const Size&) const = default;
};

// Dots per inch. The analysis states its rules in inches.
struct Resolution {
  int x = 0;
  int y = 0;

  // The length unit: the mean of both axes, rounded up.
  int Mean() const { return static_cast<int>((std::int64_t{x} + y + 1) / 2); }
  int Pixels(double inches) const { return RoundHalfAway(inches * Mean()); }
  double SquareInches(double area) const { return area * x * y; }
};

// They share a pixel.
inline bool BoxesOverlap(const Box& a, const Box& b) {
  return a.x1 > b.x0 && a.x0 < b.x1 && a.y1 > b.y0 && a.y0 < b.y1;
}

// They overlap, or touch along a side or at a corner.
inline bool BoxesMeet(const Box& a, const Box& b) {
  return a.x1 >= b.x0 && a.x0 <= b.x1 && a.y1 >= b.y0 && a.y0 <= b.y1;
}

// Sides may coincide.
inline bool BoxInsideBox(const Box& inner, const Box& outer) {
  return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 &&
         inner.y1 <= outer.y1;
}

inline Box Union(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

// Empty, and possibly inverted, when they do not overlap.
inline Box Intersection(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::min(a.x1, b.x1), std::max(a.y0, b.y0), std::min(a.y1, b.y1)};
}

inline Box Grown(const Box& box, int dx, int dy) {
  return {box.x0 - dx, box.x1 + dx, box.y0 - dy, box.y1 + dy};
}

inline Box Translated(const Box& box, Point by) {
  return {box.x0 + by.x, box.x1 + by.x, box.y0 + by.y, box.y1 + by.y};
}

// The nearest pixel corner of an image, its far sides included.
inline Point ClampToCorners(Point corner, Size image) {
  return {std::clamp(corner.x, 0, image.width), std::clamp(corner.y, 0, image.height)};
}

// a.x * b.y - a.y * b.x
inline std::int64_t CrossProduct2D(Point a, Point b) {
  return std::int64_t{a.x} * b.y - std::int64_t{a.y} * b.x;
}

}  // namespace vesparol
