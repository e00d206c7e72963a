// Touching bins of the given height form a candidate, which then floods its hill down to half that
// height. Candidates that meet on the way are one hill. A candidate that meets an older cluster is
// only a bump on that cluster's flank, and is rejected. What remains stands clear of everything
// known, so it is a colour of its own.

#include "imagelib/legacy/colour/chroma_seeding.h"

#include <array>
#include <set>
#include <vector>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr int kMostLabels = 98;  // Clusters and candidates together.

// How far down a candidate floods, as a share of its height. Near the noise, dips mean less.
constexpr double kFloodShare = 0.5;
constexpr double kFaintFloodShare = 0.25;

// The neighbours that precede a bin in raster order; the first that is a candidate's prevails.
constexpr std::array kEarlierNeighbours{ChromaPlane::kUp, Chroma{-1, -1}, Chroma{-1, 1},
                                        ChromaPlane::kLeft};
constexpr std::array kFloodNeighbours{ChromaPlane::kUp, ChromaPlane::kDown, ChromaPlane::kLeft,
                                      ChromaPlane::kRight};

// Its centre is the mean of its seeds alone. It has none once it is merged away or rejected.
struct Candidate {
  int seedCount = 0;
  Chroma seedSum{0, 0};
};

// In the plane, candidates are numbered on from the clusters.
class SeedingPass {
 public:
  explicit SeedingPass(ChromaPlane& plane) : m_plane(plane), m_firstLabel(plane.ClusterCount()) {}

  VardenmorStatus LabelSeeds(int level) {
    for (const Chroma position : m_plane.UsedBins()) {
      const ChromaBin& bin = m_plane.At(position);
      if (bin.MaySeed() && bin.smoothed == level) AddSeed(position);
      if (NextLabel() > kMostLabels) return VS_LIMIT;
    }
    return VS_OK;
  }

  // Who absorbs whom depends on the order, which is that of repeated raster sweeps. A bin has to be
  // visited only once after it is taken, and only a rejection frees it again, so the flood ends.
  void Flood(double floorLevel) {
    auto next = m_unvisited.begin();
    while (!m_unvisited.empty()) {
      if (next == m_unvisited.end()) next = m_unvisited.begin();
      SpreadFrom(*next, floorLevel);
      next = m_unvisited.erase(next);
    }
  }

  void PromoteSurvivors() {
    for (int label = m_firstLabel; label < NextLabel(); ++label) {
      const auto [seedCount, seedSum] = CandidateOf(label);
      if (seedCount == 0) continue;
      m_plane.Relabel(label, m_plane.ClusterCount());
      m_plane.AddCluster({Share(seedSum.a, seedCount), Share(seedSum.b, seedCount)});
    }
  }

 private:
  int NextLabel() const { return m_firstLabel + static_cast<int>(m_candidates.size()); }
  bool IsCandidate(int label) const { return label >= m_firstLabel; }
  Candidate& CandidateOf(int label) { return m_candidates[label - m_firstLabel]; }

  void AddSeed(Chroma position) {
    int label = UniteEarlierNeighbours(position);
    if (label == kNone) {
      label = NextLabel();
      m_candidates.emplace_back();
    }
    Take(position, label);
    AddSeeds(label, {1, position});
  }

  // Their common label from now on, or kNone.
  int UniteEarlierNeighbours(Chroma position) {
    int label = kNone;
    for (const Chroma step : kEarlierNeighbours) {
      const int other = m_plane.At(position + step).cluster;
      if (!IsCandidate(other) || other == label) continue;
      if (label == kNone) {
        label = other;
      } else {
        MergeChromaClusters(label, other);
      }
    }
    return label;
  }

  void SpreadFrom(Chroma position, double floorLevel) {
    for (const Chroma step : kFloodNeighbours) {
      const int label = m_plane.At(position).cluster;
      if (label == kRejected) return;
      const ChromaBin& neighbour = m_plane.At(position + step);
      if (neighbour.cluster != label && neighbour.smoothed > floorLevel) {
        JoinChromaNeighbour(label, position + step);
      }
    }
  }

  void JoinChromaNeighbour(int label, Chroma position) {
    const ChromaBin& neighbour = m_plane.At(position);
    if (!neighbour.HasCluster()) {
      Take(position, label);
    } else if (IsCandidate(neighbour.cluster)) {
      MergeChromaClusters(label, neighbour.cluster);
    } else {
      Dissolve(label, kRejected);
    }
  }

  void MergeChromaClusters(int survivor, int absorbed) {
    AddSeeds(survivor, CandidateOf(absorbed));
    Dissolve(absorbed, survivor);
  }

  void Take(Chroma position, int label) {
    m_plane.At(position).cluster = label;
    m_unvisited.insert(position);
  }

  void AddSeeds(int label, Candidate seeds) {
    Candidate& candidate = CandidateOf(label);
    candidate = {candidate.seedCount + seeds.seedCount, candidate.seedSum + seeds.seedSum};
  }

  void Dissolve(int label, int heir) {
    m_plane.Relabel(label, heir);
    CandidateOf(label) = {};
  }

  ChromaPlane& m_plane;
  int m_firstLabel;
  std::vector<Candidate> m_candidates;
  std::set<Chroma> m_unvisited;  // Taken, but their neighbours not yet looked at.
};

}  // namespace

VardenmorStatus SeedChromaClusters(ChromaPlane& plane, int level, double noiseLevel) {
  SeedingPass pass(plane);
  if (pass.LabelSeeds(level) == VS_LIMIT) return VS_LIMIT;
  const bool isFaint = level * kFloodShare < noiseLevel;
  pass.Flood(level * (isFaint ? kFaintFloodShare : kFloodShare));
  pass.PromoteSurvivors();
  return VS_OK;
}

}  // namespace vesparol::imagelib
