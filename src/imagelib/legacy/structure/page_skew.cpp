// Every pair of words votes for the direction from one centroid to the other. Most pairs point
// anywhere, but those on one line, or under one another at a margin, all agree. Directions are
// folded into 45 degrees either way, so both kinds vote for the same skew and it does not matter
// which way up the text is.

#include "imagelib/legacy/structure/page_skew.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/core/ink_map.h"
#include "imagelib/legacy/structure/direction_bins.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/skew_frame.h"
#include "regiontoolkit/statistics.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

constexpr double kLetterGapsPerInch = 35.0;
constexpr int kMinWords = 20;
constexpr int kMaxWords = 500;
constexpr int kSmoothingHalfWidthBins = 2;
constexpr int kPeakMaxSpanBins = 2 * kSmoothingHalfWidthBins;

constexpr double kMinSkewRadians = 0.010472975511966666;  // About 0.6 degree.

void EraseNonTextComponents(LabelMap& map, std::span<const VardenmorComponent> components) {
  for (const VardenmorComponent& component : components) {
    if (component.m_nonText) EraseRunShape(map, component.m_runs);
  }
}

std::vector<RealPoint> WordCentroids(LabelMap ink, int dpi) {
  const int letterGap = RoundHalfAway(dpi / kLetterGapsPerInch);
  if (letterGap > 0) CloseShortGaps(ink, letterGap, letterGap);

  std::vector<RealPoint> centroids;
  for (const ShapeRecord& word : TraceRegions(std::move(ink), kMaxWords)) {
    centroids.push_back(RunShapeCentroid(word.m_runs));
  }
  return centroids;
}

std::vector<int> VoteOnDirections(std::span<const RealPoint> words) {
  const DirectionBins bins;
  std::vector<int> votes(kDirectionBinCount);
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::size_t j = i + 1; j < words.size(); ++j) ++votes[bins.Of(words[i], words[j])];
  }
  return votes;
}

// Smoothing turns a sharp peak into a plateau; equal maxima further apart are rivals, and give 0.
double WinningDirection(std::span<const int> votes) {
  const int most = std::ranges::max(votes);
  int first = 0;
  int last = kDirectionBinCount - 1;
  while (votes[first] != most) ++first;
  while (votes[last] != most) --last;
  if (last - first > kPeakMaxSpanBins) return 0;
  return ((first + last) / 2.0 - kLevelDirectionBin) * kDirectionBinRadians;
}

double EstimateSkewFromMap(const LabelMap& ink, int dpi) {
  const std::vector<RealPoint> words = WordCentroids(ink, dpi);
  if (std::ssize(words) < kMinWords) return 0;
  const double skew =
      WinningDirection(MovingAverageRounded(VoteOnDirections(words), kSmoothingHalfWidthBins));
  return std::abs(skew) < kMinSkewRadians ? 0 : skew;
}

// Earlier rectangles stand in the way of later ones.
VardenmorStatus RectangularizeComponents(VardenmorContext& context) {
  std::vector<VardenmorComponent>& components = context.m_components;
  const SkewFrame frame(context.m_Skew);
  const Size image = context.ImageSize();
  BoxIndex index(BoxesOf(components));

  for (int i = 0; i < std::ssize(components); ++i) {
    if (!components[i].m_nonText) continue;
    std::optional<ShapeRecord> rectangle =
        ShapeFromOutline(frame.Rectangle(frame.Bounds(components[i].m_outline), image), image);
    if (!rectangle) return VS_FAILED;

    const auto collides = [&](int other) {
      return other != i && CountSharedPixels(*rectangle, components[other]) > 0;
    };
    if (std::ranges::any_of(index.Meeting(rectangle->m_box), collides)) continue;
    components[i].ReplaceShape(std::move(*rectangle));
    index.Replace(i, components[i].m_box);
  }
  return VS_OK;
}

}  // namespace

VardenmorStatus EstimateSkew(VardenmorContext& context) {
  context.m_workMap = context.m_labelMap;
  EraseNonTextComponents(context.m_workMap, context.m_components);
  context.m_Skew = EstimateSkewFromMap(context.m_workMap, context.m_dpi);
  return RectangularizeComponents(context);
}

}  // namespace vesparol::imagelib
