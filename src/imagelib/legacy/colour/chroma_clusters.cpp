// The smoothed histogram is a landscape, and a water level falls over it. Summits that emerge on
// their own become clusters; between seedings, the clusters share out the slopes that have fallen
// dry. At the end they reach on over the raw counts, to take in the thin fringes.

#include "imagelib/legacy/colour/chroma_clusters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "imagelib/legacy/colour/chroma_seeding.h"

namespace vesparol::imagelib {
namespace {

constexpr int kMostClusters = 13;

// Levels are in pixels per bin.
constexpr int kSummitToNoiseRatio = 128;
constexpr double kLeastNoiseLevel = 2.0;
constexpr double kLevelFall = 0.25;
constexpr double kFinishingLevelFall = 0.5;
constexpr double kLowestLevel = 1.0;

// Of two equally near clusters, the first wins.
constexpr std::array kNeighbours{ChromaPlane::kUp, ChromaPlane::kLeft, ChromaPlane::kDown,
                                 ChromaPlane::kRight};

// The count or the smoothed count.
using Height = int ChromaBin::*;

int MaxUnlabelledChromaLevel(const ChromaPlane& plane) {
  int level = 0;
  for (const Chroma position : plane.UsedBins()) {
    const ChromaBin& bin = plane.At(position);
    if (bin.MaySeed()) level = std::max(level, bin.smoothed);
  }
  return level;
}

// The squared diagonal of the plane: a centre at least this far away claims nothing.
constexpr double kFarthestClaim = 130050.0;

// kNone when no cluster borders on the bin.
int NearestAdjoiningCluster(const ChromaPlane& plane, Chroma position) {
  int nearest = kNone;
  double leastDistance = kFarthestClaim;
  for (const Chroma step : kNeighbours) {
    const ChromaBin& neighbour = plane.At(position + step);
    if (!neighbour.HasCluster()) continue;
    const double distance = plane.Centre(neighbour.cluster).SquaredDistanceTo(position);
    if (distance < leastDistance) {
      leastDistance = distance;
      nearest = neighbour.cluster;
    }
  }
  return nearest;
}

// The clusters spread over the bins of at least `level`, which is above 0. A whole ring is decided
// before any of it is given away, so that they advance equally fast in every direction.
void GrowChromaClusters(ChromaPlane& plane, Height height, double level) {
  std::vector<Chroma> ring(plane.UsedBins().begin(), plane.UsedBins().end());
  std::vector<std::pair<Chroma, int>> claims;
  while (!ring.empty()) {
    claims.clear();
    for (const Chroma position : ring) {
      const ChromaBin& bin = plane.At(position);
      if (bin.HasCluster() || bin.*height < level) continue;
      const int cluster = NearestAdjoiningCluster(plane, position);
      if (cluster != kNone) claims.emplace_back(position, cluster);
    }
    ring.clear();
    for (const auto& [position, cluster] : claims) {
      if (plane.At(position).HasCluster()) continue;  // It was in the ring twice.
      plane.At(position).cluster = cluster;
      for (const Chroma step : kNeighbours) ring.push_back(position + step);
    }
  }
}

void FinishChromaClusters(ChromaPlane& plane, double level) {
  for (; level >= kLowestLevel; level *= kFinishingLevelFall) {
    GrowChromaClusters(plane, &ChromaBin::count, level);
  }
  if (level > kLowestLevel * kFinishingLevelFall) {
    GrowChromaClusters(plane, &ChromaBin::count, kLowestLevel);
  }
}

struct Seeding {
  VardenmorStatus status = VS_OK;
  int level = 0;  // Where it stopped.
};

// Tries the free summits, from the highest down to the noise, until one height yields a cluster.
// Each try uses up the summits of its height.
Seeding SeedHighestSummits(ChromaPlane& plane, double noiseLevel) {
  const int known = plane.ClusterCount();
  while (true) {
    const int level = MaxUnlabelledChromaLevel(plane);
    if (level <= noiseLevel) return {VS_OK, level};
    if (SeedChromaClusters(plane, level, noiseLevel) == VS_LIMIT) return {VS_LIMIT, level};
    if (plane.ClusterCount() > kMostClusters) return {VS_OVERFLOW, level};
    if (plane.ClusterCount() > known) return {VS_OK, level};
  }
}

}  // namespace

VardenmorStatus FindChromaClusters(ChromaPlane& plane) {
  int summit = MaxUnlabelledChromaLevel(plane);
  const int noiseCount = summit / kSummitToNoiseRatio;
  const double noiseLevel = std::max<double>(noiseCount, kLeastNoiseLevel);
  double level = summit;
  // Each round either uses up a summit or lowers the level.
  while (level > noiseLevel) {
    if (summit >= level) {
      const Seeding seeding = SeedHighestSummits(plane, noiseLevel);
      if (seeding.status != VS_OK) return seeding.status;
      level = seeding.level;
    }
    level *= kLevelFall;
    GrowChromaClusters(plane, &ChromaBin::smoothed, std::max(level, noiseLevel));
    summit = MaxUnlabelledChromaLevel(plane);
    level = std::max<double>(level, summit);
  }
  FinishChromaClusters(plane, level);
  return VS_OK;
}

double ChromaSpread(const ChromaPlane& plane) {
  double squares = 0;
  std::int64_t pixels = 0;
  for (const Chroma position : plane.UsedBins()) {
    const ChromaBin& bin = plane.At(position);
    if (!bin.HasCluster()) continue;
    squares += bin.count * plane.Centre(bin.cluster).SquaredDistanceTo(position);
    pixels += bin.count;
  }
  return pixels > 0 ? squares / static_cast<double>(pixels) : 0.0;
}

}  // namespace vesparol::imagelib
