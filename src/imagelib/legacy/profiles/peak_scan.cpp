/*
 * Reduces a list of runs to a count and a few widths, from which callers judge how even the runs
 * are.
 */
#include "imagelib/legacy/profiles/peak_scan.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {

PeakRuns SummarisePeakRuns(std::span<const Range> runs) {
  // `minmax` needs at least one element, and so do `front` and `back`.
  if (runs.empty()) return {};
  const auto [narrowest, widest] = std::ranges::minmax(runs, {}, &Range::Length);
  std::int64_t totalWidth = 0;
  for (const Range& run : runs) totalWidth += run.Length();
  // Runs 4, 6 and 11 long give a mean of 7 but an end width of 7.5.
  return {.count = static_cast<int>(runs.size()),
          .widest = widest.Length(),
          .narrowest = narrowest.Length(),
          .meanWidth = Share(totalWidth, std::ssize(runs)),
          .endWidth = (runs.front().Length() + runs.back().Length()) / 2.0};
}

}  // namespace vesparol::imagelib
