#include "regiontoolkit/shape_counts.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

// The pixels under a shape, split by whether they hold one value.
struct Tally {
  std::int64_t matching = 0;
  std::int64_t other = 0;
};

Tally TallyValue(const LabelMap& map, const RunShape& shape, Range rows, Label value) {
  Tally tally;
  ForEachRun(shape, map.BoundsOnRows(rows), [&](int y, Range run) {
    const std::int64_t matching = std::ranges::count(map.Row(y, run), value);
    tally.matching += matching;
    tally.other += run.Length() - matching;
  });
  return tally;
}

}  // namespace

std::int64_t CountRunShapeForeground(const LabelMap& map, const RunShape& shape, Range rows) {
  return TallyValue(map, shape, rows, kLabelForeground).matching;
}

std::int64_t CountRunShapeNonForeground(const LabelMap& map, const RunShape& shape, Range rows) {
  return TallyValue(map, shape, rows, kLabelForeground).other;
}

std::int64_t CountRunShapeValue(const LabelMap& map, BoxedRuns shape, Label value) {
  if (!BoxInsideBox(shape.box, map.Bounds())) return 0;
  return TallyValue(map, shape.runs, shape.box.Rows(), value).matching;
}

double RunShapeShareNotBackground(const LabelMap& map, const RunShape& shape, Range rows) {
  const Tally background = TallyValue(map, shape, rows, kLabelBackground);
  return Share(background.other, background.matching + background.other);
}

bool RunShapeHitsWindow(const Window& window, BoxedRuns shape) {
  const Box visible = Intersection(window.BoxInImage(), window.ImageSize().Bounds());
  bool hit = false;
  ForEachRun(shape.runs, Intersection(visible, shape.box), [&](int y, Range run) {
    for (int x = run.start; x < run.end && !hit; ++x) {
      hit = window.AtImage(x, y) == kLabelForeground;
    }
  });
  return hit;
}

bool RunShapeHasSetCode(const LabelMap& map, const RunShape& shape) {
  return TallyValue(map, shape, kAllRows, kSetCode).matching > 0;
}

// Four partial histograms, so that a run of equal levels does not wait on one counter; a page's
// background region alone holds most of the image, and is counted again after every reshaping.
// Most of that background is one level, so a block of sixteen that all hold the level of the last
// such block is counted with one add; any other block takes its level from its last byte.
LevelCounts CountRunShapeLevels(const ByteMap& plane, const RunShape& shape) {
  constexpr int kLanes = 4;
  constexpr int kBlock = 16;
  constexpr int kWholeBlock = 0xFFFF;
  std::array<LevelCounts, kLanes> lanes{};
  std::uint8_t uniform = 0;
  __m128i uniformBytes = _mm_setzero_si128();
  ForEachRun(shape, plane.Bounds(), [&](int y, Range run) {
    const std::span<const std::uint8_t> levels = plane.Row(y, run);
    std::size_t i = 0;
    for (; i + kBlock <= levels.size(); i += kBlock) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&levels[i]));
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(block, uniformBytes)) == kWholeBlock) {
        lanes[0][uniform] += kBlock;
        continue;
      }
      for (std::size_t k = i; k < i + kBlock; k += kLanes) {
        ++lanes[0][levels[k]];
        ++lanes[1][levels[k + 1]];
        ++lanes[2][levels[k + 2]];
        ++lanes[3][levels[k + 3]];
      }
      uniform = levels[i + kBlock - 1];
      uniformBytes = _mm_set1_epi8(static_cast<char>(uniform));
    }
    for (; i + kLanes <= levels.size(); i += kLanes) {
      ++lanes[0][levels[i]];
      ++lanes[1][levels[i + 1]];
      ++lanes[2][levels[i + 2]];
      ++lanes[3][levels[i + 3]];
    }
    for (; i < levels.size(); ++i) ++lanes[0][levels[i]];
  });
  LevelCounts counts{};
  for (std::size_t level = 0; level < counts.size(); ++level) {
    counts[level] = lanes[0][level] + lanes[1][level] + lanes[2][level] + lanes[3][level];
  }
  return counts;
}

}  // namespace vesparol
