#include "regiontoolkit/map_rects.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <span>

namespace vesparol {
namespace {

// Calls visit(y, Range) for each row of the box, which may be empty or inverted.
template <typename Visit>
void ForEachRowOf(const Box& box, Visit visit) {
  if (box.IsEmpty()) return;
  for (int y = box.y0; y < box.y1; ++y) visit(y, box.Columns());
}

// Calls visit(x, y) in raster order.
template <typename Visit>
void ForEachPixelOf(const Box& box, Visit visit) {
  ForEachRowOf(box, [&](int y, Range columns) {
    for (int x = columns.start; x < columns.end; ++x) visit(x, y);
  });
}

Box ClipToBoth(const Box& rect, const LabelMap& a, const LabelMap& b) {
  return Intersection(rect, Intersection(a.Bounds(), b.Bounds()));
}

void FillRect(LabelMap& map, const Box& rect, Label value) {
  ForEachRowOf(Intersection(rect, map.Bounds()),
               [&](int y, Range columns) { std::ranges::fill(map.Row(y, columns), value); });
}

// The cells that start inside a non-empty map. The last of them may be cut short.
Box CellsCovering(Size pixels, Size cellSize) {
  return {0, (pixels.width - 1) / cellSize.width + 1, 0, (pixels.height - 1) / cellSize.height + 1};
}

}  // namespace

void ClearMap(LabelMap& map) { std::ranges::fill(map.Bytes(), kLabelBackground); }

void ClearRect(LabelMap& map, const Box& rect) { FillRect(map, rect, kLabelBackground); }

void ClearRectInTwoMaps(LabelMap& leader, LabelMap& follower, const Box& rect) {
  ForEachPixelOf(ClipToBoth(rect, leader, follower), [&](int x, int y) {
    if (leader.At(x, y) != kLabelForeground) return;
    leader.At(x, y) = kLabelBackground;
    follower.At(x, y) = kLabelBackground;
  });
}

void ReplaceValue(LabelMap& map, Label from, Label to) {
  std::ranges::replace(map.Bytes(), from, to);
}

void ReplaceValueInRect(LabelMap& map, const Box& rect, Label from, Label to) {
  ForEachRowOf(Intersection(rect, map.Bounds()),
               [&](int y, Range columns) { std::ranges::replace(map.Row(y, columns), from, to); });
}

std::int64_t CountForeground(const LabelMap& map) {
  return std::ranges::count(map.Bytes(), kLabelForeground);
}

std::int64_t CountForegroundInRect(const LabelMap& map, const Box& rect) {
  std::int64_t count = 0;
  ForEachRowOf(Intersection(rect, map.Bounds()), [&](int y, Range columns) {
    count += std::ranges::count(map.Row(y, columns), kLabelForeground);
  });
  return count;
}

std::int64_t CountCommonForeground(const LabelMap& a, const LabelMap& b, const Box& rect) {
  std::int64_t count = 0;
  ForEachPixelOf(ClipToBoth(rect, a, b), [&](int x, int y) {
    if (a.At(x, y) == kLabelForeground && b.At(x, y) == kLabelForeground) ++count;
  });
  return count;
}

void ExpandCellMap(LabelMap& pixels, const LabelMap& cells, Size cellSize) {
  if (pixels.IsEmpty() || cellSize.IsEmpty()) return;
  const Box visibleCells = Intersection(cells.Bounds(), CellsCovering(pixels.Extent(), cellSize));
  ForEachPixelOf(visibleCells, [&](int column, int row) {
    if (cells.At(column, row) != kLabelForeground) return;
    const Point corner{column * cellSize.width, row * cellSize.height};
    FillRect(pixels, Translated(cellSize.Bounds(), corner), kLabelForeground);
  });
}

Window CropMap(const ByteMap& map, const Box& rect) {
  Window window(rect, map.Extent());
  const Box inside = Intersection(rect, map.Bounds());
  ForEachRowOf(inside, [&](int y, Range columns) {
    std::ranges::copy(map.Row(y, columns), window.Row(y - inside.y0).begin());
  });
  return window;
}

void PasteWindowAsBackground(LabelMap& map, const Window& window, Label value) {
  if (!BoxInsideBox(window.BoxInImage(), map.Bounds())) return;
  ForEachPixelOf(window.BoxInImage(), [&](int x, int y) {
    if (window.AtImage(x, y) == value) map.At(x, y) = kLabelBackground;
  });
}

void MaskWindowByMap(Window& window, const LabelMap& map, Label reference, Label value) {
  if (window.OverhangsRightOrBottom()) return;
  // Row by row through spans: a byte stored through At could alias the maps' own fields, and the
  // ink windows of a page are masked many times.
  const Point origin = window.Origin();
  ForEachRowOf(Intersection(window.BoxInImage(), map.Bounds()), [&](int y, Range columns) {
    const std::span<const Label> reach = map.Row(y, columns);
    const std::span<Label> pixels =
        window.Row(y - origin.y, {columns.start - origin.x, columns.end - origin.x});
    // Sixteen bytes at a time: a byte is kept where it is background or the map holds the
    // reference, and is `value` elsewhere, as in the byte loop after it. The window's bytes are
    // its own, so storing those that are kept changes nothing that is read later.
    const __m128i background = _mm_set1_epi8(static_cast<char>(kLabelBackground));
    const __m128i referenceBytes = _mm_set1_epi8(static_cast<char>(reference));
    const __m128i valueBytes = _mm_set1_epi8(static_cast<char>(value));
    std::size_t i = 0;
    if (static_cast<const LabelMap*>(&window) != &map) {
      for (; i + 16 <= pixels.size(); i += 16) {
        const __m128i own = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels.data() + i));
        const __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(reach.data() + i));
        const __m128i keep =
            _mm_or_si128(_mm_cmpeq_epi8(own, background), _mm_cmpeq_epi8(seen, referenceBytes));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(pixels.data() + i),
            _mm_or_si128(_mm_and_si128(keep, own), _mm_andnot_si128(keep, valueBytes)));
      }
    }
    for (; i < pixels.size(); ++i) {
      if (pixels[i] != kLabelBackground && reach[i] != reference) pixels[i] = value;
    }
  });
}

}  // namespace vesparol
