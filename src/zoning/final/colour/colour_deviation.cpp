// Two of the searches for hidden colour. Pixels off the region's own gray level are where a
// coloured mark on gray paper lies, so their channel differences alone are judged by the usual
// rules. Pixels whose differences leave the window the channel pairs share are coloured against
// the rest; specks of them are noise and are cleared first, and what is left is coloured when it
// forms clusters that are large for their number, or when the pixels lie far outside the window.

#include "zoning/final/colour/colour_deviation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "regiontoolkit/byte_words.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/level_map.h"
#include "zoning/final/colour/colour_rules.h"

namespace vesparol::zoning {
namespace {

constexpr std::int64_t kLeastOffLevelPixels = 50;

// Components: sizes in square inches of unit x unit, lengths in inches.
constexpr double kLeastComponentSquareInches = 0.25;
constexpr double kClusterSquareInches = 0.01;
constexpr double kShortRunInches = 0.05;
constexpr double kLeastClusterShare = 0.05;  // Of the region, per component.
constexpr int kFarExcess = 40;               // Beyond the window, in difference values.
constexpr int kFarMeanExcess = 20;

// Bands of the outside share, from the top, with the share of the region outside the window
// that each asks for.
struct OutsideBand {
  double leastOutsideShare;
  double leastCoveredShare;
};
constexpr std::array<OutsideBand, 4> kOutsideBands{
    {{0.4, 0.3}, {0.3, 0.2}, {0.2, 0.1}, {0.1, 0.1}}};

bool BoxInsideImage(const ZoningState& state, const Box& box) {
  return BoxInsideBox(box, state.ImageSize().Bounds());
}

int ShortRunLength(const ZoningState& state) {
  return std::max(RoundHalfAway(state.Unit() * kShortRunInches), 1);
}

// How far a difference lies beyond [lo, hi); one equal to hi has left it by nothing.
int Excess(int difference, int lo, int hi) {
  if (difference < lo) return lo - difference;
  if (difference > hi) return difference - hi;
  return 0;
}

bool InsideWindow(const std::array<int, 3>& differences, int lo, int hi) {
  return std::ranges::all_of(differences,
                             [&](int difference) { return difference >= lo && difference < hi; });
}

struct ExcessCounts {
  std::int64_t pixels = 0;
  std::int64_t meanExcessSum = 0;
  std::int64_t farInOne = 0;   // Some single excess reaches kFarExcess.
  std::int64_t farOnMean = 0;  // The mean excess does.
};

ExcessCounts CountExcesses(const ZoningState& state, const Window& window, int lo, int hi) {
  ExcessCounts counts;
  const Box box = window.BoxInImage();
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      if (window.AtImage(x, y) != kLabelForeground) continue;
      const std::array<int, 3> differences = ChannelDifferences(state, x, y, kDifferenceOffset);
      const std::array<int, 3> excesses{Excess(differences[0], lo, hi),
                                        Excess(differences[1], lo, hi),
                                        Excess(differences[2], lo, hi)};
      const int meanExcess = (excesses[0] + excesses[1] + excesses[2] + 1) / 3;
      ++counts.pixels;
      counts.meanExcessSum += meanExcess;
      counts.farInOne += std::ranges::max(excesses) >= kFarExcess;
      counts.farOnMean += meanExcess >= kFarExcess;
    }
  }
  return counts;
}

bool ClustersAreLarge(double outsideShare, double perComponent, double coveredShare) {
  if (perComponent < kLeastClusterShare) return false;
  for (const OutsideBand& band : kOutsideBands) {
    if (outsideShare >= band.leastOutsideShare) return coveredShare >= band.leastCoveredShare;
  }
  return false;
}

// The region's pixels whose channel differences leave [lo, hi). Short runs along rows and then
// columns are cleared, so that only patches of such pixels remain to be counted.
Window PixelsOutsideWindow(const ZoningState& state, const RegionRecord& region, int lo, int hi) {
  Window window(region.m_box, state.ImageSize());
  PaintRunShapeWindow(window, region.m_runs, kLabelForeground);
  const Box& box = region.m_box;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      Label& pixel = window.AtImage(x, y);
      if (pixel != kLabelForeground) continue;
      if (InsideWindow(ChannelDifferences(state, x, y, kDifferenceOffset), lo, hi))
        pixel = kLabelBackground;
    }
  }
  ReplaceShortRowRuns(window, kLabelBackground, ShortRunLength(state));
  ReplaceShortColumnRuns(window, kLabelBackground, ShortRunLength(state));
  return window;
}

}  // namespace

bool TestColourDifferenceHistograms(const ZoningState& state, int regionIndex) {
  if (!IsRegionIndex(state, regionIndex) || state.ImageSize().IsEmpty() || !state.IsColour())
    return false;
  const RegionRecord& region = state.m_regions[regionIndex];
  if (region.m_box.IsEmpty() || !BoxInsideImage(state, region.m_box)) return false;
  if (region.m_outline.empty() || !IsRegionIndex(state, region.m_parent)) return false;

  // The region's pixels inside its box, read straight from the runs, which never overlap: a
  // painted window masked by the level map would hold the same pixels.
  const Label ownLevel = LevelCode(region.m_level, state.m_levelCount);
  DifferenceCounter counter;
  std::int64_t offLevel = 0;
  const Box clip = Intersection(region.m_box, state.m_levelMap.Bounds());
  ForEachRun(region.m_runs, clip, [&](int y, Range run) {
    const std::uint8_t* const levels = state.m_levelMap.Row(y).data();
    for (int x = SkipByte(levels, run.start, run.end, ownLevel); x < run.end;
         x = SkipByte(levels, x, run.end, ownLevel)) {
      const int start = x;
      x = FindByte(levels, x, run.end, ownLevel);
      counter.AddRun(state.m_planes, y, {start, x});
      offLevel += x - start;
    }
  });
  if (offLevel < kLeastOffLevelPixels || !region.HasHistograms()) return false;
  ColourDifferenceHistograms differences{};
  counter.AddTo(differences);
  return MeetsColourRules(
      MeasureColourSpread(RegionChannelHistograms(region), region.m_area, differences, offLevel));
}

bool TestColourDeviationComponents(const ZoningState& state, int regionIndex, double outsideShare,
                                   int lo, int hi, std::int64_t area) {
  if (!IsRegionIndex(state, regionIndex)) return false;
  const int unit = std::max(state.Unit(), 1);
  const double unitSquare = double{1} * unit * unit;
  const int clusterArea = std::max(RoundHalfAway(unit * kClusterSquareInches * unit), 1);
  const double squareInches = area > 0 ? static_cast<double>(area) / unitSquare : 0;
  const RegionRecord& region = state.m_regions[regionIndex];
  if (squareInches < kLeastComponentSquareInches || !BoxInsideImage(state, region.m_box) ||
      !state.IsColour() || region.m_box.IsEmpty())
    return false;

  const Window window = PixelsOutsideWindow(state, region, lo, hi);
  const std::int64_t count = CountForeground(window);
  const int components = count > 0 ? CountRegionsInRect(window, window.Bounds()) : 0;

  const ExcessCounts excess = CountExcesses(state, window, lo, hi);
  const int meanExcess =
      excess.pixels > 0 ? RoundHalfAway(static_cast<double>(excess.meanExcessSum) / excess.pixels)
                        : 0;
  const double perComponent =
      count > 0 && area > 0 && components > 0
          ? static_cast<double>(count) / (static_cast<double>(area) * components)
          : 0;
  const double coveredShare = count > 0 && area > 0 ? Share(count, area) : 0;
  return ClustersAreLarge(outsideShare, perComponent, coveredShare) ||
         (count >= clusterArea && meanExcess >= kFarMeanExcess) || excess.farInOne >= clusterArea ||
         excess.farOnMean >= clusterArea;
}

}  // namespace vesparol::zoning
