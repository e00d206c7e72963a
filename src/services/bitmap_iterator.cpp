// The position stays between the two ends, so every walk arrives at its End.

#include "services/bitmap_iterator.h"

#include <algorithm>
#include <cstdint>

#include "services/point_operations.h"

namespace vesparol {

// An inverted range collapses onto its low end: 7 to 3 becomes 7 to 7, where Begin equals End.
BitmapIterator::BitmapIterator(int low, int high, WalkDirection direction)
    : m_low(low),
      m_high(std::max(low, high)),
      m_forward(direction == WalkDirection::kForward),
      m_position(Begin()) {}

void BitmapIterator::Advance(int steps) {
  // Summed in 64 bits, so that a huge step cannot overflow before the clamp. From 8 in a forward
  // walk over 0 to 10, five steps give 10.
  const std::int64_t from = m_position;
  const std::int64_t to = m_forward ? from + steps : from - steps;
  m_position = static_cast<int>(std::clamp<std::int64_t>(to, m_low, m_high));
}

void BitmapIterator::Reverse() {
  m_forward = !m_forward;
  Reset();
}

Histogram HistogramOfRect(BitmapIterator& outer, BitmapIterator& inner) {
  Histogram histogram;
  for (; outer.NotAt(outer.End()); outer.Next()) {
    for (; inner.NotAt(inner.End()); inner.Next()) histogram.Add(Luma(inner.Pixel()));
    // Only later lines start at Begin; the first is counted from wherever the caller left `inner`.
    inner.Reset();
  }
  return histogram;
}

Histogram HistogramOfRect(const RgbImage& image, PixelRect rect) {
  Histogram histogram;
  histogram.AddRect(image, rect);
  return histogram;
}

}  // namespace vesparol
