// An item has half a million pairs, and an arc tangent for each would cost more than all the rest
// of a scan. So the slopes are cut into steps much finer than a bin, and a table names the bin of
// every step that lies well inside one. Only a slope close to a bin's end is really worked out.
// Pixels save more still: many of their pairs have the same offset, and those vote together.

#include "imagelib/finders/photo/core/angle_histogram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <numeric>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr int kPairDistancesPerTwoInches = 15;
constexpr double kAlignedMaxPixels = 1e-6;

constexpr int kPeakReachBins = 2;   // So far from a peak, the votes are still its own.
constexpr int kCrestReachBins = 1;  // The same for the hill that a spike may be hiding.
constexpr double kHiddenCrestMinSignificance = 0.975;
constexpr double kLeastDeviation = 1e-6;

// The area under the standard normal curve from 0 to z, for z = 0, 0.1, ... 3.1.
constexpr std::array kNormalAreas{0.0,    0.0398, 0.0793, 0.1179, 0.1554, 0.1915, 0.2257, 0.258,
                                  0.2881, 0.3159, 0.3413, 0.3643, 0.3849, 0.4032, 0.4192, 0.4332,
                                  0.4452, 0.4554, 0.4641, 0.4713, 0.4772, 0.4821, 0.4861, 0.4893,
                                  0.4918, 0.4938, 0.4953, 0.4965, 0.4974, 0.4981, 0.4987, 0.499};
constexpr double kNormalStepsPerDeviation = 10.0;
constexpr double kTailShareLeftPerStep = 0.75;  // Beyond the table.

// The bins of the slopes from -1 to 1.
class SlopeBins {
 public:
  // A step that a bin's end might fall in, once rounding is allowed for, keeps kNone.
  SlopeBins() {
    m_bins.fill(kNone);
    int first = 0;
    for (int bin = 0; bin + 1 < kAngleBinCount; ++bin) {
      const double endSlope = std::tan(AngleOfBin(bin) + kAngleBinRadians / 2);
      std::fill(&m_bins[first], &m_bins[StepOf(endSlope - kRoundingMargin)], bin);
      first = StepOf(endSlope + kRoundingMargin) + 1;
    }
    std::fill(m_bins.begin() + first, m_bins.end(), kAngleBinCount - 1);
  }

  int BinOf(double slope) const {
    const int bin = m_bins[StepOf(slope)];
    return bin != kNone ? bin : RoundHalfAway(Arctangent(slope) / kAngleBinRadians) + kZeroAngleBin;
  }

 private:
  static constexpr int kStepsPerUnit = 8192;  // Affects only the speed.
  static constexpr double kRoundingMargin = 1e-9;

  static int StepOf(double slope) { return static_cast<int>((slope + 1.0) * kStepsPerUnit); }

  std::array<std::int16_t, 2 * kStepsPerUnit + 1> m_bins;
};

const SlopeBins& SlopeTable() {
  static const SlopeBins kTable;
  return kTable;
}

// The tangent of the angle to the nearer axis: dy / dx, or -dx / dy for a steep pair. Which of the
// two it is cannot be predicted, so there is no branch on it: `across - down` turns the sign for a
// steep pair. On a diagonal it makes the product a zero, which still has the sign of dx * dy.
inline double FoldedSlope(double dx, double dy) {
  const double across = std::abs(dx);
  const double down = std::abs(dy);
  const double shorter = std::min(across, down);
  if (shorter < kAlignedMaxPixels) return 0;
  return std::copysign(shorter / std::max(across, down), dx * dy * (across - down));
}

// How many pairs of pixels lie (dx, dy) apart. None has a negative dy.
class OffsetCounts {
 public:
  // There must be pixels, in raster order.
  OffsetCounts(std::span<const RealPoint> pixels, int mapWidth)
      : m_maxDx(mapWidth - 1),
        m_maxDy(Truncate(pixels.back().y - pixels.front().y)),
        m_counts(Place(m_maxDx, m_maxDy) + m_maxDx + 1) {
    // The place of an offset is the difference of the places of its ends.
    std::vector<std::ptrdiff_t> places;
    for (const RealPoint pixel : pixels) {
      const std::ptrdiff_t place = Place(Truncate(pixel.x), Truncate(pixel.y));
      for (const std::ptrdiff_t earlier : places) ++m_counts[m_maxDx + place - earlier];
      places.push_back(place);
    }
  }

  Box Offsets() const { return {-m_maxDx, m_maxDx + 1, 0, m_maxDy + 1}; }
  int At(int dx, int dy) const { return m_counts[m_maxDx + Place(dx, dy)]; }

 private:
  std::ptrdiff_t Place(int x, int y) const { return y * (2 * std::ptrdiff_t{m_maxDx} + 1) + x; }

  int m_maxDx;
  int m_maxDy;
  std::vector<int> m_counts;
};

double NormalArea(double deviations) {
  constexpr int kLastStep = static_cast<int>(kNormalAreas.size()) - 1;
  const double steps = kNormalStepsPerDeviation * deviations;
  if (steps <= 0) return 0;
  if (steps > kLastStep) {
    const int beyond = RoundHalfAway(steps - kLastStep);
    return 0.5 - (0.5 - kNormalAreas.back()) * std::pow(kTailShareLeftPerStep, beyond);
  }
  const int below = static_cast<int>(std::ceil(steps)) - 1;
  return kNormalAreas[below] + (kNormalAreas[below + 1] - kNormalAreas[below]) * (steps - below);
}

double Significance(int lead, double deviation) {
  return deviation >= kLeastDeviation ? 2 * NormalArea(lead / deviation) : 0.0;
}

struct VoteStatistics {
  double mean = 0;
  double deviation = 0;  // Of the population.
  int highest = 0;
};

// Of the bins for which takesPart(bin) holds.
template <typename TakesPart>
VoteStatistics MeasureVotes(const AngleHistogram& votes, TakesPart takesPart) {
  std::vector<int> counts;
  for (int bin = 0; bin < kAngleBinCount; ++bin) {
    if (takesPart(bin)) counts.push_back(votes[bin]);
  }
  const auto binCount = static_cast<double>(counts.size());
  const double mean = std::accumulate(counts.begin(), counts.end(), 0.0) / binCount;
  double squares = 0;
  for (const int count : counts) squares += (count - mean) * (count - mean);
  return {mean, std::sqrt(squares / binCount), std::ranges::max(counts)};
}

// The middle of the first three neighbouring bins that hold the most votes.
int HeaviestCrest(const AngleHistogram& votes) {
  const auto weight = [&](int bin) {
    return std::int64_t{votes[bin - 1]} + votes[bin] + votes[bin + 1];
  };
  int crest = 1;
  for (int bin = crest + 1; bin + 1 < kAngleBinCount; ++bin) {
    if (weight(bin) > weight(crest)) crest = bin;
  }
  return crest;
}

}  // namespace

int LeastPairDistance(Resolution dpi) {
  return static_cast<int>((std::int64_t{dpi.x} + dpi.y + 1) / kPairDistancesPerTwoInches);
}

std::vector<RealPoint> SampleForeground(const LabelMap& map, int count, int stride) {
  std::vector<RealPoint> samples;
  int toSkip = 0;
  for (int y = 0; y < map.Height(); ++y) {
    const std::span row = map.Row(y);
    for (int x = 0; x < map.Width(); ++x) {
      if (row[x] != kLabelForeground || toSkip-- > 0) continue;
      if (std::ssize(samples) >= count) return samples;
      samples.push_back({x + 0.5, y + 0.5});
      toSkip = stride - 1;
    }
  }
  return samples;
}

AngleHistogram VotePairAngles(std::span<const RealPoint> points, int leastDistance) {
  const SlopeBins& bins = SlopeTable();
  AngleHistogram votes{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const RealPoint from = points[i];
    for (const RealPoint to : points.subspan(i + 1)) {
      const double dx = to.x - from.x;
      const double dy = to.y - from.y;
      if (std::abs(dx) + std::abs(dy) < leastDistance) continue;
      ++votes[bins.BinOf(FoldedSlope(dx, dy))];
    }
  }
  return votes;
}

AngleHistogram VoteForegroundAngles(const LabelMap& map, int count, int stride, int leastDistance) {
  const std::vector<RealPoint> samples = SampleForeground(map, count, stride);
  if (samples.empty()) return {};
  const OffsetCounts pairs(samples, map.Width());
  const Box offsets = pairs.Offsets();

  const SlopeBins& bins = SlopeTable();
  AngleHistogram votes{};
  for (int dy = offsets.y0; dy < offsets.y1; ++dy) {
    for (int dx = offsets.x0; dx < offsets.x1; ++dx) {
      if (pairs.At(dx, dy) == 0 || std::abs(dx) + dy < leastDistance) continue;
      votes[bins.BinOf(FoldedSlope(dx, dy))] += pairs.At(dx, dy);
    }
  }
  return votes;
}

int HighestAngleBin(const AngleHistogram& votes) {
  return static_cast<int>(std::ranges::max_element(votes) - votes.begin());
}

void SuppressZeroAngleSpike(AngleHistogram& votes) {
  const int crest = HeaviestCrest(votes);
  if (HighestAngleBin(votes) != kZeroAngleBin || crest == kZeroAngleBin) return;
  const VoteStatistics rest = MeasureVotes(votes, [=](int bin) {
    return bin != kZeroAngleBin && std::abs(bin - crest) > kCrestReachBins;
  });
  if (Significance(votes[crest] - rest.highest, rest.deviation) >= kHiddenCrestMinSignificance) {
    votes[kZeroAngleBin] = RoundHalfAway(rest.mean);
  }
}

double MeasurePeakSignificance(const AngleHistogram& votes, int peakBin) {
  const VoteStatistics all = MeasureVotes(votes, [](int) { return true; });
  const VoteStatistics rivals =
      MeasureVotes(votes, [=](int bin) { return std::abs(bin - peakBin) > kPeakReachBins; });
  return Significance(votes[peakBin] - rivals.highest, all.deviation);
}

}  // namespace vesparol::imagelib
