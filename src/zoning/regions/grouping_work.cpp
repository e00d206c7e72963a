/*
 * Builds the per-blob state of the grouping and carries it from one seed to the next. Reach states
 * are written elsewhere, but ResetReach can undo only those whose blobs were recorded through
 * AddMarked.
 */
#include "zoning/regions/grouping_work.h"

#include <algorithm>
#include <iterator>

namespace vesparol::zoning {
namespace {

// Position k in both lists is blob k, so blobs out of the grouping are indexed too.
SpanIndex IndexAcrossLines(const BlobFeatureList& features, const GroupAxis& axis) {
  std::vector<double> starts;
  std::vector<double> ends;
  starts.reserve(features.size());
  ends.reserve(features.size());
  for (const BlobGroupFeatures& f : features) {
    starts.push_back(axis.Start(f));
    ends.push_back(axis.End(f));
  }
  return SpanIndex(starts, ends);
}

std::vector<int> ListInGrouping(const BlobFeatureList& features) {
  std::vector<int> listed;
  for (int k = 0; k < static_cast<int>(features.size()); ++k) {
    if (features[k].m_inGrouping) listed.push_back(k);
  }
  return listed;
}

}  // namespace

// The order must match GroupAxis::index, by which the searches pick their index.
BlobSpans::BlobSpans(const BlobFeatureList& features)
    : m_byAxis{IndexAcrossLines(features, kRowAxis), IndexAcrossLines(features, kColumnAxis)} {}

GroupingWork::GroupingWork(const BlobFeatureList& features)
    : spans(features),
      candidates(ListInGrouping(features)),
      reachState(features.size(), kOutOfReach),
      allowed{std::vector<std::uint8_t>(features.size(), 1),
              std::vector<std::uint8_t>(features.size(), 1)},
      setAside(static_cast<int>(features.size())) {}

void GroupingWork::ListCandidates(const BlobFeatureList& features) {
  candidates = ListInGrouping(features);
}

void GroupingWork::ResetReach(int seed) {
  for (const int j : marked) reachState[j] = kOutOfReach;
  if (seedInHand != kNone) reachState[seedInHand] = kOutOfReach;
  marked.clear();
  // Set after the clearing, since the new seed may itself be marked: with 2 and 5 marked and seed
  // 5, the loop would otherwise wipe it.
  reachState[seed] = kSeedInHand;
  seedInHand = seed;
}

void GroupingWork::AddMarked(const std::vector<int>& blobs) {
  std::vector<int> united;
  united.reserve(marked.size() + blobs.size());
  // Both lists must be ascending; a blob in both is kept once, so {1, 4} and {4, 6} give {1, 4,
  // 6}.
  std::ranges::set_union(marked, blobs, std::back_inserter(united));
  marked = std::move(united);
}

}  // namespace vesparol::zoning
