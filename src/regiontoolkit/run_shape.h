// A region as horizontal runs. Only the shape's own rows are stored, so a speck costs a speck.

#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"

namespace vesparol {

// The runs of a row are sorted and never overlap, but they are not normalised: a sloped outline
// can give empty or abutting runs, and those count in the adjacency tests.
class RunShape {
 public:
  void Reserve(int rowCount, int runCount) {
    m_rowEnds.reserve(rowCount);
    m_runs.reserve(runCount);
  }

  // Runs must arrive in raster order.
  void AppendRun(int y, Range run) {
    if (m_runs.empty()) m_top = y;
    m_rowEnds.resize(y - m_top + 1, RunCount());
    m_runs.push_back(run);
    ++m_rowEnds.back();
  }

  bool IsEmpty() const { return m_runs.empty(); }
  int RunCount() const { return static_cast<int>(m_runs.size()); }

  // From the first row with a run to the last.
  Range Rows() const { return {m_top, m_top + static_cast<int>(m_rowEnds.size())}; }

  // Any row may be asked for.
  std::span<const Range> Row(int y) const {
    if (y < m_top || y >= Rows().end) return {};
    const int first = y == m_top ? 0 : m_rowEnds[y - m_top - 1];
    return std::span(m_runs).subspan(first, m_rowEnds[y - m_top] - first);
  }

  void Translate(Point by) {
    if (IsEmpty()) return;
    m_top += by.y;
    for (Range& run : m_runs) run = {run.start + by.x, run.end + by.x};
  }

  bool operator==(const RunShape&) const = default;

 private:
  int m_top = 0;
  std::vector<int> m_rowEnds;  // For each row, the number of runs up to and including its own.
  std::vector<Range> m_runs;
};

// Calls visit(y, Range) in raster order for what remains of each run inside `clip`.
template <typename Visit>
void ForEachRun(const RunShape& shape, const Box& clip, Visit visit) {
  const int bottom = std::min(shape.Rows().end, clip.y1);
  for (int y = std::max(shape.Rows().start, clip.y0); y < bottom; ++y) {
    for (const Range& run : shape.Row(y)) {
      const Range clipped{std::max(run.start, clip.x0), std::min(run.end, clip.x1)};
      if (!clipped.IsEmpty()) visit(y, clipped);
    }
  }
}

// Calls visit(x, y) in raster order for each pixel inside `clip`.
template <typename Visit>
void ForEachPixel(const RunShape& shape, const Box& clip, Visit visit) {
  ForEachRun(shape, clip, [&](int y, Range run) {
    for (int x = run.start; x < run.end; ++x) visit(x, y);
  });
}

}  // namespace vesparol
