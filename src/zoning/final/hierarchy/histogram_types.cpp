// A region printed in one or two flat tones has a gray histogram held by at most two narrow
// peaks. Regions from text that look so are marked flat (sub-type 1), unless much of their ink
// lies off the peaks or a drawing inside them still needs telling apart. A region not from text
// that lies mostly in the gray bands of the backgrounds under it is a patch printed in flat tones
// when its peaks hold most of its pixels; a thin, sparse one has few pixels in its box, so its
// peak share is weighed against how little of the box it fills. Such a patch counts as text from
// then on, and a photo that is one becomes a drawing.
//
// Pictures keep histograms of their interior only: their edges blend into the paper around
// them, so a margin of 5 % is left out at the top and bottom of the box and at both ends of
// every run.

#include "zoning/final/hierarchy/histogram_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "zoning/classify/common/background_band.h"
#include "zoning/classify/histograms/histogram_peaks.h"
#include "zoning/final/common/retyping.h"

namespace vesparol::zoning {
namespace {

constexpr int kFlatTone = 1;
constexpr int kSplitDrawingPiece = 2;

constexpr double kFlatLeastPeakShare = 0.7;
// The peaks must stand out from the tails by as much.
constexpr double kFlatLeastPeakContrast = 0.7;
// Regions with more of their area outside the background bands than this are printed on them.
constexpr double kMostOutsideBackgroundShare = 0.5;
// Below this fill of its box a region is sparse, and its peak share is weighed by the fill.
constexpr double kSparseFillBelow = 0.64;
constexpr double kThinRunInches = 0.5;
constexpr double kVeryThinRunInches = 0.25;
constexpr double kLeastDivisor = 1e-6;
constexpr double kFullShare = 1.0;

constexpr double kPictureMarginShare = 0.05;

struct PeakShares {
  double mainPeaks = 0;
  double outside = 0;
};

int PixelCount(std::int64_t area) {
  return static_cast<int>(std::clamp<std::int64_t>(area, 0, std::numeric_limits<int>::max()));
}

// A region still without histograms has nothing to read.
std::optional<PeakShares> MeasurePeaks(const RegionRecord& region) {
  const std::span<const int> gray = GrayHistogram(region);
  if (gray.empty()) return std::nullopt;
  const std::optional<HistogramPeakSummary> summary =
      AnalyseHistogramPeaks(gray, PixelCount(region.m_area));
  if (!summary) return PeakShares{};
  return PeakShares{summary->mainPeaksShare, summary->largerTailShare};
}

// A drawing inside the region that is not flat itself keeps the region from being called flat.
bool HasUnflatDrawingChild(const ZoningState& state, int i) {
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (j != i && region.m_parent == i && region.m_type == RegionClass::DRAWING &&
        region.m_subType == 0)
      return true;
  }
  return false;
}

ZoningStatus MarkFlatTextRegion(ZoningState& state, int i) {
  state.m_status = BuildMissingHistograms(state, i);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  const std::optional<PeakShares> shares = MeasurePeaks(state.m_regions[i]);
  if (!shares || shares->mainPeaks < kFlatLeastPeakShare) return ZS_OK;
  if (shares->mainPeaks - shares->outside < kFlatLeastPeakContrast) return ZS_OK;
  if (HasUnflatDrawingChild(state, i)) return ZS_OK;
  state.m_regions[i].m_subType = kFlatTone;
  return ZS_OK;
}

struct Sparseness {
  double fill = 0;       // Of the box.
  double runInches = 0;  // The mean run's length.
  std::int64_t boxArea = 0;

  bool IsSparse() const { return fill < kSparseFillBelow; }
};

Sparseness MeasureSparseness(const RegionRecord& region, int unit) {
  Sparseness sparseness;
  sparseness.boxArea = region.m_box.Area();
  const double area = static_cast<double>(region.m_area);
  if (sparseness.boxArea > 0) sparseness.fill = area / static_cast<double>(sparseness.boxArea);
  if (!sparseness.IsSparse()) return sparseness;
  const int runCount = region.m_runs.RunCount();
  const double runLength = runCount <= 0 ? area : area / runCount;
  sparseness.runInches = runLength / unit;
  return sparseness;
}

// The share of the area off the background bands; of the box for a thin, sparse region.
double ShareOutsideBackground(std::int64_t netArea, const RegionRecord& region,
                              const Sparseness& sparseness) {
  double share = 0;
  if (region.m_area > 0) share = static_cast<double>(netArea) / static_cast<double>(region.m_area);
  if (sparseness.IsSparse() && sparseness.runInches <= kThinRunInches && sparseness.boxArea > 0)
    share = static_cast<double>(netArea) / static_cast<double>(sparseness.boxArea);
  return share;
}

double WeighedBySparseness(double share, const Sparseness& sparseness) {
  if (!sparseness.IsSparse()) return share;
  if (sparseness.runInches <= kVeryThinRunInches) {
    share = sparseness.fill < kLeastDivisor ? kFullShare : share / sparseness.fill;
  } else if (sparseness.runInches <= kThinRunInches) {
    const double root = std::sqrt(sparseness.fill);
    share = root < kLeastDivisor ? kFullShare : share / root;
  }
  return std::min(share, kFullShare);
}

ZoningStatus MarkFlatBackgroundPatch(ZoningState& state, int i, int unit) {
  const BackgroundBandArea band = MeasureAreaOutsideBackgroundBand(state, i);
  if (band.status == ZS_FAILED) return ZS_FAILED;
  const Sparseness sparseness = MeasureSparseness(state.m_regions[i], unit);
  if (ShareOutsideBackground(band.netArea, state.m_regions[i], sparseness) >
      kMostOutsideBackgroundShare)
    return ZS_OK;
  state.m_status = BuildMissingHistograms(state, i);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  const std::optional<PeakShares> shares = MeasurePeaks(state.m_regions[i]);
  if (!shares || WeighedBySparseness(shares->mainPeaks, sparseness) < kFlatLeastPeakShare)
    return ZS_OK;
  RegionRecord& region = state.m_regions[i];
  region.m_subType = kFlatTone;
  region.m_fromText = true;
  if (region.m_type == RegionClass::PHOTO) RetypeRegion(region, RegionClass::DRAWING);
  return ZS_OK;
}

bool IsPicture(const RegionRecord& region) {
  if (region.m_type == RegionClass::PHOTO) return true;
  return region.m_type == RegionClass::DRAWING && region.m_subType != kSplitDrawingPiece &&
         region.m_colour;
}

// Both ends move right when rounded, so where the margin ends in one half the left end loses a
// column more than the right.
Range InteriorOf(Range range, Range clip) {
  const int last = range.end - 1;
  const int length = last - range.start;
  const int first = RoundHalfAway(range.start + length * kPictureMarginShare);
  const int lastKept = RoundHalfAway(last - length * kPictureMarginShare);
  return {std::max(first, clip.start), std::min(lastKept + 1, clip.end)};
}

Range InteriorRows(const Box& box, int height) {
  const double margin = (box.y1 - box.y0) * kPictureMarginShare;
  return {std::max(RoundHalfAway(box.y0 + margin), 0),
          std::min(RoundHalfAway(box.y1 - margin), height)};
}

bool ColourPlanesMatch(const ZoningState& state) {
  return std::ranges::all_of(
      state.m_planes, [&](const ByteMap& plane) { return plane.Extent() == state.ImageSize(); });
}

// Gray input keeps only the gray histogram, as every region's does.
void CountInteriorHistograms(const ZoningState& state, RegionRecord& region) {
  const std::span<const ByteMap> colour =
      state.IsColour() ? std::span(state.m_planes) : std::span<const ByteMap>{};
  region.m_histograms.assign(1 + colour.size(), LevelCounts{});
  const Range columns{0, state.Width()};
  const Range rows = InteriorRows(region.m_box, state.Height());
  for (int y = rows.start; y < rows.end; ++y) {
    for (const Range& run : region.m_runs.Row(y)) {
      const Range counted = InteriorOf(run, columns);
      for (int x = counted.start; x < counted.end; ++x) {
        ++region.m_histograms[0][state.m_gray.At(x, y)];
        for (std::size_t c = 0; c < colour.size(); ++c)
          ++region.m_histograms[c + 1][colour[c].At(x, y)];
      }
    }
  }
}

}  // namespace

ZoningStatus RefineTypesByHistogram(ZoningState& state) {
  const int unit = state.Unit();
  if (unit < 1) return ZS_OK;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    const RegionRecord& region = state.m_regions[i];
    if (region.m_subType != 0 || !region.m_fromText) continue;
    if (MarkFlatTextRegion(state, i) == ZS_FAILED) return ZS_FAILED;
  }
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (state.m_regions[i].m_fromText) continue;
    if (MarkFlatBackgroundPatch(state, i, unit) == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

// A region that could get no histograms has no runs or no usable outline, and is left as it is.
ZoningStatus RecomputePictureHistograms(ZoningState& state) {
  if (state.ImageSize().IsEmpty() || !state.IsGrayOrColour()) return ZS_OK;
  if (state.IsColour() && !ColourPlanesMatch(state)) return ZS_OK;
  for (RegionRecord& region : state.m_regions) {
    if (!IsPicture(region) || !region.HasHistograms() || region.m_runs.IsEmpty()) continue;
    CountInteriorHistograms(state, region);
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
