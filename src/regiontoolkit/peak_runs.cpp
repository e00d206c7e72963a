// A run grows from a local maximum, first to the left and then to the right, for as long as the
// signal holds a fixed share of the highest value met. The cut is relative, so a faint line and a
// bold one of the same height get the same width. The scan only moves rightwards, which makes one
// position enough to remember what earlier runs have taken.

#include "regiontoolkit/peak_runs.h"

#include <algorithm>

namespace vesparol {
namespace {

constexpr double kFlankMinShareOfTop = 0.35;
constexpr double kFlatMaxRise = 1e-6;

bool IsLocalMaximum(std::span<const double> signal, Range range, int position) {
  return (position == range.start || signal[position - 1] <= signal[position]) &&
         (position + 1 == range.end || signal[position + 1] <= signal[position]);
}

// Raising the top before comparing takes the same values as comparing first: a value that raises a
// top of 0 or more passes either way, and a top below 0 stops at its neighbours, which are no
// higher.
Range GrowRun(std::span<const double> signal, Range room, int peak) {
  double top = signal[peak];
  const auto joins = [&](int position) {
    top = std::max(top, signal[position]);
    return signal[position] >= kFlankMinShareOfTop * top;
  };
  Range run{peak, peak + 1};
  while (run.start > room.start && joins(run.start - 1)) --run.start;
  while (run.end < room.end && joins(run.end)) ++run.end;
  return run;
}

// What still falls, or lies flat, after a run is its foot and not a new peak.
int NextRise(std::span<const double> signal, int position, int end) {
  while (position < end && signal[position] <= signal[position - 1] + kFlatMaxRise) ++position;
  return position;
}

}  // namespace

std::vector<Range> FindPeakRuns(std::span<const double> signal, const PeakRunSearch& search) {
  const Range range{std::max(search.range.start, 0),
                    std::min(search.range.end, static_cast<int>(signal.size()))};
  std::vector<Range> runs;
  Range untaken = range;
  for (int position = range.start; position < range.end;) {
    if (signal[position] < search.minLevel || !IsLocalMaximum(signal, range, position)) {
      ++position;
      continue;
    }
    const Range run = GrowRun(signal, untaken, position);
    const bool accepted = run.Length() >= search.minWidth;
    if (accepted) runs.push_back(run);

    // A run takes the positions it grew over, but not the maximum it grew from.
    const bool takesItsLastPosition =
        run.end > position + 1 || (accepted && !search.runsMayOverlap);
    if (takesItsLastPosition) {
      untaken.start = run.end;
    } else if (run.start < position) {
      untaken.start = position;
    }
    // The position that stopped the growth is no candidate.
    position = NextRise(signal, run.end + 1, range.end);
  }
  return runs;
}

}  // namespace vesparol
