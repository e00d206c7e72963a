// The list is cut to a few dozen, cleared of duplicates, and tilted in favour of whole photos over
// their parts. What then still overlaps or touches is joined or decided by confidence.

#include "imagelib/finders/photo/selection/refinement.h"

#include <algorithm>
#include <vector>

#include "imagelib/finders/photo/core/photo_regions.h"
#include "imagelib/finders/photo/selection/conflicts.h"
#include "imagelib/finders/photo/selection/duplicates.h"
#include "imagelib/finders/photo/selection/nesting.h"
#include "imagelib/finders/photo/selection/thinning.h"

namespace vesparol::imagelib {
namespace {

constexpr int kKeptCandidates = 50;
constexpr int kManySkews = 5;
constexpr int kMaxReductionPerSkew = 5;

// With few directions searched, each photo has few copies, and less of a long list is needed.
int KeepLimit(int candidateCount, int skewCandidateCount) {
  const int missingSkews = std::max(kManySkews - skewCandidateCount, 0);
  const int reductionPerSkew = std::min(candidateCount / kKeptCandidates, kMaxReductionPerSkew);
  return kKeptCandidates - missingSkews * reductionPerSkew;
}

void SortRegionsByConfidence(std::vector<VardenmorRegion>& regions) {
  std::ranges::stable_sort(regions, std::ranges::greater{}, &VardenmorRegion::m_confidence);
}

}  // namespace

VardenmorStatus RefinePhotoRegions(VardenmorContext& context, int skewCandidateCount) {
  const int candidateCount = static_cast<int>(context.m_regions.size());
  ThinPhotoCandidates(context, KeepLimit(candidateCount, skewCandidateCount));
  RemoveDuplicatePhotoCandidates(context.m_regions);
  if (MergeNestedGroups(context) != VS_OK) return VS_FAILED;
  LiftContainerConfidence(context);
  if (ResolvePhotoRegionGroups(context) != VS_OK) return VS_FAILED;
  SortRegionsByConfidence(context.m_regions);
  DescribeRegions(context);
  return VS_OK;
}

}  // namespace vesparol::imagelib
