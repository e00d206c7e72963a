// An entry is filed in every cell from that of its start to that of its end. A search over the
// cells from that of its own start to that of its end would meet an entry in each cell the two
// share; it takes the entry only from the first of those, which is the entry's own first cell or
// the search's first cell, and so needs no record of what it has taken. An entry that would fill
// many cells, a large blob among specks, is kept aside instead and compared with each search.

#include "zoning/core/span_index.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "regiontoolkit/geometry.h"

namespace vesparol::zoning {
namespace {

// Enough cells that an interval a few pixels long meets only a few entries besides its own.
constexpr int kMaxCells = 1024;
// An entry longer than this many cells is compared with every search rather than filed.
constexpr int kMostFiledCells = 8;

bool IsFinite(double start, double end) { return std::isfinite(start) && std::isfinite(end); }

}  // namespace

SpanIndex::SpanIndex(std::span<const double> starts, std::span<const double> ends)
    : m_count(static_cast<int>(starts.size())), m_firstCells(starts.size()) {
  bool anyFinite = false;
  double lowest = 0;
  double highest = 0;
  std::vector<double> lengths;
  for (int i = 0; i < m_count; ++i) {
    if (!IsFinite(starts[i], ends[i])) continue;
    const double low = std::min(starts[i], ends[i]);
    const double high = std::max(starts[i], ends[i]);
    lowest = anyFinite ? std::min(lowest, low) : low;
    highest = anyFinite ? std::max(highest, high) : high;
    anyFinite = true;
    lengths.push_back(high - low);
  }
  m_origin = lowest;
  m_cellCount = std::clamp(m_count, 1, kMaxCells);
  if (highest > lowest) m_cellLength = (highest - lowest) / m_cellCount;
  // Cells no shorter than the middle entry, so that most entries fill a cell or two and only a
  // few are long; the cells beyond the line's end then stay empty.
  if (!lengths.empty()) {
    const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
    std::nth_element(lengths.begin(), middle, lengths.end());
    m_cellLength = std::max(m_cellLength, *middle);
  }

  m_cellStarts.assign(static_cast<std::size_t>(m_cellCount) + 1, 0);
  std::vector<Range> filedCells(starts.size());  // Empty for an entry not filed.
  for (int i = 0; i < m_count; ++i) {
    if (!IsFinite(starts[i], ends[i])) {
      m_everywhere.push_back(i);
      continue;
    }
    const double low = std::min(starts[i], ends[i]);
    const double high = std::max(starts[i], ends[i]);
    const Range cells{Cell(low), Cell(high) + 1};
    if (cells.Length() > kMostFiledCells) {
      m_long.push_back({i, low, high});
      continue;
    }
    m_firstCells[i] = cells.start;
    filedCells[i] = cells;
    for (int cell = cells.start; cell < cells.end; ++cell) ++m_cellStarts[cell + 1];
  }
  std::partial_sum(m_cellStarts.begin(), m_cellStarts.end(), m_cellStarts.begin());
  m_entries.resize(m_cellStarts.back());
  std::vector<int> filled(m_cellStarts.begin(), m_cellStarts.end() - 1);
  for (int i = 0; i < m_count; ++i) {
    for (int cell = filedCells[i].start; cell < filedCells[i].end; ++cell) {
      m_entries[filled[cell]++] = i;
    }
  }
}

std::vector<int> SpanIndex::Near(double start, double end) const {
  return NearWhere(start, end, [](int) { return true; });
}

// The position's cell, the outermost ones taking whatever lies beyond them. Each step keeps the
// order of positions, so a position between two others never falls outside their cells.
int SpanIndex::Cell(double position) const {
  const double cell = std::floor((position - m_origin) / m_cellLength);
  if (!(cell > 0)) return 0;
  if (cell >= m_cellCount - 1) return m_cellCount - 1;
  return static_cast<int>(cell);
}

}  // namespace vesparol::zoning
