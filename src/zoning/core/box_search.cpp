// Two boxes overlap when each one's start lies before the other's end, along both axes. A box is
// laid out as x0, x1, y0, y1, so one SSE2 compare tests its starts against the ends of the box
// searched for and another its ends against that box's starts; the lanes each compare answers
// are kept, and a box overlaps when all four hold. The compares are signed, as the coordinates.

#include "zoning/core/box_search.h"

#include <emmintrin.h>

#include <algorithm>

namespace vesparol::zoning {

int NextOverlappingBox(std::span<const Box> boxes, const Box& box, int from) {
  static_assert(sizeof(Box) == 4 * sizeof(int));
  const int count = static_cast<int>(boxes.size());
  const __m128i ends = _mm_set_epi32(0, box.y1, 0, box.x1);
  const __m128i starts = _mm_set_epi32(box.y0, 0, box.x0, 0);
  const __m128i startLanes = _mm_set_epi32(0, -1, 0, -1);  // Lanes 0 and 2: x0 and y0.
  for (int i = std::max(from, 0); i < count; ++i) {
    const __m128i other = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&boxes[i]));
    const __m128i startsBefore = _mm_cmplt_epi32(other, ends);
    const __m128i endsAfter = _mm_cmpgt_epi32(other, starts);
    const __m128i holds = _mm_or_si128(_mm_and_si128(startLanes, startsBefore),
                                       _mm_andnot_si128(startLanes, endsAfter));
    if (_mm_movemask_epi8(holds) == 0xFFFF) return i;
  }
  return count;
}

}  // namespace vesparol::zoning
