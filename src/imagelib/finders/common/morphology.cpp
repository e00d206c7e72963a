#include "imagelib/finders/common/morphology.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vesparol::imagelib {
namespace {

// A run of the value gains a pixel at each end exactly where a pixel has the value for a
// neighbour along the line, and loses its end pixels exactly where a pixel of the value has a
// neighbour without it; outside the map lies a byte that is not the value. So each pass is a
// stencil over a pixel and its two neighbours. It reads the neighbours as they were before the
// pass, from copies, so that its loop holds no branch and no dependence from one pixel to the
// next, and the compiler runs it sixteen bytes at a time.

Label NotValue(Label value) { return static_cast<Label>(value ^ 1); }

void GrowPixels(const std::uint8_t* __restrict before, const std::uint8_t* __restrict after,
                std::uint8_t* __restrict pixels, int count, Label value) {
  for (int i = 0; i < count; ++i) {
    const bool grows = (before[i] == value) | (after[i] == value);
    pixels[i] = grows ? value : pixels[i];
  }
}

void ShrinkPixels(const std::uint8_t* __restrict before, const std::uint8_t* __restrict after,
                  std::uint8_t* __restrict pixels, int count, Label value) {
  for (int i = 0; i < count; ++i) {
    const bool end = (pixels[i] == value) & ((before[i] != value) | (after[i] != value));
    pixels[i] = end ? kLabelBackground : pixels[i];
  }
}

using Stencil = void (*)(const std::uint8_t* __restrict, const std::uint8_t* __restrict,
                         std::uint8_t* __restrict, int, Label);

// Every column at once, a row at a time: the rows above and below as they were.
void AlongColumns(LabelMap& map, Label value, Stencil stencil) {
  const int width = map.Width();
  const int height = map.Height();
  const std::vector<std::uint8_t> outside(static_cast<std::size_t>(width), NotValue(value));
  std::vector<std::uint8_t> above = outside;
  std::vector<std::uint8_t> saved(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* const row = map.Row(y).data();
    std::copy_n(row, width, saved.data());
    const std::uint8_t* const below = y + 1 < height ? row + width : outside.data();
    stencil(above.data(), below, row, width, value);
    above.swap(saved);
  }
}

// Each row from a copy with a pixel of border at either end: the left neighbours start one
// before the copy of the row, the right ones one after.
void AlongRows(LabelMap& map, Label value, Stencil stencil) {
  const int width = map.Width();
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(width) + 2, NotValue(value));
  for (int y = 0; y < map.Height(); ++y) {
    std::uint8_t* const row = map.Row(y).data();
    std::copy_n(row, width, padded.data() + 1);
    stencil(padded.data(), padded.data() + 2, row, width, value);
  }
}

}  // namespace

void GrowRuns(LabelMap& map, Label value) {
  AlongColumns(map, value, GrowPixels);
  AlongRows(map, value, GrowPixels);
}

void ShrinkRuns(LabelMap& map, Label value) {
  AlongRows(map, value, ShrinkPixels);
  AlongColumns(map, value, ShrinkPixels);
}

}  // namespace vesparol::imagelib
