// An item has half a million pairs, and an arc tangent for each would cost more than all the rest
// of a scan. So the slopes are cut into steps much finer than a bin, and a table names the bin of
// every step that lies well inside one. In a step that holds a bin's end, the slope is compared
// with the end, and only one within a hair of it is really worked out. Pixels save more still: many
// of their pairs have the same offset, and those vote together.

#include "imagelib/finders/photo/core/angle_histogram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr int kPairDistancesPerTwoInches = 15;
constexpr double kAlignedMaxPixels = 1e-6;
// An offset of pixels costs about so many pairs to vote. Affects only the speed.
constexpr double kOffsetCostInPairs = 0.67;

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
  // A step that a bin's end might fall in, once rounding is allowed for, is left unsettled.
  SlopeBins() {
    auto first = m_bins.begin();
    for (int bin = 0; bin + 1 < kAngleBinCount; ++bin) {
      const double endSlope = std::tan(AngleOfBin(bin) + kAngleBinRadians / 2);
      m_endSlopes[bin] = endSlope;
      const auto unsettled = m_bins.begin() + StepOf(endSlope - kRoundingMargin);
      std::fill(first, unsettled, bin);
      first = m_bins.begin() + StepOf(endSlope + kRoundingMargin) + 1;
      std::fill(unsettled, first, Unsettled(bin));
    }
    std::fill(first, m_bins.end(), kAngleBinCount - 1);
  }

  int BinOf(double slope) const { return BinInStep(StepOf(slope), slope); }

  // The slope must lie in the step.
  int BinInStep(int step, double slope) const {
    const int bin = m_bins[step];
    return bin >= 0 ? bin : BinNearEnd(-bin - 1, slope);
  }

  static int StepOf(double slope) { return static_cast<int>((slope + 1.0) * kStepsPerUnit); }

 private:
  static constexpr int kStepsPerUnit = 8192;  // Affects only the speed.
  static constexpr double kRoundingMargin = 1e-9;

  static int Unsettled(int bin) { return -bin - 1; }

  // The end of `bin` lies in the slope's step. Beyond the margin that the table allows on either
  // side of it, the slope falls in the bin that the table would name; within it, only the angle
  // tells.
  int BinNearEnd(int bin, double slope) const {
    if (slope < m_endSlopes[bin] - kRoundingMargin) return bin;
    if (slope > m_endSlopes[bin] + kRoundingMargin) return bin + 1;
    return RoundHalfAway(Arctangent(slope) / kAngleBinRadians) + kZeroAngleBin;
  }

  std::array<std::int16_t, 2 * kStepsPerUnit + 1> m_bins;
  std::array<double, kAngleBinCount - 1> m_endSlopes;  // That of bin n ends bin n.
};

const SlopeBins& SlopeTable() {
  static const SlopeBins kTable;
  return kTable;
}

// How many pairs of pixels lie (dx, dy) apart. None has a negative dy, and none a dx wider than the
// columns that the pixels span. The table of all offsets would not stay in the cache, so they are
// counted a band of rows of offsets at a time.
class OffsetCounts {
 public:
  // There must be pixels, in raster order.
  explicit OffsetCounts(std::span<const RealPoint> pixels)
      : m_maxDx(ColumnSpan(pixels)),
        m_rowLength(2 * std::ptrdiff_t{m_maxDx} + 1),
        m_bandRows(static_cast<int>(std::max<std::ptrdiff_t>(1, kBandOffsets / m_rowLength))),
        m_counts(m_bandRows * m_rowLength) {
    const int firstRow = Truncate(pixels.front().y);
    m_rowStarts.assign(Truncate(pixels.back().y) - firstRow + 2, 0);
    for (const RealPoint pixel : pixels) {
      const int row = Truncate(pixel.y) - firstRow;
      m_rows.push_back(row);
      m_places.push_back(Place(Truncate(pixel.x), row));
      ++m_rowStarts[row + 1];
    }
    std::partial_sum(m_rowStarts.begin(), m_rowStarts.end(), m_rowStarts.begin());
  }

  int MaxDx() const { return m_maxDx; }
  int MaxDy() const { return static_cast<int>(m_rowStarts.size()) - 2; }
  int BandRows() const { return m_bandRows; }

  // Of the offsets from firstDy to before firstDy + BandRows(). The pixels that pair with one lie
  // in a run of rows, and so in a run of the list.
  void CountBand(int firstDy) {
    std::ranges::fill(m_counts, 0);
    m_firstDy = firstDy;
    for (std::size_t pixel = 0; pixel < m_places.size(); ++pixel) {
      const int nearestRow = m_rows[pixel] - firstDy;
      if (nearestRow < 0) continue;
      const int farthestRow = std::max(0, nearestRow - m_bandRows + 1);
      const std::size_t end = std::min<std::size_t>(pixel, m_rowStarts[nearestRow + 1]);
      const std::ptrdiff_t origin = m_maxDx - Place(0, firstDy) + m_places[pixel];
      int* const counts = m_counts.data();
      // Unrolled, the increments of several pairs are under way at once.
#pragma GCC unroll 4
      for (std::size_t earlier = m_rowStarts[farthestRow]; earlier < end; ++earlier) {
        ++counts[origin - m_places[earlier]];
      }
    }
  }

  // dy must lie in the band.
  int At(int dx, int dy) const { return m_counts[m_maxDx + Place(dx, dy - m_firstDy)]; }

 private:
  static constexpr std::ptrdiff_t kBandOffsets = 32768;  // Affects only the speed.

  std::ptrdiff_t Place(int x, int y) const { return y * m_rowLength + x; }

  static int ColumnSpan(std::span<const RealPoint> pixels) {
    int least = Truncate(pixels.front().x);
    int most = least;
    for (const RealPoint pixel : pixels.subspan(1)) {
      const int column = Truncate(pixel.x);
      least = std::min(least, column);
      most = std::max(most, column);
    }
    return most - least;
  }

  int m_maxDx;
  std::ptrdiff_t m_rowLength;
  int m_bandRows;
  std::vector<int> m_counts;
  std::vector<int> m_rows;
  std::vector<std::ptrdiff_t> m_places;
  std::vector<int> m_rowStarts;  // Into the list of pixels, by row and one past the last.
  int m_firstDy = 0;
};

// The bins of the offsets (dx, dy) and (-dx, dy) of one row, dx > 0, dy > 0. Their slopes are
// the tangents of PairBatches: a quotient and its negative. The loop that works them out has no
// branch and no look-up, so that it divides several at once; the table is read afterwards. The
// arc tangent and the rounding of a bin are odd functions, so the negative falls in the mirror bin.
class RowBins {
 public:
  explicit RowBins(int dxEnd) : m_dxEnd(dxEnd), m_slopes(dxEnd), m_rightward(dxEnd) {}

  void Measure(int dy, int firstDx) {
    const double down = dy;
    double* const slopes = m_slopes.data();
    int* const rightward = m_rightward.data();
    for (int dx = firstDx; dx < m_dxEnd; ++dx) {
      const double across = dx;
      const double size = std::min(across, down) / std::max(across, down);
      const double slope = across < down ? -size : size;
      slopes[dx] = slope;
      rightward[dx] = SlopeBins::StepOf(slope);
    }
    const SlopeBins& bins = SlopeTable();
    for (int dx = firstDx; dx < m_dxEnd; ++dx) {
      rightward[dx] = bins.BinInStep(rightward[dx], slopes[dx]);
    }
  }

  int Rightward(int dx) const { return m_rightward[dx]; }
  int Leftward(int dx) const { return 2 * kZeroAngleBin - m_rightward[dx]; }

 private:
  int m_dxEnd;
  std::vector<double> m_slopes;
  std::vector<int> m_rightward;
};

// Neighbouring offsets, and neighbouring points of a line, mostly vote for the same bin. Spread
// over copies of the histogram by the low bits of their place, their votes need not wait for each
// other.
class OffsetVotes {
 public:
  void Add(int place, int bin, int votes) { m_copies[place & (kCopies - 1)][bin] += votes; }

  AngleHistogram Total() const {
    AngleHistogram total{};
    for (const AngleHistogram& copy : m_copies) {
      for (int bin = 0; bin < kAngleBinCount; ++bin) total[bin] += copy[bin];
    }
    return total;
  }

 private:
  static constexpr int kCopies = 4;

  std::array<AngleHistogram, kCopies> m_copies{};
};

// The bins of the pairs from one point to a run of later ones. The tangent of a pair's angle to the
// nearer axis is dy / dx, or -dx / dy for a steep pair. Which of the two it is cannot be
// predicted, so there is no branch on it: `across - down` turns the sign for a steep pair. On a
// diagonal it makes the product a zero, which still has the sign of dx * dy. As in RowBins, the
// slopes of a batch are worked out first, several at once, and the table is read afterwards.
class PairBatches {
 public:
  static constexpr std::size_t kSize = 256;  // Affects only the speed.

  explicit PairBatches(std::span<const RealPoint> points) {
    for (const RealPoint point : points) {
      m_xs.push_back(point.x);
      m_ys.push_back(point.y);
    }
  }

  std::size_t PointCount() const { return m_xs.size(); }

  // The pairs of `from` with the points from `first` on, kSize at most.
  void Vote(std::size_t from, std::size_t first, int leastDistance, OffsetVotes& votes) {
    const std::size_t count = std::min(kSize, m_xs.size() - first);
    Measure(m_xs[from], m_ys[from], first, count);
    const SlopeBins& bins = SlopeTable();
    for (std::size_t k = 0; k < count; ++k) {
      const int apart = m_reaches[k] < leastDistance ? 0 : 1;
      votes.Add(static_cast<int>(k), bins.BinInStep(m_steps[k], m_slopes[k]), apart);
    }
  }

 private:
  // An aligned pair has the slope 0, of either sign, which lies well inside the middle bin. It is
  // kept from the quotient rather than chosen after it, since a choice after a division that might
  // be by zero would stop the loop from dividing several at once.
  void Measure(double fromX, double fromY, std::size_t first, std::size_t count) {
    const double* const xs = m_xs.data() + first;
    const double* const ys = m_ys.data() + first;
    for (std::size_t k = 0; k < count; ++k) {
      const double dx = xs[k] - fromX;
      const double dy = ys[k] - fromY;
      const double across = std::abs(dx);
      const double down = std::abs(dy);
      const double shorter = std::min(across, down);
      const double longer = std::max(std::max(across, down), kAlignedMaxPixels);
      const double rise = shorter < kAlignedMaxPixels ? 0.0 : shorter;
      m_slopes[k] = std::copysign(rise / longer, dx * dy * (across - down));
      m_steps[k] = SlopeBins::StepOf(m_slopes[k]);
      m_reaches[k] = across + down;
    }
  }

  std::vector<double> m_xs;
  std::vector<double> m_ys;
  std::array<double, kSize> m_slopes;
  std::array<int, kSize> m_steps;
  std::array<double, kSize> m_reaches;  // |dx| + |dy|.
};

// The votes of the offsets (dx, dy) at least `leastDistance` apart.
void VoteOffsetRow(const OffsetCounts& pairs, int dy, int leastDistance, RowBins& bins,
                   OffsetVotes& votes) {
  const int level = SlopeTable().BinOf(0);
  if (dy == 0) {
    for (int dx = std::max(1, leastDistance); dx <= pairs.MaxDx(); ++dx) {
      votes.Add(dx, level, pairs.At(dx, 0));
    }
    return;
  }
  if (dy >= leastDistance) votes.Add(0, level, pairs.At(0, dy));
  const int firstDx = std::max(1, leastDistance - dy);
  bins.Measure(dy, firstDx);
  for (int dx = firstDx; dx <= pairs.MaxDx(); ++dx) {
    votes.Add(dx, bins.Rightward(dx), pairs.At(dx, dy));
    votes.Add(-dx, bins.Leftward(dx), pairs.At(-dx, dy));
  }
}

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

// Whether counting the offsets of the samples costs less than voting their pairs one by one.
// Counting costs little for each pair, but every offset that the samples span must be voted.
bool CountingOffsetsPays(std::span<const RealPoint> samples, int mapWidth) {
  const auto sampleCount = static_cast<double>(samples.size());
  const double pairs = sampleCount * (sampleCount - 1) / 2;
  const int rows = Truncate(samples.back().y) - Truncate(samples.front().y) + 1;
  const double offsets = (2.0 * mapWidth - 1) * rows;
  return offsets * kOffsetCostInPairs < pairs;
}

// The column of the first foreground pixel from `x` on; the row's length without one. An outline
// is mostly background, which memchr passes over many pixels at a time.
int NextForeground(std::span<const Label> row, int x) {
  if (x >= std::ssize(row)) return static_cast<int>(row.size());
  const void* const found = std::memchr(row.data() + x, kLabelForeground, row.size() - x);
  return found != nullptr ? static_cast<int>(static_cast<const Label*>(found) - row.data())
                          : static_cast<int>(row.size());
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
    for (int x = NextForeground(row, 0); x < map.Width(); x = NextForeground(row, x + 1)) {
      if (toSkip-- > 0) continue;
      if (std::ssize(samples) >= count) return samples;
      samples.push_back({x + 0.5, y + 0.5});
      toSkip = stride - 1;
    }
  }
  return samples;
}

AngleHistogram VotePairAngles(std::span<const RealPoint> points, int leastDistance) {
  PairBatches batches(points);
  OffsetVotes votes;
  for (std::size_t from = 0; from < batches.PointCount(); ++from) {
    for (std::size_t first = from + 1; first < batches.PointCount(); first += PairBatches::kSize) {
      batches.Vote(from, first, leastDistance, votes);
    }
  }
  return votes.Total();
}

AngleHistogram VoteForegroundAngles(const LabelMap& map, int count, int stride, int leastDistance) {
  return VoteSampleAngles(SampleForeground(map, count, stride), map.Width(), leastDistance);
}

AngleHistogram VoteSampleAngles(std::span<const RealPoint> samples, int mapWidth,
                                int leastDistance) {
  if (samples.empty()) return {};
  if (!CountingOffsetsPays(samples, mapWidth)) return VotePairAngles(samples, leastDistance);
  OffsetCounts pairs(samples);
  RowBins bins(pairs.MaxDx() + 1);
  OffsetVotes votes;
  for (int firstDy = 0; firstDy <= pairs.MaxDy(); firstDy += pairs.BandRows()) {
    pairs.CountBand(firstDy);
    const int endDy = std::min(firstDy + pairs.BandRows(), pairs.MaxDy() + 1);
    for (int dy = firstDy; dy < endDy; ++dy) VoteOffsetRow(pairs, dy, leastDistance, bins, votes);
  }
  return votes.Total();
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
