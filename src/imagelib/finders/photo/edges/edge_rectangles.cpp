/*
 * Searches an edge map for photos one skew direction at a time. The outline of the edges on
 * content votes for the directions, but the lines are then counted over the whole edge map.
 * Directions come strongest first, and the order matters: a print-size rectangle found in one
 * raises the bar for line pairs there and in the later ones.
 */
#include "imagelib/finders/photo/edges/edge_rectangles.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "imagelib/finders/photo/core/angle_histogram.h"
#include "imagelib/finders/photo/edges/edge_profile.h"
#include "imagelib/finders/photo/edges/line_grid.h"
#include "imagelib/finders/photo/edges/line_rectangles.h"
#include "imagelib/finders/photo/edges/score_factor.h"
#include "imagelib/finders/photo/edges/skew_candidates.h"

namespace vesparol::imagelib {
namespace {

// The first of the least skewed, if that runs along the image's border; else kNone.
int FindUprightCandidate(std::span<const SkewCandidate> candidates) {
  const auto tilt = [](const SkewCandidate& candidate) { return std::abs(candidate.radians); };
  // The list must hold at least one candidate, since the result is dereferenced; trimming leaves
  // the first one in place.
  const auto best = std::ranges::min_element(candidates, {}, tilt);
  return tilt(*best) <= kSkewToleranceRadians ? static_cast<int>(best - candidates.begin()) : kNone;
}

VardenmorStatus FindEdgeLineRectangles(VardenmorContext& context,
                                       std::span<const SkewCandidate> candidates,
                                       const EdgePixels& edges) {
  const int upright = FindUprightCandidate(candidates);
  bool printSizeSeen = false;  // One print raises the bar for all the weaker directions.
  for (int i = 0; i < std::ssize(candidates); ++i) {
    // The index limits the lines kept each way: ten up to index 5, nine at 6 and 7, seven at 11.
    const LineGrid grid = FindLineGrid(edges, candidates[i].radians, i, context.m_dpi);
    if (!grid.HasRectangles()) continue;
    const bool hasPrintSize = HasPrintSizeRectangle(grid, context.m_resolution);
    printSizeSeen = printSizeSeen || hasPrintSize;

    const VardenmorStatus status = AppendLinePairRectangles(
        context, grid, ComputeRectangleScoreFactor(grid, RectangleKind::kLinePairs, printSizeSeen));
    if (status != VS_OK) return status;
    // The image's border has no skew, so only an upright grid can use it as a side. The bar here
    // ignores print sizes seen in other directions.
    if (i == upright) {
      AppendEdgeBoundedRectangles(
          context, grid,
          ComputeRectangleScoreFactor(grid, RectangleKind::kEdgeBounded, hasPrintSize));
    }
  }
  return VS_OK;
}

}  // namespace

EdgeSearchResult DetectEdgeRectangles(VardenmorContext& context, const LabelMap& content,
                                      const LabelMap& edges) {
  if (edges.IsEmpty()) return {};
  EdgeSkews skews =
      FindEdgeSkewCandidates(OutlineEdgesOnContent(content, edges), context.m_resolution);
  TrimSkewCandidates(skews.candidates);
  return {.status = FindEdgeLineRectangles(context, skews.candidates, ListEdgePixels(edges)),
          .skew = {.radians = skews.candidates.front().radians, .confidence = skews.confidence},
          .skewCandidateCount = static_cast<int>(skews.candidates.size())};
}

}  // namespace vesparol::imagelib
