// Colour differences: a gray pixel has equal channels, so the histograms of the channel
// differences of a region gather at their middle bin when it is gray and spread or shift when it
// is coloured.
//
// Texture: the gray differences between pixel pairs one, two and three pixels apart, horizontal
// and vertical, over the region. A drawing is flat areas with sharp steps between them, so most
// pairs differ little and a few a lot: the mean of the large differences stands far above that of
// the small ones relative to the range the middle 98 % of pairs cover, and the deviation is large
// against the mean. Photo grain spreads the differences evenly, and the steps of a drawing stay
// as sharp at two and three pixels while grain does not. The sparser distances sample every
// second and third row and column only.

#include "zoning/classify/histograms/colour_difference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "regiontoolkit/channel_agreement.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/statistics.h"
#include "zoning/blobs/flat_blocks.h"

namespace vesparol::zoning {
namespace {

constexpr int kGrayValues = 256;
constexpr int kTextureDistances = 3;
constexpr std::int64_t kPairsPerEdgeCount = 100;  // The range ignores 1 % of pairs at each end.
constexpr int kFineDifference = 4;
constexpr int kSmallDifference = 8;

// Votes of the texture.
constexpr double kLeastContrastGain = 0.3;  // Contrast at two and three pixels over that at one.
constexpr double kLeastContrastSum = 1.5;
constexpr double kLeastFineShare = 1.3;
constexpr double kLeastSpread = 1.645;
constexpr std::array<double, kTextureDistances> kLeastContrast{0.45, 0.5, 0.55};

bool PlanesMatchGray(const ZoningState& state) {
  for (const ByteMap& plane : state.m_planes) {
    if (plane.Extent() != state.ImageSize()) return false;
  }
  return true;
}

// Which pixels of the box the region covers.
class RegionMask {
 public:
  RegionMask(const RunShape& runs, const Box& box)
      : m_box(box), m_covered(static_cast<std::size_t>(box.Area()), 0) {
    ForEachRun(runs, box, [&](int y, Range run) {
      std::fill_n(m_covered.begin() + static_cast<std::ptrdiff_t>(Offset(run.start, y)),
                  run.Length(), std::uint8_t{1});
    });
  }

  // Pixels outside the box are not the region's.
  bool Covers(int x, int y) const {
    return x >= m_box.x0 && x < m_box.x1 && y >= m_box.y0 && y < m_box.y1 &&
           m_covered[Offset(x, y)];
  }

 private:
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(y - m_box.y0) * m_box.Width() + (x - m_box.x0);
  }

  Box m_box;
  std::vector<std::uint8_t> m_covered;  // Bytes, not bits: each pair reads two.
};

struct DifferenceCounts {
  std::array<int, kGrayValues> histogram{};
  std::int64_t pairs = 0;

  void Add(int a, int b) {
    ++histogram[std::abs(a - b)];
    ++pairs;
  }
};

// Pairs with the pixel `distance` rows up and the one `distance` columns right, sampled on every
// distance-th row from the top of the box and every distance-th column from each run's start.
DifferenceCounts CountDifferences(const ByteMap& gray, const RunShape& runs, const RegionMask& mask,
                                  const Box& box, int distance) {
  DifferenceCounts counts;
  for (int y = box.y0; y < box.y1; y += distance) {
    for (const Range& run : runs.Row(y)) {
      const Range clipped{std::max(run.start, box.x0), std::min(run.end, box.x1)};
      for (int x = clipped.start; x < clipped.end; x += distance) {
        const int value = gray.At(x, y);
        if (mask.Covers(x, y - distance)) counts.Add(value, gray.At(x, y - distance));
        // The run itself covers a pixel before its end.
        if (x + distance < clipped.end || mask.Covers(x + distance, y)) {
          counts.Add(value, gray.At(x + distance, y));
        }
      }
    }
  }
  return counts;
}

struct TextureMeasure {
  double contrast = 0;   // Mean large step less mean small step, over the central range.
  double spread = 0;     // Deviation over mean.
  double fineShare = 0;  // Pairs below 4, and again those below 8.
};

double MeanOfBins(const std::array<int, kGrayValues>& histogram, int first, int end) {
  double weighted = 0;
  std::int64_t count = 0;
  for (int bin = first; bin < end; ++bin) {
    weighted += static_cast<double>(bin) * histogram[bin];
    count += histogram[bin];
  }
  return count > 0 ? weighted / static_cast<double>(count) : 0.0;
}

// The range of differences without the least and the largest hundredth of the pairs.
Range CentralRange(const DifferenceCounts& counts) {
  const std::int64_t edge = std::max<std::int64_t>(counts.pairs / kPairsPerEdgeCount, 1);
  Range range{0, 0};
  std::int64_t sum = 0;
  for (int bin = 0; bin < kGrayValues; ++bin) {
    sum += counts.histogram[bin];
    if (sum >= edge) {
      range.start = bin;
      break;
    }
  }
  sum = 0;
  for (int bin = kGrayValues - 1; bin >= 0; --bin) {
    sum += counts.histogram[bin];
    if (sum >= edge) {
      range.end = bin + 1;
      break;
    }
  }
  return range;
}

// A distance without pairs shows no texture.
TextureMeasure MeasureTexture(const DifferenceCounts& counts) {
  if (counts.pairs == 0) return {};
  const HistogramSummary summary = HistogramStatistics(counts.histogram, counts.pairs);
  const int mean = summary.mean;
  const double lowMean = MeanOfBins(counts.histogram, 0, mean + 1);
  const double highMean = MeanOfBins(counts.histogram, mean + 1, kGrayValues);
  const Range central = CentralRange(counts);
  TextureMeasure measure;
  if (central.start < central.end) measure.contrast = (highMean - lowMean) / central.Length();
  if (mean > 0) measure.spread = static_cast<double>(summary.deviation) / mean;
  std::int64_t fine = 0;
  std::int64_t small = 0;
  for (int bin = 0; bin < kSmallDifference; ++bin) {
    if (bin < kFineDifference) fine += counts.histogram[bin];
    small += counts.histogram[bin];
  }
  measure.fineShare = Share(fine, counts.pairs) + Share(small, counts.pairs);
  return measure;
}

int VoteOnTexture(const std::array<TextureMeasure, kTextureDistances>& measures) {
  const double c1 = measures[0].contrast;
  const double c2 = measures[1].contrast;
  const double c3 = measures[2].contrast;
  int votes = 0;
  if (c2 + c3 - 2 * c1 >= kLeastContrastGain || c1 + c2 + c3 >= kLeastContrastSum) ++votes;
  bool fineAndSpread = true;
  for (const TextureMeasure& measure : measures) {
    fineAndSpread =
        fineAndSpread && measure.fineShare >= kLeastFineShare && measure.spread >= kLeastSpread;
  }
  if (fineAndSpread) ++votes;
  for (int k = 0; k < kTextureDistances; ++k) {
    if (measures[k].contrast >= kLeastContrast[k]) ++votes;
  }
  return votes;
}

// `count` pixels of the colour at x.
void AddPixels(ColourDifferenceHistograms& histograms, const PixelRow& row, int x, int count) {
  const int r = row.red[x];
  const int g = row.green[x];
  const int b = row.blue[x];
  histograms[0][r - g + kDifferenceOffset] += count;
  histograms[1][g - b + kDifferenceOffset] += count;
  histograms[2][b - r + kDifferenceOffset] += count;
}

void AddEach(std::array<ColourDifferenceHistograms, 2>& lanes, const PixelRow& row, Range pixels) {
  for (int x = pixels.start; x < pixels.end; ++x) AddPixels(lanes[x & 1], row, x, 1);
}

}  // namespace

void SumRegionColour(const ZoningState& state, const RegionRecord& region,
                     ColourDifferenceHistograms& histograms) {
  if (!state.IsColour() || state.ImageSize().IsEmpty() || region.m_runs.IsEmpty() ||
      !PlanesMatchGray(state)) {
    return;
  }
  DifferenceCounter counter;
  ForEachRun(region.m_runs, state.m_gray.Bounds(),
             [&](int y, Range run) { counter.AddRun(state.m_planes, y, run); });
  counter.AddTo(histograms);
}

// A run of gray pixels differs by 0 in each pair: its length goes to the middle bins. Flat
// colour, as of a tint or a drawn panel, comes in blocks of one colour whose sixteen pixels go to
// their three bins at once; a block of changing colour fails the comparison and is counted pixel
// by pixel. Only the sum of the two sets is read, so whole blocks may all go to the first.
void DifferenceCounter::AddRun(const std::array<ByteMap, 3>& planes, int y, Range run) {
  if (run.IsEmpty()) return;
  if (ChannelsAgree(planes, y, run)) {
    for (DifferenceHistogram& histogram : m_lanes[0]) histogram[kDifferenceOffset] += run.Length();
    return;
  }
  const PixelRow row{planes[0].Row(y).data(), planes[1].Row(y).data(), planes[2].Row(y).data()};
  int x = run.start;
  for (; x + kFlatBlockPixels <= run.end; x += kFlatBlockPixels) {
    if (IsFlatColourBlock(row, x)) {
      AddPixels(m_lanes[0], row, x, kFlatBlockPixels);
    } else {
      AddEach(m_lanes, row, {x, x + kFlatBlockPixels});
    }
  }
  AddEach(m_lanes, row, {x, run.end});
}

void DifferenceCounter::AddTo(ColourDifferenceHistograms& histograms) const {
  for (int k = 0; k < 3; ++k) {
    for (int bin = 0; bin < kDifferenceBinCount; ++bin) {
      histograms[k][bin] += m_lanes[0][k][bin] + m_lanes[1][k][bin];
    }
  }
}

int CountTextureVotes(const ZoningState& state, const RegionRecord& region) {
  if (!state.IsGrayOrColour()) return 0;
  const Box box = Intersection(region.m_box, state.m_gray.Bounds());
  if (box.IsEmpty()) return 0;
  const RegionMask mask(region.m_runs, box);
  std::array<TextureMeasure, kTextureDistances> measures;
  for (int k = 0; k < kTextureDistances; ++k) {
    measures[k] = MeasureTexture(CountDifferences(state.m_gray, region.m_runs, mask, box, k + 1));
  }
  return VoteOnTexture(measures);
}

}  // namespace vesparol::zoning
