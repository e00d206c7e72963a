/*
 * Loading counts the pixels by chroma, spreads each count over its 3 x 3 neighbourhood, and turns
 * the sums into means. The list of used bins drives every step, including the next clearing, so a
 * bin that is changed but not listed would carry its values over into the next component.
 */
#include "imagelib/legacy/colour/chroma_plane.h"

#include <algorithm>

namespace vesparol::imagelib {
namespace {

constexpr int kNeighbourhoodBins = 9;

}  // namespace

void ChromaPlane::Load(std::span<const LumaChroma> pixels, std::int64_t binLimit) {
  Clear();
  for (const LumaChroma& pixel : pixels) {
    ChromaBin& bin = At(pixel.Position());
    // The limit is tested before the bin is listed, so a limit of 0, as from a box of 3 pixels,
    // leaves the plane empty.
    if (pixel.IsNearBlack() || bin.count >= binLimit) continue;
    if (bin.count == 0) m_used.push_back(pixel.Position());
    ++bin.count;
  }
  Smooth();
  // Smoothing appends bins out of order, so the sort has to follow it.
  std::ranges::sort(m_used);
}

void ChromaPlane::Relabel(int from, int to) {
  for (const Chroma position : m_used) {
    if (At(position).cluster == from) At(position).cluster = to;
  }
}

void ChromaPlane::Clear() {
  for (const Chroma position : m_used) At(position) = {};
  m_used.clear();
  m_centres.clear();
}

// Leaves the sums in `smoothed`, and lists the empty bins that got one.
void ChromaPlane::SumNeighbourhoods() {
  // Bins appended below have no count to spread, so the loop stops at the old size. It goes by
  // index because push_back may move the list.
  const std::size_t occupied = m_used.size();
  for (std::size_t i = 0; i < occupied; ++i) {
    const Chroma source = m_used[i];
    for (int a = source.a - 1; a <= source.a + 1; ++a) {
      for (int b = source.b - 1; b <= source.b + 1; ++b) {
        ChromaBin& bin = At({a, b});
        if (bin.count == 0 && bin.smoothed == 0) m_used.push_back({a, b});
        bin.smoothed += At(source).count;
      }
    }
  }
}

void ChromaPlane::Smooth() {
  SumNeighbourhoods();
  for (const Chroma position : m_used) {
    ChromaBin& bin = At(position);
    // Adding 4 before dividing by 9 rounds to nearest: a sum of 4 gives 0, a sum of 5 gives 1.
    const int mean = (bin.smoothed + kNeighbourhoodBins / 2) / kNeighbourhoodBins;
    bin.smoothed = IsInner(position) ? mean : bin.count;
  }
  // Bins dropped here are back to their empty state, among them those just beyond the plane's
  // edge.
  std::erase_if(m_used, [this](Chroma position) {
    return At(position).count == 0 && At(position).smoothed == 0;
  });
}

}  // namespace vesparol::imagelib
