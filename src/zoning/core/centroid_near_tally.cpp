// Four pairs to a register: the spans round as doubles and compare as 32-bit lanes, each class and
// band is chosen by masks rather than branches, and each count gathers in its lanes as the
// negated sum of its masks until the run ends.

#include "zoning/core/centroid_near_tally.h"

#include <emmintrin.h>

#include <cstdint>

namespace vesparol::zoning {
namespace {

constexpr int kGroup = 4;

// The rounded spans of four pairs along one axis, as RoundNearSpan rounds them.
__m128i RoundedSpans(const double* to, __m128d from) {
  const __m128d magnitude = _mm_castsi128_pd(_mm_set_epi32(0x7FFFFFFF, -1, 0x7FFFFFFF, -1));
  const __m128d half = _mm_set1_pd(0.5);
  const auto round = [&](const double* pair) {
    return _mm_cvttpd_epi32(
        _mm_add_pd(_mm_and_pd(_mm_sub_pd(_mm_loadu_pd(pair), from), magnitude), half));
  };
  return _mm_unpacklo_epi64(round(to), round(to + 2));
}

__m128i Select(__m128i mask, __m128i chosen, __m128i other) {
  return _mm_or_si128(_mm_and_si128(mask, chosen), _mm_andnot_si128(mask, other));
}

__m128i Beyond(__m128i dx, __m128i dy, int limit) {
  const __m128i limits = _mm_set1_epi32(limit);
  return _mm_or_si128(_mm_cmpgt_epi32(dx, limits), _mm_cmpgt_epi32(dy, limits));
}

std::int64_t LaneSum(__m128i lanes) {
  alignas(16) std::int32_t each[kGroup];
  _mm_store_si128(reinterpret_cast<__m128i*>(each), lanes);
  return std::int64_t{each[0]} + each[1] + each[2] + each[3];
}

}  // namespace

// Each lane of a count falls by one for each pair it counts, so a run of up to 2^31 groups stays
// within its lanes.
void TallyNearPairs(const NearPairRule& rule, RealPoint from, const double* xs, const double* ys,
                    const std::int16_t* bins, int count, NearPairCounts& counts) {
  const __m128d fromX = _mm_set1_pd(from.x);
  const __m128d fromY = _mm_set1_pd(from.y);
  __m128i lows[4];
  __m128i highs[4];
  for (int band = 0; band < 4; ++band) {
    lows[band] = _mm_set1_epi32(rule.bands[band].low);
    highs[band] = _mm_set1_epi32(rule.bands[band].high);
  }
  __m128i nearPairs = _mm_setzero_si128();
  __m128i horizontal = _mm_setzero_si128();
  __m128i inHorizontal = _mm_setzero_si128();
  __m128i vertical = _mm_setzero_si128();
  __m128i inVertical = _mm_setzero_si128();
  int k = 0;
  for (; k + kGroup <= count; k += kGroup) {
    const __m128i dx = RoundedSpans(xs + k, fromX);
    const __m128i dy = RoundedSpans(ys + k, fromY);
    const __m128i within = _mm_xor_si128(Beyond(dx, dy, rule.far), _mm_set1_epi32(-1));
    const __m128i mid = Beyond(dx, dy, rule.mid);
    const __m128i near = Beyond(dx, dy, rule.near);
    const __m128i nearest = Beyond(dx, dy, rule.nearest);
    const __m128i low =
        Select(mid, lows[0], Select(near, lows[1], Select(nearest, lows[2], lows[3])));
    const __m128i high =
        Select(mid, highs[0], Select(near, highs[1], Select(nearest, highs[2], highs[3])));
    const __m128i bin = _mm_unpacklo_epi16(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bins + k)), _mm_setzero_si128());
    const __m128i outside = _mm_or_si128(_mm_cmpgt_epi32(low, bin), _mm_cmpgt_epi32(bin, high));
    const __m128i agreeing = _mm_andnot_si128(outside, within);
    const __m128i along = _mm_cmpgt_epi32(dx, dy);
    const __m128i across = _mm_cmpgt_epi32(dy, dx);
    nearPairs = _mm_add_epi32(nearPairs, within);
    horizontal = _mm_add_epi32(horizontal, _mm_and_si128(along, within));
    inHorizontal = _mm_add_epi32(inHorizontal, _mm_and_si128(along, agreeing));
    vertical = _mm_add_epi32(vertical, _mm_and_si128(across, within));
    inVertical = _mm_add_epi32(inVertical, _mm_and_si128(across, agreeing));
  }
  counts.nearPairs -= LaneSum(nearPairs);
  counts.horizontal -= LaneSum(horizontal);
  counts.inHorizontal -= LaneSum(inHorizontal);
  counts.vertical -= LaneSum(vertical);
  counts.inVertical -= LaneSum(inVertical);
  for (; k < count; ++k) {
    TallyNearPair(
        rule, RoundNearSpan(xs[k] - from.x), RoundNearSpan(ys[k] - from.y),
        [&] { return int{bins[k]}; }, counts);
  }
}

}  // namespace vesparol::zoning
