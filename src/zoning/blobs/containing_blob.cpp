// The search first counts the candidates whose outline holds the blob's. One is the answer; with
// several, nested level blobs are narrowed to the innermost, then to the lightest or the highest
// level, then to the best-filled box. Without any, the blob may straddle outlines, and the tests
// weaken step by step: an outline reaching into the blob's box, a box holding its box, the most
// shared pixels, and at last the largest candidate.

#include "zoning/blobs/containing_blob.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_sets.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// The page background: a level of its own that holds every other.
constexpr int kLightestLevel = 0;
// The level that a running highest starts from, so that unset levels never win.
constexpr int kLeastRankedLevel = 1;

class ContainerSearch {
 public:
  ContainerSearch(std::span<const BlobRecord> blobs, int candidateCount, int i, Size image,
                  bool forParent)
      : m_blobs(blobs), m_count(candidateCount), m_i(i), m_image(image), m_forParent(forParent) {}

  // Nothing when a pixel overlap cannot be counted.
  std::optional<int> Run() const {
    int holders = 0;
    int last = 0;
    for (int k = 0; k < m_count; ++k) {
      if (m_forParent ? HoldsBoxAndOutline(k) : ContainsOutline(k)) {
        ++holders;
        last = k;
      }
    }
    if (holders == 1) return last;
    if (holders >= 2) {
      const std::optional<int> narrowed = Narrowed();
      return narrowed ? *narrowed : SmallestHolder();
    }
    if (m_forParent && Subject().m_isLevelBlob) return m_i;
    return WeakestAnswer();
  }

 private:
  const BlobRecord& Subject() const { return m_blobs[m_i]; }
  const BlobRecord& Candidate(int k) const { return m_blobs[k]; }

  bool ContainsOutline(int k) const {
    return PolygonContainedIn(Subject().m_outline, Candidate(k).m_outline);
  }
  bool IsOtherLevelBlob(int k) const { return k != m_i && Candidate(k).m_isLevelBlob; }
  bool HoldsBoxAndOutline(int k) const {
    return IsOtherLevelBlob(k) && BoxInsideBox(Subject().m_box, Candidate(k).m_box) &&
           PolygonInsidePolygon(Subject().m_outline, Candidate(k).m_outline);
  }
  bool LiesInside(int inner, int outer) const {
    return BoxInsideBox(Candidate(inner).m_box, Candidate(outer).m_box) &&
           PolygonInsidePolygon(Candidate(inner).m_outline, Candidate(outer).m_outline);
  }
  // The blobs that the weaker tests may answer.
  bool IsWeakCandidate(int k) const { return !m_forParent || Candidate(k).m_isLevelBlob; }

  // Among the level blobs that hold the subject, the innermost, lightest or highest, best filled.
  std::optional<int> Narrowed() const {
    std::vector<bool> marked(m_count);
    for (int k = 0; k < m_count; ++k) marked[k] = HoldsBoxAndOutline(k);
    KeepInnermost(marked);
    const int left = static_cast<int>(std::ranges::count(marked, true));
    if (left < 2) return FirstMarked(marked);
    KeepTopLevel(marked);
    if (std::ranges::count(marked, true) == 1) return FirstMarked(marked);
    const int best = BestFilled(marked);
    if (marked[best]) return best;
    return std::nullopt;
  }

  // A marked blob that holds another marked one is not innermost. Blobs with equal outlines hold
  // each other, and the later one stays.
  void KeepInnermost(std::vector<bool>& marked) const {
    for (int k = 0; k < m_count; ++k) {
      if (!marked[k]) continue;
      for (int m = 0; m < m_count; ++m) {
        if (m != k && marked[m] && LiesInside(m, k)) {
          marked[k] = false;
          break;
        }
      }
    }
  }

  void KeepTopLevel(std::vector<bool>& marked) const {
    bool anyLightest = false;
    int highest = kLeastRankedLevel;
    for (int k = 0; k < m_count; ++k) {
      if (!marked[k]) continue;
      anyLightest = anyLightest || Candidate(k).m_level == kLightestLevel;
      if (Candidate(k).m_level >= highest) highest = Candidate(k).m_level;
    }
    const int kept = anyLightest ? kLightestLevel : highest;
    for (int k = 0; k < m_count; ++k) {
      if (marked[k] && Candidate(k).m_level != kept) marked[k] = false;
    }
  }

  // Blob 0 when no marked blob has a box to rate.
  int BestFilled(const std::vector<bool>& marked) const {
    int best = 0;
    double bestRatio = 0.0;
    for (int k = 0; k < m_count; ++k) {
      const Box& box = Candidate(k).m_box;
      if (!marked[k] || box.Width() <= 0 || box.Height() <= 0) continue;
      const double ratio = static_cast<double>(Candidate(k).m_area) / box.Area();
      if (ratio > bestRatio) {
        bestRatio = ratio;
        best = k;
      }
    }
    return best;
  }

  static std::optional<int> FirstMarked(const std::vector<bool>& marked) {
    const auto first = std::ranges::find(marked, true);
    if (first == marked.end()) return std::nullopt;
    return static_cast<int>(first - marked.begin());
  }

  int SmallestHolder() const {
    std::int64_t smallest = std::int64_t{m_image.width} * m_image.height + 1;
    int answer = 0;
    for (int k = 0; k < m_count; ++k) {
      const bool holds = m_forParent
                             ? IsOtherLevelBlob(k) &&
                                   PolygonInsidePolygon(Subject().m_outline, Candidate(k).m_outline)
                             : ContainsOutline(k);
      if (holds && Candidate(k).m_area < smallest) {
        smallest = Candidate(k).m_area;
        answer = k;
      }
    }
    return answer;
  }

  std::optional<int> WeakestAnswer() const {
    int found = 0;
    int last = 0;
    for (int k = 0; k < m_count; ++k) {
      if (IsWeakCandidate(k) && RectangleOverlapsPolygon(Subject().m_box, Candidate(k).m_outline)) {
        ++found;
        last = k;
      }
    }
    if (found == 1) return last;
    for (int k = 0; k < m_count; ++k) {
      if (IsWeakCandidate(k) && BoxInsideBox(Subject().m_box, Candidate(k).m_box)) {
        ++found;
        last = k;
      }
    }
    if (found == 1) return last;
    return MostSharedPixels();
  }

  // The overlap of two outlines as CountPolygonOverlap counts it, with the subject's outline
  // scan-converted once for all candidates rather than once for each.
  std::optional<int> MostSharedPixels() const {
    std::int64_t most = 0;
    int answer = 0;
    std::optional<RunShape> subjectRuns;
    for (int k = 0; k < m_count; ++k) {
      if (!IsWeakCandidate(k) || !BoxesOverlap(Subject().m_box, Candidate(k).m_box)) continue;
      if (!subjectRuns) subjectRuns = ScanConvertPolygon(Subject().m_outline, m_image.height);
      if (subjectRuns->IsEmpty()) return std::nullopt;
      const RunShape candidateRuns = ScanConvertPolygon(Candidate(k).m_outline, m_image.height);
      if (candidateRuns.IsEmpty()) return std::nullopt;
      const std::int64_t shared = MeasureRunShapeOverlap({*subjectRuns, m_image.Bounds()},
                                                         {candidateRuns, m_image.Bounds()});
      if (shared > most) {
        most = shared;
        answer = k;
      }
    }
    return most >= 1 ? answer : Largest();
  }

  int Largest() const {
    std::int64_t largest = 0;
    int answer = 0;
    for (int k = 0; k < m_count; ++k) {
      if (IsWeakCandidate(k) && Candidate(k).m_area > largest) {
        largest = Candidate(k).m_area;
        answer = k;
      }
    }
    return answer;
  }

  std::span<const BlobRecord> m_blobs;
  int m_count;
  int m_i;
  Size m_image;
  bool m_forParent;
};

int CandidatesIn(std::span<const BlobRecord> blobs, int candidateCount) {
  return std::min(candidateCount, static_cast<int>(blobs.size()));
}

bool InList(std::span<const BlobRecord> blobs, int i) {
  return i >= 0 && i < static_cast<int>(blobs.size());
}

}  // namespace

std::optional<int> FindContainingBlob(std::span<const BlobRecord> blobs, int candidateCount, int i,
                                      Size image) {
  const int count = CandidatesIn(blobs, candidateCount);
  if (count < 1 || !InList(blobs, i)) return kNone;
  return ContainerSearch(blobs, count, i, image, false).Run();
}

ZoningStatus AssignBlobParent(std::span<BlobRecord> blobs, int candidateCount, int i, Size image) {
  if (!InList(blobs, i)) return ZS_OK;
  const int count = CandidatesIn(blobs, candidateCount);
  BlobRecord& blob = blobs[i];
  blob.m_parent = count < 1 ? kNone : 0;
  if (count < 1) return ZS_OK;
  const std::optional<int> parent = ContainerSearch(blobs, count, i, image, true).Run();
  if (!parent) return ZS_FAILED;
  blob.m_parent = *parent;
  return ZS_OK;
}

}  // namespace vesparol::zoning
