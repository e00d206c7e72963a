// Clusters off the dominant colour. Each pixel's distance from the region's most common channel
// differences is summed over the three pairs; when most of the box sits in one peak of those
// distances, the pixels beyond its upper end are the deviating ones. Specks of them are cleared,
// and the rest is coloured when its clusters are large, or cover a good part of the region with
// clusters that are nearly large. The box's corners outside the region count at distance 0, so a
// ragged region finds its peak at 0 more easily than a rectangular one.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "regiontoolkit/channel_agreement.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/histograms.h"
#include "zoning/final/colour/colour_deviation.h"
#include "zoning/final/colour/colour_rules.h"
#include "zoning/final/colour/pixel_deviations.h"

namespace vesparol::zoning {
namespace {

// Differences stored 256 up, in 512 bins; the mode search starts at the middle one.
constexpr int kAreaDifferenceBins = 512;
constexpr int kModeSearchStart = 256;

constexpr int kDeviationsPerBin = 2;
constexpr int kDeviationBins = 96;

constexpr double kClusterSquareInches = 0.0625;
constexpr double kShortRunInches = 0.05;
constexpr double kLeastOffPeakShare = 0.1;  // Of the box.
constexpr double kCoverWeight = 0.8;
constexpr double kLeastCover = 0.1;

// The first of the highest bins; the start bin when every bin is empty.
int ModeFromMiddle(std::span<const int> histogram) {
  int mode = kModeSearchStart;
  int highest = 0;
  for (int bin = 0; bin < std::ssize(histogram); ++bin) {
    if (histogram[bin] > highest) {
      highest = histogram[bin];
      mode = bin;
    }
  }
  return mode;
}

// Whether every run of the shape lies inside the box.
bool RunsInsideBox(const RunShape& runs, const Box& box) {
  if (runs.IsEmpty()) return true;
  if (runs.Rows().start < box.y0 || runs.Rows().end > box.y1) return false;
  for (int y = runs.Rows().start; y < runs.Rows().end; ++y) {
    for (const Range& run : runs.Row(y)) {
      if (run.start < box.x0 || run.end > box.x1) return false;
    }
  }
  return true;
}

bool PlanesFitImage(const ZoningState& state) {
  return std::ranges::all_of(
      state.m_planes, [&](const ByteMap& plane) { return plane.Extent() == state.ImageSize(); });
}

// The region's difference counts over its box. The box lies inside the image, so when the runs
// lie inside the box and the planes fit the image, these are the counts that SumRegionColour
// takes over the image, and the region's own histograms serve.
std::array<int, 3> DominantDifferences(const ZoningState& state, const RegionRecord& region,
                                       const ColourDifferenceHistograms& regionDifferences) {
  ColourDifferenceHistograms counts{};
  if (RunsInsideBox(region.m_runs, region.m_box) && PlanesFitImage(state)) {
    counts = regionDifferences;
  } else {
    DifferenceCounter counter;
    ForEachRun(region.m_runs, region.m_box,
               [&](int y, Range run) { counter.AddRun(state.m_planes, y, run); });
    counter.AddTo(counts);
  }
  // The same counts, one bin further up.
  constexpr int kShift = kAreaDifferenceOffset - kDifferenceOffset;
  std::array<std::vector<int>, 3> histograms;
  for (int k = 0; k < 3; ++k) {
    histograms[k].assign(kAreaDifferenceBins, 0);
    std::ranges::copy(counts[k], histograms[k].begin() + kShift);
  }
  return {ModeFromMiddle(histograms[0]), ModeFromMiddle(histograms[1]),
          ModeFromMiddle(histograms[2])};
}

// For each pixel of the box, row by row, its distance from the dominant differences, 0 outside
// the region; and their histogram, in halves.
struct BoxDeviations {
  std::vector<std::uint8_t> values;
  std::vector<int> histogram;
};

BoxDeviations Deviations(const ZoningState& state, const RegionRecord& region,
                         const ColourDifferenceHistograms& regionDifferences) {
  const Box& box = region.m_box;
  const std::array<int, 3> modes = DominantDifferences(state, region, regionDifferences);
  BoxDeviations deviations{std::vector<std::uint8_t>(static_cast<std::size_t>(box.Area()), 0),
                           std::vector<int>(kDeviationBins, 0)};
  // Two lanes of the histogram, as in DifferenceCounter: most pixels sit at deviation 0. The
  // deviations of a run are stored first and counted after, so that the first loop holds no
  // store that could alias what it reads.
  std::array<std::array<int, kDeviationBins>, 2> lanes{};
  std::int64_t regionPixels = 0;
  // A gray pixel's differences are all 0, whatever its value.
  const int grayDeviation = PixelDeviation(0, 0, 0, modes);
  ForEachRun(region.m_runs, box, [&](int y, Range run) {
    const int x0 = box.x0;
    std::uint8_t* const row =
        deviations.values.data() + static_cast<std::size_t>(y - box.y0) * box.Width();
    regionPixels += run.Length();
    if (ChannelsAgree(state.m_planes, y, run)) {
      std::fill_n(row + (run.start - x0), run.Length(), static_cast<std::uint8_t>(grayDeviation));
      lanes[0][grayDeviation / kDeviationsPerBin] += run.Length();
      return;
    }
    RowDeviations(state.m_planes, y, run, modes, row + (run.start - x0));
    for (int x = run.start; x < run.end; ++x) ++lanes[x & 1][row[x - x0] / kDeviationsPerBin];
  });
  for (int bin = 0; bin < kDeviationBins; ++bin) {
    deviations.histogram[bin] = lanes[0][bin] + lanes[1][bin];
  }
  // The box's pixels outside the region, at deviation 0.
  deviations.histogram[0] += static_cast<int>(box.Area() - regionPixels);
  return deviations;
}

}  // namespace

bool TestColourDeviationArea(const ZoningState& state, int regionIndex,
                             const ColourDifferenceHistograms& differences) {
  if (!IsRegionIndex(state, regionIndex) || !state.IsColour()) return false;
  const RegionRecord& region = state.m_regions[regionIndex];
  const Box& box = region.m_box;
  if (box.IsEmpty() || !BoxInsideBox(box, state.ImageSize().Bounds())) return false;

  const BoxDeviations deviations = Deviations(state, region, differences);
  const MainPeak peak = FindMainHistogramPeak(deviations.histogram, state.m_levelCount);
  // Without a peak every pixel of the box would count as deviating.
  if (peak.hi <= peak.lo || 1 - peak.share < kLeastOffPeakShare) return false;

  // The peak's end is a bin of halved deviations, held against whole ones.
  Window window(box, state.ImageSize());
  std::uint8_t* const labels = window.Bytes().data();
  const std::uint8_t* const values = deviations.values.data();
  const int leastDeviating = peak.hi;
  for (std::size_t i = 0; i < deviations.values.size(); ++i) {
    if (values[i] >= leastDeviating) labels[i] = kLabelForeground;
  }
  const int shortRun = std::max(RoundHalfAway(state.Unit() * kShortRunInches), 1);
  ReplaceShortRowRuns(window, kLabelBackground, shortRun);
  ReplaceShortColumnRuns(window, kLabelBackground, shortRun);
  const std::int64_t count = CountForeground(window);
  if (count == 0) return false;

  const int components = CountRegionsInRect(window, window.Bounds());
  const double perComponent = components > 0 ? static_cast<double>(count) / components : 0;
  const double cover =
      region.m_area >= 1 ? kCoverWeight * count / static_cast<double>(region.m_area) : 0;
  const int clusterArea = std::max(
      RoundHalfAway(state.m_resolution.x * kClusterSquareInches * state.m_resolution.y), 1);
  return RoundHalfAway(perComponent) >= clusterArea ||
         (cover >= kLeastCover && perComponent >= (1 - cover) * clusterArea);
}

}  // namespace vesparol::zoning
