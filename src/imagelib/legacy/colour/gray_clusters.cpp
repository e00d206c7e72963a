// A level falls over the smoothed histogram. A peak that emerges starts a cluster if a valley parts
// it from the clusters on either side, and the distance between its two valleys is its width. The
// clusters then creep down their slopes, but no farther than a few widths, so each stays one
// unbroken stretch of gray levels.

#include "imagelib/legacy/colour/gray_clusters.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "imagelib/core/status.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

constexpr int kLastBin = kLevelCount - 1;
constexpr int kSmoothingRadius = 6;  // Bins.
constexpr int kMostClusters = 98;

// Levels are in pixels per bin.
constexpr int kSummitToNoiseRatio = 256;
constexpr double kLeastNoiseLevel = 4.0;
constexpr double kLevelFall = 0.25;
constexpr double kFinishingLevelFall = 0.5;
constexpr double kLowestLevel = 1.0;

// How low a valley must be, as a share of the peak: next to a cluster, and far from any.
constexpr double kNearValleyShare = 0.25;
constexpr double kFarValleyShare = 0.5;

constexpr double kReachInWidths = 2.5;
constexpr int kLoneClusterWidening = 3;

// The step from a bin to its neighbour on that side.
enum Side { kLeft = -1, kRight = 1 };

struct Cluster {
  double centre = 0;
  int width = 0;
  int peak = 0;  // The smoothed count of its seed.

  double DistanceTo(int bin) const { return std::abs(bin - centre); }
  bool Reaches(int bin) const { return DistanceTo(bin) < kReachInWidths * width; }

  // For a would-be peak at `bin`: it eases off between one and two widths from the centre.
  double ValleyShare(int bin) const {
    const double distance = DistanceTo(bin);
    if (width > distance) return kNearValleyShare;
    if (2 * width <= distance) return kFarValleyShare;
    return (distance - width) * (kFarValleyShare - kNearValleyShare) / width + kNearValleyShare;
  }
};

bool IsBin(int bin) { return bin >= 0 && bin <= kLastBin; }

// From the first bin with a count to the last.
Range OccupiedBins(const LevelCounts& counts) {
  Range bins{0, kLevelCount};
  while (!bins.IsEmpty() && counts[bins.start] == 0) ++bins.start;
  while (!bins.IsEmpty() && counts[bins.end - 1] == 0) --bins.end;
  return bins;
}

class GrayAxis {
 public:
  explicit GrayAxis(const LevelCounts& counts)
      : m_counts(counts),
        m_smoothed(MovingAverageRounded(counts, kSmoothingRadius)),
        m_occupied(OccupiedBins(counts)) {
    m_labels.fill(kNone);
  }

  // The highest smoothed count at which a cluster could start; 0 when none could.
  int MaxSeparableGrayLevel() const {
    int level = 0;
    for (int bin = m_occupied.start; bin < m_occupied.end; ++bin) {
      if (m_smoothed[bin] > level && SeedWidth(bin)) level = m_smoothed[bin];
    }
    return level;
  }

  VardenmorStatus SeedGrayClusters(double level) {
    for (int bin = m_occupied.start; bin < m_occupied.end; ++bin) {
      if (m_smoothed[bin] < level) continue;
      if (const std::optional<int> width = SeedWidth(bin)) StartCluster(bin, *width);
    }
    return std::ssize(m_clusters) > kMostClusters ? VS_LIMIT : VS_OK;
  }

  // Beyond the occupied bins there is no pixel to label and no rival to meet, so growth stops
  // there.
  void GrowGrayClusters(double level) {
    for (bool grew = true; grew;) {
      grew = false;
      for (int bin = m_occupied.start; bin < m_occupied.end; ++bin) {
        if (m_labels[bin] != kNone || m_smoothed[bin] < level) continue;
        m_labels[bin] = ChooseNeighbour(bin);
        grew |= m_labels[bin] != kNone;
      }
    }
  }

  void FinishGrayClusters(double level) {
    if (m_clusters.size() == 1) m_clusters.front().width *= kLoneClusterWidening;
    for (; level >= kLowestLevel; level *= kFinishingLevelFall) GrowGrayClusters(level);
    GrowGrayClusters(0.0);
  }

  GrayClusters Result() const {
    GrayClusters result{{}, m_labels};
    for (const Cluster& cluster : m_clusters) result.centres.push_back(cluster.centre);
    return result;
  }

 private:
  // The first cluster on that side of a bin, or null.
  const Cluster* NextCluster(int bin, Side side) const {
    for (bin += side; IsBin(bin); bin += side) {
      if (m_labels[bin] != kNone) return &m_clusters[m_labels[bin]];
    }
    return nullptr;
  }

  // The first bin that is low enough, or the histogram's end. Nothing when a cluster comes first.
  std::optional<int> FindValley(int peak, Side side) const {
    const Cluster* next = NextCluster(peak, side);
    const double valleyLevel =
        (next ? next->ValleyShare(peak) : kFarValleyShare) * m_smoothed[peak];
    for (int bin = peak; IsBin(bin); bin += side) {
      if (m_labels[bin] != kNone) return std::nullopt;
      if (m_smoothed[bin] <= valleyLevel) return bin;
    }
    return side == kLeft ? 0 : kLastBin;
  }

  // Of the cluster that the bin would start; nothing when it cannot start one.
  std::optional<int> SeedWidth(int bin) const {
    if (m_counts[bin] == 0 || m_labels[bin] != kNone) return std::nullopt;
    const std::optional<int> left = FindValley(bin, kLeft);
    const std::optional<int> right = FindValley(bin, kRight);
    if (!left || !right) return std::nullopt;
    const bool isHalfAPeak = bin == 0 || bin == kLastBin;
    return (*right - *left) * (isHalfAPeak ? 2 : 1);
  }

  // It takes the following bins that are no lower, all of which lie before its right valley.
  void StartCluster(int first, int width) {
    int last = first;
    while (last < kLastBin && m_smoothed[last + 1] >= m_smoothed[first]) ++last;
    for (int bin = first; bin <= last; ++bin) m_labels[bin] = static_cast<int>(m_clusters.size());
    m_clusters.push_back(
        {.centre = (first + last) / 2.0, .width = width, .peak = m_smoothed[first]});
  }

  // The neighbour's label, or kNone. A cluster never climbs above its own peak.
  int Claimant(int bin, Side side) const {
    const int label = IsBin(bin + side) ? m_labels[bin + side] : kNone;
    return label != kNone && m_smoothed[bin] <= m_clusters[label].peak ? label : kNone;
  }

  // A claim holds within the cluster's reach, and only as far as halfway to the next one's centre.
  // The left one wins a tie.
  int ChooseNeighbour(int bin) const {
    for (const Side side : {kLeft, kRight}) {
      const int label = Claimant(bin, side);
      if (label == kNone || !m_clusters[label].Reaches(bin)) continue;
      const Cluster* rival = NextCluster(bin, side == kLeft ? kRight : kLeft);
      if (!rival || rival->DistanceTo(bin) >= m_clusters[label].DistanceTo(bin)) return label;
    }
    return kNone;
  }

  const LevelCounts& m_counts;
  std::vector<int> m_smoothed;
  Range m_occupied;
  std::array<int, kLevelCount> m_labels;
  std::vector<Cluster> m_clusters;
};

}  // namespace

std::optional<GrayClusters> FindGrayClusters(const LevelCounts& histogram) {
  GrayAxis axis(histogram);
  const int summit = axis.MaxSeparableGrayLevel();
  const int noiseCount = summit / kSummitToNoiseRatio;
  const double noiseLevel = std::max<double>(noiseCount, kLeastNoiseLevel);
  double level = summit;
  // The level falls, unless it is raised to a peak at which the next round starts a cluster.
  while (level > noiseLevel) {
    if (axis.SeedGrayClusters(level) == VS_LIMIT) return std::nullopt;
    level *= kLevelFall;
    axis.GrowGrayClusters(std::max(level, noiseLevel));
    level = std::max<double>(level, axis.MaxSeparableGrayLevel());
  }
  axis.FinishGrayClusters(level);
  return axis.Result();
}

}  // namespace vesparol::imagelib
