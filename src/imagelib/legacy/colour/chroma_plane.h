// The histogram of a component's chroma, and the clusters found in it so far.
//
// A page may have thousands of specks, each of which touches a handful of the 65,536 bins. So one
// plane serves them all, and it lists the bins in use: nothing ever walks over the others.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "imagelib/legacy/colour/luma_chroma.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// In place of a cluster: the bin can no longer start one, but may still join one.
inline constexpr int kRejected = -2;

struct ChromaBin {
  int count = 0;
  int smoothed = 0;     // The rounded mean count of 3 x 3 bins; on the plane's rim, the count.
  int cluster = kNone;  // An index, kNone or kRejected.

  bool HasCluster() const { return cluster >= 0; }
  bool MaySeed() const { return cluster == kNone && count > 0; }
};

struct ChromaCentre {
  double a = 0;
  double b = 0;

  double SquaredDistanceTo(Chroma position) const {
    return (position.a - a) * (position.a - a) + (position.b - b) * (position.b - b);
  }
};

class ChromaPlane {
 public:
  static constexpr Chroma kUp{-1, 0};
  static constexpr Chroma kDown{1, 0};
  static constexpr Chroma kLeft{0, -1};
  static constexpr Chroma kRight{0, 1};

  // Starts afresh with the pixels that are not near black, at most `binLimit` of them to a bin.
  void Load(std::span<const LumaChroma> pixels, std::int64_t binLimit);

  // In raster order, the bins with a count or a smoothed count. Only they may be changed.
  std::span<const Chroma> UsedBins() const { return m_used; }

  // One step beyond the plane there are empty bins, so any bin's neighbours can be read.
  ChromaBin& At(Chroma position) { return m_bins[Offset(position)]; }
  const ChromaBin& At(Chroma position) const { return m_bins[Offset(position)]; }

  int ClusterCount() const { return static_cast<int>(m_centres.size()); }
  ChromaCentre Centre(int cluster) const { return m_centres[cluster]; }
  void AddCluster(ChromaCentre centre) { m_centres.push_back(centre); }

  // Hands all bins of one cluster to another, or to kRejected.
  void Relabel(int from, int to);

 private:
  static constexpr int kSide = 256;
  static constexpr std::size_t kStride = kSide + 2;

  static std::size_t Offset(Chroma position) {
    return (position.a + 1) * kStride + (position.b + 1);
  }
  static bool IsInner(Chroma position) {
    return position.a > 0 && position.a < kSide - 1 && position.b > 0 && position.b < kSide - 1;
  }

  void Clear();
  void SumNeighbourhoods();
  void Smooth();

  std::vector<ChromaBin> m_bins = std::vector<ChromaBin>(kStride * kStride);
  std::vector<Chroma> m_used;
  std::vector<ChromaCentre> m_centres;
};

}  // namespace vesparol::imagelib
