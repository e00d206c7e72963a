// Rows and columns of a map behind one interface, so that a filter is written once for both.

#pragma once

#include <cstddef>
#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol {

// A view of evenly spaced pixels; position 0 is the first.
class MapLine {
 public:
  MapLine(std::uint8_t* first, int length, std::ptrdiff_t stride)
      : m_first(first), m_length(length), m_stride(stride) {}

  int Length() const { return m_length; }
  std::uint8_t& operator[](int position) const { return m_first[position * m_stride]; }

  // The same pixels from the far end. The line must not be empty.
  MapLine Reversed() const { return {&(*this)[m_length - 1], m_length, -m_stride}; }

  // The first position at or after `from` that holds (does not hold) the value, else Length().
  int Find(Label value, int from = 0) const {
    while (from < m_length && (*this)[from] != value) ++from;
    return from;
  }
  int Skip(Label value, int from = 0) const {
    while (from < m_length && (*this)[from] == value) ++from;
    return from;
  }

  void Fill(Range range, Label value) const {
    for (int i = range.start; i < range.end; ++i) (*this)[i] = value;
  }

 private:
  std::uint8_t* m_first;
  int m_length;
  std::ptrdiff_t m_stride;
};

// Calls visit(MapLine) for each row, top down, or each column, left to right, of the part of
// `rect` that lies inside the map.
template <typename Visit>
void ForEachLine(LabelMap& map, Axis axis, const Box& rect, Visit visit) {
  const Box box = Intersection(rect, map.Bounds());
  if (box.IsEmpty()) return;
  if (axis == Axis::kRows) {
    for (int y = box.y0; y < box.y1; ++y) visit(MapLine(&map.At(box.x0, y), box.Width(), 1));
  } else {
    for (int x = box.x0; x < box.x1; ++x) {
      visit(MapLine(&map.At(x, box.y0), box.Height(), map.Width()));
    }
  }
}

// Calls visit(Range) for each maximal run of the value, in order. It may rewrite the line up to
// the end of its run.
template <typename Visit>
void ForEachRunOf(MapLine line, Label value, Visit visit) {
  for (int start = line.Find(value); start < line.Length();) {
    const int end = line.Skip(value, start);
    visit(Range{start, end});
    start = line.Find(value, end);
  }
}

}  // namespace vesparol
