// The steps of the rounded angle lie where the angle passes half a bin: bin k begins at the
// tangent of (k - 0.5) bins. The standard tangent places them far closer than kCellMargin to where
// AngleBinTable's formula steps, and a cell names a step when the step lies within twice the
// margin of it: once for the float tangent's error, once more to spare.

#include "zoning/core/centroid_pair_bins.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace vesparol::zoning {
namespace {

// Coordinates of this size differ by far less than a float's range.
constexpr double kLargestCoordinate = 1e12;

bool WithinReach(double coordinate) { return std::abs(coordinate) <= kLargestCoordinate; }

std::array<double, kMostAngleBins> StepTangents() {
  std::array<double, kMostAngleBins> steps{};
  for (int k = 0; k < kMostAngleBins; ++k) steps[k] = std::tan((k + 0.5) * kAngleBinRadians);
  return steps;
}

constexpr int kGroup = 4;  // Pairs to a register, each voting in its own histogram.
static_assert(kGroup == PairVotes::kLanes);
constexpr int kStep = 8;  // Bins to a register.
constexpr int kSideCells = PairBinKernel::kCells + 1;

// The cells of four pairs from one point.
class FourPairs {
 public:
  explicit FourPairs(RealPoint from) : m_fromX(_mm_set1_pd(from.x)), m_fromY(_mm_set1_pd(from.y)) {}

  __m128i Cells(const double* xs, const double* ys) const {
    const __m128 dx = Spans(xs, m_fromX);
    const __m128 dy = Spans(ys, m_fromY);
    const __m128 spanX = _mm_and_ps(dx, Magnitude());
    const __m128 spanY = _mm_and_ps(dy, Magnitude());
    const __m128 plainMaxSpan = _mm_set1_ps(kPlainMaxSpan);
    const __m128 shorter = _mm_min_ps(spanX, spanY);
    // Raised to the plain limit only where PairBin takes the pair, so that no lane divides zero
    // by zero.
    const __m128 longer = _mm_max_ps(_mm_max_ps(spanX, spanY), plainMaxSpan);
    const __m128 cellsPerTangent = _mm_set1_ps(static_cast<float>(PairBinKernel::kCells));
    const __m128 tangentCells = _mm_mul_ps(_mm_div_ps(shorter, longer), cellsPerTangent);
    // The last cell, which is plain, for pairs that may be level; tangents reach it only there.
    const __m128 plain = _mm_cmple_ps(shorter, plainMaxSpan);
    const __m128 sideCells = _mm_max_ps(tangentCells, _mm_and_ps(plain, cellsPerTangent));
    // A pair along the rows whose steps have one sign, or one across them whose steps have
    // opposite signs, lies above the level bin. Equal spans give the tangent 1, whose cell is
    // plain, so that comparing the floats decides the direction of every other pair as the
    // doubles do.
    const __m128i oppositeSigns = _mm_srai_epi32(_mm_castps_si128(_mm_xor_ps(dx, dy)), 31);
    const __m128i acrossRows = _mm_castps_si128(_mm_cmpgt_ps(spanY, spanX));
    const __m128i belowSide =
        _mm_and_si128(_mm_xor_si128(oppositeSigns, acrossRows), _mm_set1_epi32(kSideCells));
    return _mm_add_epi32(_mm_cvttps_epi32(sideCells), belowSide);
  }

 private:
  static __m128 Magnitude() { return _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)); }

  // The steps of four pairs along one axis, as doubles, rounded to floats.
  static __m128 Spans(const double* to, __m128d from) {
    return _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(_mm_loadu_pd(to), from)),
                         _mm_cvtpd_ps(_mm_sub_pd(_mm_loadu_pd(to + 2), from)));
  }

  __m128d m_fromX;
  __m128d m_fromY;
};

// The kernel's tables, as the steps read them.
struct PairCells {
  const std::uint16_t* bins;
  const double* steps;
  const AngleBinTable& plain;

  // A pair of a cell near a step lies far from every other step, and is neither level nor as long
  // one way as the other, so its side is the cell's, and its double tangent, worked out as
  // PairBin works it out, counts the steps below it; a hair from the step, PairBin decides.
  int BinApart(RealPoint from, RealPoint to, int mark) const {
    if (mark == PairBinKernel::kPlainBin) return plain.PairBin(from, to);
    const bool above = mark < PairBinKernel::kBelowStep;
    const int step = mark - (above ? PairBinKernel::kAboveStep : PairBinKernel::kBelowStep);
    const double spanX = std::abs(to.x - from.x);
    const double spanY = std::abs(to.y - from.y);
    const double tangent = std::min(spanX, spanY) / std::max(spanY, spanX);
    if (std::abs(tangent - steps[step]) <= PairBinKernel::kStepHair) return plain.PairBin(from, to);
    const int offset = step + static_cast<int>(tangent > steps[step]);
    return above ? kLevelPairBin + offset : kLevelPairBin - offset;
  }
};

// Two groups of four cells, stored and their bins looked up one by one; the marks among them are
// found by or'ing the bins together. Only the first `used` pairs are taken.
template <typename Take>
void BinStep(const PairCells& cells, const FourPairs& four, RealPoint from, const double* xs,
             const double* ys, int used, Take take) {
  alignas(16) std::array<std::int32_t, kStep> pairCells;
  _mm_store_si128(reinterpret_cast<__m128i*>(pairCells.data()), four.Cells(xs, ys));
  _mm_store_si128(reinterpret_cast<__m128i*>(pairCells.data() + kGroup),
                  four.Cells(xs + kGroup, ys + kGroup));
  int marks = 0;
  [&]<int... kPairs>(std::integer_sequence<int, kPairs...>) {
    const std::array<int, kStep> bins = {cells.bins[pairCells[kPairs]]...};
    ((marks |= bins[kPairs]), ...);
    ((kPairs < used ? take(kPairs, bins[kPairs]) : void()), ...);
  }
  (std::make_integer_sequence<int, kStep>{});
  if ((marks & PairBinKernel::kMarkBit) == 0) return;
  // Rare: the marks are looked up again rather than kept.
  for (int pair = 0; pair < used; ++pair) {
    const int mark = cells.bins[pairCells[pair]];
    if ((mark & PairBinKernel::kMarkBit) != 0) {
      take(pair, cells.BinApart(from, {xs[pair], ys[pair]}, mark));
    }
  }
}

// Calls take(step, pair, bin) for the pair `pair` of the step from `step` on. The last few points
// are copied beside copies of `from` to fill a step.
template <typename Take>
void BinPairs(const PairCells& cells, RealPoint from, const double* xs, const double* ys, int count,
              Take take) {
  const FourPairs four(from);
  int step = 0;
  for (; step + kStep <= count; step += kStep) {
    BinStep(cells, four, from, xs + step, ys + step, kStep,
            [&](int pair, int bin) { take(step, pair, bin); });
  }
  if (step == count) return;
  std::array<double, kStep> lastXs;
  std::array<double, kStep> lastYs;
  lastXs.fill(from.x);
  lastYs.fill(from.y);
  std::copy(xs + step, xs + count, lastXs.begin());
  std::copy(ys + step, ys + count, lastYs.begin());
  BinStep(cells, four, from, lastXs.data(), lastYs.data(), count - step,
          [&](int pair, int bin) { take(step, pair, bin); });
}

}  // namespace

std::optional<PointColumns> ColumnsOf(std::span<const RealPoint> points) {
  PointColumns columns;
  columns.xs.reserve(points.size());
  columns.ys.reserve(points.size());
  for (const RealPoint point : points) {
    if (!WithinReach(point.x) || !WithinReach(point.y)) return std::nullopt;
    columns.xs.push_back(point.x);
    columns.ys.push_back(point.y);
  }
  return columns;
}

std::vector<std::int64_t> PairVotes::Summed() const {
  std::vector<std::int64_t> votes(kBinCount);
  for (int lane = 0; lane < kLanes; ++lane) {
    for (int bin = 0; bin < kBinCount; ++bin) votes[bin] += m_counts[lane * kSlots + bin];
  }
  return votes;
}

// The cells between the reaches of two steps hold the bins of the steps below them; a cell within
// twice the margin of a step names that step. The steps lie far further apart than a cell and
// the margins, so that no cell is near two.
PairBinKernel::PairBinKernel() : m_cellBins(2 * kSideCells, kPlainBin), m_steps(StepTangents()) {
  constexpr double kReach = 2 * kCellMargin;
  const auto fill = [&](int begin, int end, int above, int below) {
    std::fill(m_cellBins.begin() + begin, m_cellBins.begin() + end,
              static_cast<std::uint16_t>(above));
    std::fill(m_cellBins.begin() + kSideCells + begin, m_cellBins.begin() + kSideCells + end,
              static_cast<std::uint16_t>(below));
  };
  int clear = 0;  // The first cell past the reach of the last step.
  for (int k = 0; k < kMostAngleBins; ++k) {
    const int near = std::max(clear, static_cast<int>((m_steps[k] - kReach) * kCells));
    fill(clear, near, kLevelPairBin + k, kLevelPairBin - k);
    clear = static_cast<int>((m_steps[k] + kReach) * kCells) + 1;
    fill(near, clear, kAboveStep + k, kBelowStep + k);
  }
  fill(clear, kCells, kLevelPairBin + kMostAngleBins, kLevelPairBin - kMostAngleBins);
}

void PairBinKernel::BinChunk(RealPoint from, const PointColumns& to, int first, int count,
                             std::int16_t* bins) const {
  BinPairs({m_cellBins.data(), m_steps.data(), m_bins}, from, to.xs.data() + first,
           to.ys.data() + first, count, [&](int step, int pair, int bin) {
             bins[step + pair] = static_cast<std::int16_t>(bin);
           });
}

// A pair decided apart votes twice: in its mark's slot, which is never read, and in its bin. Steps
// hold whole groups, so a pair's place in its step tells its histogram.
void PairBinKernel::VoteChunk(RealPoint from, const PointColumns& to, int first, int count,
                              PairVotes& votes) const {
  std::int64_t* const counts = votes.Lane(0);
  BinPairs({m_cellBins.data(), m_steps.data(), m_bins}, from, to.xs.data() + first,
           to.ys.data() + first, count, [&](int, int pair, int bin) {
             // Bins are never negative: as an unsigned index, the lane's offset folds into the
             // address.
             ++(counts + (pair % kGroup) * PairVotes::kSlots)[static_cast<unsigned>(bin)];
           });
}

}  // namespace vesparol::zoning
