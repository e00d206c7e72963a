// A run ends where a pixel differs from the next one along its row, or from the one below it in its
// column. Most of a work map is long runs, so the ends are found by comparing sixteen pixels with
// their neighbours at once, and only the ends are visited. All columns advance together, which
// reads the map in the order in which it is stored.

#include "imagelib/finders/photo/work_map_runs.h"

#include <emmintrin.h>

#include <algorithm>
#include <span>
#include <vector>

#include "regiontoolkit/byte_masks.h"

namespace vesparol::imagelib {
namespace {

// Bit i set where first[i] and second[i] differ, for i below `count`, at most kMaskBytes.
ByteMask DifferenceMask(const std::uint8_t* first, const std::uint8_t* second, int count) {
  if (count == kMaskBytes) {
    const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    const __m128i seconds = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second));
    return ~static_cast<ByteMask>(_mm_movemask_epi8(_mm_cmpeq_epi8(firsts, seconds))) &
           LowBits(kMaskBytes);
  }
  ByteMask mask = 0;
  for (int i = 0; i < count; ++i) mask |= static_cast<ByteMask>(first[i] != second[i]) << i;
  return mask;
}

class Tallier {
 public:
  explicit Tallier(int longestShortRun) : m_longestShortRun(longestShortRun) {}

  void Add(Label label, int length) {
    if (label == kLabelForeground) Add(m_tallies.ink, length);
    if (label == kLabelBackground) Add(m_tallies.gaps, length);
  }

  const RunTallies& Tallies() const { return m_tallies; }

 private:
  void Add(RunTally& tally, int length) const {
    ++tally.runs;
    tally.length += length;
    if (length > m_longestShortRun) return;
    ++tally.shortRuns;
    tally.shortLength += length;
  }

  int m_longestShortRun;
  RunTallies m_tallies;
};

void TallyRowRuns(Tallier& tallier, std::span<const Label> row) {
  const int width = static_cast<int>(row.size());
  int start = 0;
  for (int from = 0; from + 1 < width; from += kMaskBytes) {
    const int count = std::min(kMaskBytes, width - 1 - from);
    ForEachBit(DifferenceMask(&row[from], &row[from + 1], count), [&](int i) {
      const int end = from + i + 1;
      tallier.Add(row[start], end - start);
      start = end;
    });
  }
  if (width > 0) tallier.Add(row[start], width - start);
}

void TallyColumnRuns(Tallier& tallier, const LabelMap& map) {
  const int width = map.Width();
  std::vector<int> runTops(width);
  for (int y = 1; y < map.Height(); ++y) {
    const std::span above = map.Row(y - 1);
    const std::span row = map.Row(y);
    for (int from = 0; from < width; from += kMaskBytes) {
      const int count = std::min(kMaskBytes, width - from);
      ForEachBit(DifferenceMask(&row[from], &above[from], count), [&](int i) {
        const int x = from + i;
        tallier.Add(above[x], y - runTops[x]);
        runTops[x] = y;
      });
    }
  }
  if (map.Height() == 0) return;
  const std::span bottom = map.Row(map.Height() - 1);
  for (int x = 0; x < width; ++x) tallier.Add(bottom[x], map.Height() - runTops[x]);
}

}  // namespace

RunTallies TallyRuns(const LabelMap& map, int longestShortRun) {
  Tallier tallier(longestShortRun);
  for (int y = 0; y < map.Height(); ++y) TallyRowRuns(tallier, map.Row(y));
  TallyColumnRuns(tallier, map);
  return tallier.Tallies();
}

}  // namespace vesparol::imagelib
