// Intervals of one line, filed under the cells of the line that they cover, so that a search for
// those meeting a stretch looks at the intervals near it rather than at all of them. The cells
// follow the coordinate in order, so two intervals that share a point share a cell.

#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace vesparol::zoning {

class SpanIndex {
 public:
  // Entry i is the stretch between starts[i] and ends[i], ends included; both lists are as long.
  SpanIndex(std::span<const double> starts, std::span<const double> ends);

  // Each entry that shares a point with the stretch between start and end, and perhaps some
  // more, once and in ascending order. An entry or a bound that is not finite meets everything.
  std::vector<int> Near(double start, double end) const;
  // The same, keeping only the entries that pass `keep`; they are tested before they are put in
  // order, so a search that turns most of them away sorts only the rest.
  template <typename Keep>
  std::vector<int> NearWhere(double start, double end, Keep keep) const;

 private:
  int Cell(double position) const;

  int m_count = 0;
  double m_origin = 0;
  double m_cellLength = 1;
  int m_cellCount = 1;
  std::vector<int> m_cellStarts;  // Into m_entries, one more than there are cells.
  std::vector<int> m_entries;     // Each cell's entries in ascending order.
  std::vector<int> m_firstCells;  // Of each entry, so that a search takes it from one cell only.
  struct LongEntry {
    int index;
    double low;
    double high;
  };
  std::vector<LongEntry> m_long;  // Entries that would fill many cells.
  std::vector<int> m_everywhere;  // Entries that are not finite.
};

template <typename Keep>
std::vector<int> SpanIndex::NearWhere(double start, double end, Keep keep) const {
  std::vector<int> near;
  if (!std::isfinite(start) || !std::isfinite(end)) {
    for (int i = 0; i < m_count; ++i) {
      if (keep(i)) near.push_back(i);
    }
    return near;
  }
  const double low = std::min(start, end);
  const double high = std::max(start, end);
  const int first = Cell(low);
  const int last = Cell(high);
  for (int cell = first; cell <= last; ++cell) {
    for (int k = m_cellStarts[cell]; k < m_cellStarts[cell + 1]; ++k) {
      const int i = m_entries[k];
      if ((cell == first || m_firstCells[i] == cell) && keep(i)) near.push_back(i);
    }
  }
  for (const LongEntry& entry : m_long) {
    if (entry.low <= high && low <= entry.high && keep(entry.index)) near.push_back(entry.index);
  }
  for (const int i : m_everywhere) {
    if (keep(i)) near.push_back(i);
  }
  std::ranges::sort(near);
  return near;
}

}  // namespace vesparol::zoning
