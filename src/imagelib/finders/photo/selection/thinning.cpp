// Very many candidates usually mean one item that is full of straight lines, such as a page with a
// table. Unless a print's size gives a better clue, the item as a whole is made the favourite
// before the weaker candidates are cut.

#include "imagelib/finders/photo/selection/thinning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "imagelib/finders/photo/core/angle_histogram.h"
#include "imagelib/finders/photo/core/photo_regions.h"
#include "imagelib/finders/photo/core/print_sizes.h"
#include "imagelib/finders/photo/selection/candidates.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_sets.h"

namespace vesparol::imagelib {
namespace {

constexpr double kFavouriteGain = 2.0;  // Over the highest confidence.

// A candidate is strong when its confidence is at least the highest divided by this.
constexpr double kBoostStrengthDivisor = 3.0;
constexpr double kFitStrengthDivisor = 5.0;

constexpr double kMinCoveredShareSquared = 0.95;  // Of the most confident, by the largest.

constexpr double kMaxFitBedShare = 0.5;     // Of the image, by the box of all candidates.
constexpr double kMinFitStrongShare = 0.5;  // Of that box, by the box of the strong ones.
constexpr int kBedSideReachPixels = 2;

constexpr double kMinConfidencePerCandidate = 0.05;  // For the best of the list.

// The later passes take up to cubic time.
constexpr int kMostCandidates = 500;

struct ConfidenceRange {
  double lowest = 0;
  double highest = 0;

  bool IsFlat() const { return lowest >= highest; }
};

ConfidenceRange RangeOfConfidences(std::span<const VardenmorRegion> candidates) {
  const auto [lowest, highest] =
      std::ranges::minmax_element(candidates, {}, &VardenmorRegion::m_confidence);
  return {lowest->m_confidence, highest->m_confidence};
}

CandidateGroup GroupOfAll(std::span<VardenmorRegion> candidates) {
  CandidateGroup group;
  for (VardenmorRegion& candidate : candidates) group.push_back(&candidate);
  return group;
}

CandidateGroup AtLeastAsConfident(std::span<VardenmorRegion> candidates, double confidence) {
  CandidateGroup group = GroupOfAll(candidates);
  std::erase_if(group, [=](const VardenmorRegion* one) { return one->m_confidence < confidence; });
  return group;
}

Box UnionBox(const CandidateGroup& group) {
  Box box = group.front()->m_box;
  for (const VardenmorRegion* member : group) box = Union(box, member->m_box);
  return box;
}

bool HasPrintAfterFirst(const CandidateGroup& group, Resolution dpi) {
  return std::any_of(group.begin() + 1, group.end(), [=](const VardenmorRegion* member) {
    return MatchPrintSizeOrAspect(ToInches({member->m_box.Width(), member->m_box.Height()}, dpi));
  });
}

// ---- The largest candidate, when it is strong and holds the most confident one.

void BoostLargestCandidate(std::span<VardenmorRegion> candidates, Resolution dpi) {
  const ConfidenceRange range = RangeOfConfidences(candidates);
  if (range.IsFlat()) return;
  const double strength = range.highest / kBoostStrengthDivisor;
  if (HasPrintAfterFirst(AtLeastAsConfident(candidates, strength), dpi)) return;

  VardenmorRegion& largest = *std::ranges::max_element(candidates, {}, &VardenmorRegion::m_area);
  if (largest.m_confidence < strength) return;
  const VardenmorRegion& best =
      *std::ranges::max_element(candidates, {}, &VardenmorRegion::m_confidence);
  const std::int64_t shared = CountSharedPixels(best, largest);
  if (shared > 0 && shared >= PartOfArea(best, std::sqrt(kMinCoveredShareSquared))) {
    largest.m_confidence = kFavouriteGain * range.highest;
  }
}

// ---- The box of all strong candidates, when they are a small upright item at the side of the bed.

bool IsSmallItemAtBedSide(const Box& strong, const Box& all, Size image) {
  return Share(all.Area(), image.Bounds().Area()) < kMaxFitBedShare &&
         Share(strong.Area(), all.Area()) > kMinFitStrongShare &&
         (strong.x0 <= kBedSideReachPixels || strong.x1 >= image.width - kBedSideReachPixels);
}

bool IsUpright(double skewRadians) { return std::abs(skewRadians) < kSkewToleranceRadians; }

double WeightedMeanSkew(const CandidateGroup& group) {
  double sum = 0;
  for (const VardenmorRegion* member : group) sum += member->m_confidence * member->m_Skew;
  const double weight = SummedConfidence(group);
  return weight >= kLeastConfidence ? sum / weight : sum;
}

void FitStrongRectangle(std::span<VardenmorRegion> candidates, Size image, Resolution dpi) {
  const ConfidenceRange range = RangeOfConfidences(candidates);
  if (range.IsFlat()) return;
  const CandidateGroup strong = AtLeastAsConfident(candidates, range.highest / kFitStrengthDivisor);
  const Box box = UnionBox(strong);
  if (!IsSmallItemAtBedSide(box, UnionBox(GroupOfAll(candidates)), image) ||
      HasPrintAfterFirst(strong, dpi) || !IsUpright(WeightedMeanSkew(strong))) {
    return;
  }
  const auto lastUpright = std::find_if(
      strong.rbegin(), strong.rend(), [](const auto* member) { return IsUpright(member->m_Skew); });
  if (lastUpright == strong.rend()) return;
  SetRectangleRegion(**lastUpright, box, kFavouriteGain * range.highest, image);
}

// ---- The cut.

// The centre of the histogram bin in which the `keep`th best confidence falls.
double ConfidenceCut(std::span<const VardenmorRegion> candidates, double lowest, double binWidth,
                     int keep) {
  const int lastBin = static_cast<int>(candidates.size());
  std::vector<int> counts(lastBin + 1);
  for (const VardenmorRegion& candidate : candidates) {
    ++counts[std::clamp(RoundHalfAway((candidate.m_confidence - lowest) / binWidth), 0, lastBin)];
  }
  int bin = lastBin;
  for (int reached = counts[bin]; reached < keep && bin > 0; reached += counts[bin]) --bin;
  return lowest + bin * binWidth;
}

void CutByConfidence(std::vector<VardenmorRegion>& candidates, int keep) {
  const ConfidenceRange range = RangeOfConfidences(candidates);
  const double count = static_cast<double>(candidates.size());
  const double binWidth = (range.highest - range.lowest) / count;
  if (binWidth <= kLeastConfidence) return;
  if (range.highest / count < kMinConfidencePerCandidate) {
    candidates.clear();
    return;
  }
  const double cut = ConfidenceCut(candidates, range.lowest, binWidth, keep);
  std::erase_if(candidates, [=](const VardenmorRegion& one) { return one.m_confidence < cut; });
}

// The cut cannot part equal confidences, which a regular pattern gives in any number. Of those, the
// earlier stay.
void LimitCount(std::vector<VardenmorRegion>& candidates) {
  if (std::ssize(candidates) <= kMostCandidates) return;
  CandidateGroup best = GroupOfAll(candidates);
  std::ranges::stable_sort(best, std::ranges::greater{}, &VardenmorRegion::m_confidence);
  best.resize(kMostCandidates);
  std::ranges::sort(best);

  std::vector<VardenmorRegion> kept;
  for (VardenmorRegion* candidate : best) kept.push_back(std::move(*candidate));
  candidates = std::move(kept);
}

}  // namespace

void ThinPhotoCandidates(VardenmorContext& context, int keep) {
  std::vector<VardenmorRegion>& candidates = context.m_regions;
  if (std::ssize(candidates) <= keep) return;
  BoostLargestCandidate(candidates, context.m_resolution);
  FitStrongRectangle(candidates, context.ImageSize(), context.m_resolution);
  CutByConfidence(candidates, keep);
  LimitCount(candidates);
}

}  // namespace vesparol::imagelib
