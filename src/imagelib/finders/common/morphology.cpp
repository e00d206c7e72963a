#include "imagelib/finders/common/morphology.h"

#include <emmintrin.h>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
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

// An opening sees only where the map holds the foreground, so it runs the same shrinks and grows
// on that mask, one bit a pixel and sixty-four pixels a word, and then rewrites just the pixels
// whose bit changed: few, as thin lines and specks are.
constexpr int kWordBits = 64;
constexpr int kChunk = 16;  // Pixels tested at once.

class BitPlane {
 public:
  // Bits past the map's last column are clear, as the pixels outside the map are. The shrinks
  // clear as many columns at the border as the grows then add, so no grow reaches past the map.
  explicit BitPlane(const LabelMap& map)
      : m_wordsPerRow((map.Width() + kWordBits - 1) / kWordBits),
        m_height(map.Height()),
        m_words(static_cast<std::size_t>(m_wordsPerRow) * m_height, 0),
        m_scratch(static_cast<std::size_t>(m_wordsPerRow), 0),
        m_outside(m_scratch.size(), 0) {
    const __m128i foreground = _mm_set1_epi8(static_cast<char>(kLabelForeground));
    for (int y = 0; y < m_height; ++y) {
      const std::uint8_t* const labels = map.Row(y).data();
      std::uint64_t* const bits = Row(y);
      int x = 0;
      for (; x + kChunk <= map.Width(); x += kChunk) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(labels + x));
        const auto set =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, foreground)));
        bits[x / kWordBits] |= std::uint64_t{set} << (x % kWordBits);
      }
      for (; x < map.Width(); ++x) {
        if (labels[x] == kLabelForeground)
          bits[x / kWordBits] |= std::uint64_t{1} << (x % kWordBits);
      }
    }
  }

  std::uint64_t* Row(int y) { return m_words.data() + static_cast<std::size_t>(y) * m_wordsPerRow; }
  const std::uint64_t* Row(int y) const {
    return m_words.data() + static_cast<std::size_t>(y) * m_wordsPerRow;
  }
  int WordsPerRow() const { return m_wordsPerRow; }

  // A pixel and its neighbours to the left and right: the low bit is the leftmost pixel.
  template <bool kShrink>
  void AlongRows() {
    for (int y = 0; y < m_height; ++y) {
      std::uint64_t* const bits = Row(y);
      std::copy_n(bits, m_wordsPerRow, m_scratch.data());
      for (int k = 0; k < m_wordsPerRow; ++k) {
        const std::uint64_t word = m_scratch[k];
        const std::uint64_t left = (word << 1) | (k > 0 ? m_scratch[k - 1] >> (kWordBits - 1) : 0);
        const std::uint64_t right =
            (word >> 1) | (k + 1 < m_wordsPerRow ? m_scratch[k + 1] << (kWordBits - 1) : 0);
        bits[k] = kShrink ? word & left & right : word | left | right;
      }
    }
  }

  // A pixel and its neighbours above and below, the rows above as they were.
  template <bool kShrink>
  void AlongColumns() {
    std::vector<std::uint64_t> above = m_outside;
    for (int y = 0; y < m_height; ++y) {
      std::uint64_t* const bits = Row(y);
      std::copy_n(bits, m_wordsPerRow, m_scratch.data());
      const std::uint64_t* const below = y + 1 < m_height ? Row(y + 1) : m_outside.data();
      for (int k = 0; k < m_wordsPerRow; ++k) {
        bits[k] = kShrink ? bits[k] & above[k] & below[k] : bits[k] | above[k] | below[k];
      }
      above.swap(m_scratch);
    }
  }

 private:
  int m_wordsPerRow;
  int m_height;
  std::vector<std::uint64_t> m_words;
  std::vector<std::uint64_t> m_scratch;  // One row as it was.
  std::vector<std::uint64_t> m_outside;  // A clear row.
};

// A pixel whose bit the opening set was not foreground, and one whose bit it cleared was.
void RewriteChangedPixels(LabelMap& map, const BitPlane& before, const BitPlane& after) {
  for (int y = 0; y < map.Height(); ++y) {
    const std::span<std::uint8_t> labels = map.Row(y);
    for (int k = 0; k < before.WordsPerRow(); ++k) {
      const std::uint64_t kept = after.Row(y)[k];
      for (std::uint64_t changed = before.Row(y)[k] ^ kept; changed != 0; changed &= changed - 1) {
        const int bit = std::countr_zero(changed);
        labels[k * kWordBits + bit] = (kept >> bit) & 1 ? kLabelForeground : kLabelBackground;
      }
    }
  }
}

}  // namespace

void OpenRuns(LabelMap& map, int depth) {
  if (depth <= 0 || map.Bytes().empty()) return;
  const BitPlane before(map);
  BitPlane after = before;
  for (int i = 0; i < depth; ++i) {
    after.AlongRows<true>();
    after.AlongColumns<true>();
  }
  for (int i = 0; i < depth; ++i) {
    after.AlongColumns<false>();
    after.AlongRows<false>();
  }
  RewriteChangedPixels(map, before, after);
}

void GrowRuns(LabelMap& map, Label value) {
  AlongColumns(map, value, GrowPixels);
  AlongRows(map, value, GrowPixels);
}

void ShrinkRuns(LabelMap& map, Label value) {
  AlongRows(map, value, ShrinkPixels);
  AlongColumns(map, value, ShrinkPixels);
}

}  // namespace vesparol::imagelib
