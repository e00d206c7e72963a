// The pair bins of one centroid against a run of others, many pairs at a time.
//
// A pair's bin is that of the shorter of its spans over the longer, through AngleBinTable. Here the
// spans are worked out as doubles, as AngleBinTable::PairBin works them out, and then rounded to
// floats, so that four pairs share one division. Each rounding moves the quotient by at most a
// 2^-24 part and the tangent is at most 1, so the float tangent lies within 2e-7 of the double one.
// A coarse table of the tangents' cells then gives the bin: a cell whose tangents, widened by
// kCellMargin on both sides, reach no step of the rounded angle holds one bin for every double
// tangent that its float tangents may stand for. A cell near a step instead names that step: its
// pairs are decided by their double tangent against the step's, and only a pair a hair from the
// step takes AngleBinTable::PairBin itself, as do pairs that may be level and pairs as long one
// way as the other, so that every pair gets the bin that PairBin gives it.

#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/core/angle_bins.h"

namespace vesparol::zoning {

// The points as two columns, so that four pairs load in four registers.
struct PointColumns {
  std::vector<double> xs;
  std::vector<double> ys;

  int Count() const { return static_cast<int>(xs.size()); }
};

// Only where no difference of two coordinates can reach a float's range or be no number; nothing
// for points beyond that, which the plain PairBin takes.
std::optional<PointColumns> ColumnsOf(std::span<const RealPoint> points);

// Pair votes, one count in each pair's bin, over four histograms: pairs that keep voting for the
// same bin then add to one count only every fourth pair. Each histogram has more slots past its
// bins, which take the votes of the pairs that the kernel decides apart and are never read.
class PairVotes {
 public:
  static constexpr int kLanes = 4;
  static constexpr int kBinCount = 2 * kLevelPairBin + 1;
  static constexpr int kSlots = 1024;

  std::int64_t* Lane(int lane) { return m_counts.data() + lane * kSlots; }
  void Add(int pair, int bin) { ++m_counts[(pair % kLanes) * kSlots + bin]; }
  // From 0 to 2 kLevelPairBin.
  std::vector<std::int64_t> Summed() const;

 private:
  std::vector<std::int64_t> m_counts = std::vector<std::int64_t>(kLanes * kSlots);
};

class PairBinKernel {
 public:
  PairBinKernel();

  // Bins the pairs from `from` to the points of `to` from `first` to before `end`, a chunk at a
  // time: calls visit(start, bins) with the bins of the points from `start` on.
  template <typename Visit>
  void ForEachChunk(RealPoint from, const PointColumns& to, int first, int end, Visit visit) const {
    std::array<std::int16_t, kChunk> bins;
    for (int start = first; start < end; start += kChunk) {
      const int count = std::min(kChunk, end - start);
      BinChunk(from, to, start, count, bins.data());
      visit(start, std::span<const std::int16_t>(bins.data(), count));
    }
  }

  // Counts the votes of the pairs from `from` to the points of `to` from `first` to before `end`.
  void Vote(RealPoint from, const PointColumns& to, int first, int end, PairVotes& votes) const {
    for (int start = first; start < end; start += kChunk) {
      VoteChunk(from, to, start, std::min(kChunk, end - start), votes);
    }
  }

  static constexpr int kChunk = 256;
  // A power of two, so that scaling a tangent to its cell is exact.
  static constexpr int kCells = 16384;
  // Far wider than the float tangent's error, far narrower than a cell.
  static constexpr double kCellMargin = 1e-6;
  // Every mark has this bit, and no bin has it, so that one test of the bins or'ed together tells
  // whether any of them is a mark.
  static constexpr int kMarkBit = 512;
  static_assert(PairVotes::kBinCount <= kMarkBit && 2 * kMarkBit == PairVotes::kSlots);
  // Stands for the bin of a pair that PairBin takes.
  static constexpr std::int16_t kPlainBin = kMarkBit;
  // Stands for the bins on either side of step k of the rounded angle, from the least tangent of
  // bin k + 1 on: kAboveStep + k above the level bin, kBelowStep + k below it.
  static constexpr std::int16_t kAboveStep = kPlainBin + 1;
  static constexpr std::int16_t kBelowStep = kAboveStep + kMostAngleBins;
  static_assert(kBelowStep + kMostAngleBins <= PairVotes::kSlots);
  // Double tangents this close to a step's standard tangent take PairBin. The standard tangent
  // lies a few doubles from where AngleBinTable's bin steps, and the table takes its formula only
  // within 1e-9 of that, so twice as wide covers both.
  static constexpr double kStepHair = 2e-9;

  // The bin of every pair whose float tangent falls in the cell, kPlainBin, or the mark of a
  // step: the pairs above the level bin, then from kCells + 1 on those below it.
  int CellBin(int cell) const { return m_cellBins[cell]; }
  // The standard tangent of (k + 0.5) bins, where step k lies.
  double StepTangent(int k) const { return m_steps[k]; }

 private:
  // For a count of at most kChunk; `bins` holds kChunk.
  void BinChunk(RealPoint from, const PointColumns& to, int first, int count,
                std::int16_t* bins) const;
  void VoteChunk(RealPoint from, const PointColumns& to, int first, int count,
                 PairVotes& votes) const;

  std::vector<std::uint16_t> m_cellBins;  // The last cell of either side holds the tangent 1.
  std::array<double, kMostAngleBins> m_steps;
  const AngleBinTable& m_bins = AngleBinTable::Get();
};

// Calls visit(k) for each point k of `to` from `first` to before `end`, in order, that lies no
// further than `reach` from `from` along either axis; two points to a register.
template <typename Visit>
void ForEachPointWithin(RealPoint from, const PointColumns& to, int first, int end, double reach,
                        Visit visit) {
  const double* const xs = to.xs.data();
  const double* const ys = to.ys.data();
  const __m128d fromX = _mm_set1_pd(from.x);
  const __m128d fromY = _mm_set1_pd(from.y);
  const __m128d limit = _mm_set1_pd(reach);
  const __m128d magnitude = _mm_castsi128_pd(_mm_set_epi32(0x7FFFFFFF, -1, 0x7FFFFFFF, -1));
  const auto within = [&](int k) {
    const __m128d spanX = _mm_and_pd(_mm_sub_pd(_mm_loadu_pd(xs + k), fromX), magnitude);
    const __m128d spanY = _mm_and_pd(_mm_sub_pd(_mm_loadu_pd(ys + k), fromY), magnitude);
    return _mm_movemask_pd(_mm_and_pd(_mm_cmple_pd(spanX, limit), _mm_cmple_pd(spanY, limit)));
  };
  int k = first;
  for (; k + 4 <= end; k += 4) {
    const auto mask = static_cast<std::uint32_t>(within(k) | within(k + 2) << 2);
    for (std::uint32_t bits = mask; bits != 0; bits &= bits - 1) visit(k + std::countr_zero(bits));
  }
  for (; k < end; ++k) {
    if (std::abs(xs[k] - from.x) <= reach && std::abs(ys[k] - from.y) <= reach) visit(k);
  }
}

// A pair whose shorter span rounds to a float no greater than this may be level: PairBin takes it.
// Twice the level limit, so that the float's rounding cannot carry a level pair past it.
inline constexpr float kPlainMaxSpan = static_cast<float>(2 * kAlignedMaxPixels);

}  // namespace vesparol::zoning
