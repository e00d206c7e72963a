// The tallies of the near pairs that check a centroid skew's peak. A near pair falls in one of four
// distance classes by the longer of its rounded spans; the closer the class, the wider the band of
// bins around the peak that the pair's bin may fall in to agree with it. Pairs longer along the
// rows count as horizontal, longer down the columns as vertical, and square ones only as near.
//
// TallyNearPair is the plain form, pair by pair; TallyNearPairs gives the same counts for a run of
// pairs from one point, four at a time.

#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "regiontoolkit/geometry.h"

namespace vesparol::zoning {

struct BinBand {
  int low = 0;
  int high = 0;

  bool Holds(int bin) const { return bin >= low && bin <= high; }
};

// The distance classes in pixels, nearest first, and the bands of the far, mid, near and nearest
// classes in that order.
struct NearPairRule {
  int nearest = 0;
  int near = 0;
  int mid = 0;
  int far = 0;
  std::array<BinBand, 4> bands;
};

struct NearPairCounts {
  std::int64_t nearPairs = 0;
  std::int64_t horizontal = 0;
  std::int64_t inHorizontal = 0;  // Inside their band.
  std::int64_t vertical = 0;
  std::int64_t inVertical = 0;

  bool operator==(const NearPairCounts&) const = default;
};

// Counts the pair of rounded spans dx and dy, both at least zero, when it lies within the far
// class; binOf() gives its bin, and is called only then.
template <typename BinOf>
void TallyNearPair(const NearPairRule& rule, int dx, int dy, BinOf binOf, NearPairCounts& counts) {
  if (dx > rule.far || dy > rule.far) return;
  ++counts.nearPairs;
  const BinBand& band = dx > rule.mid || dy > rule.mid           ? rule.bands[0]
                        : dx > rule.near || dy > rule.near       ? rule.bands[1]
                        : dx > rule.nearest || dy > rule.nearest ? rule.bands[2]
                                                                 : rule.bands[3];
  const bool agrees = band.Holds(binOf());
  if (dx > dy) {
    ++counts.horizontal;
    counts.inHorizontal += agrees;
  } else if (dx < dy) {
    ++counts.vertical;
    counts.inVertical += agrees;
  }
}

// RoundAbs of a span no longer than 2^30 and a half: as small and as finite as that, the span
// rounds without RoundAbs's guards against no number and overflow.
inline int RoundNearSpan(double span) { return static_cast<int>(std::abs(span) + 0.5); }

// TallyNearPair for the pairs from `from` to the points k from 0 to before `count` of the columns
// `xs` and `ys`, with the bins `bins`. Every span lies within 2^30 and a half.
void TallyNearPairs(const NearPairRule& rule, RealPoint from, const double* xs, const double* ys,
                    const std::int16_t* bins, int count, NearPairCounts& counts);

}  // namespace vesparol::zoning
