// A container that stays a container should own only its pixels, not those of the regions inside
// it. The container is painted into a window over its box, its members are painted over it with
// a mark, the marks are cleared and what is left is read back as runs. The outline and box stay:
// the container keeps its extent, only its pixels change.
//
// The grown rebuild first lets each member spread along rows, then columns, into container
// pixels of the container's own gray band: the halo that antialiasing leaves around a member is
// not the container's. So that the container still reaches its outer edge, the outermost pixel of
// every row and column run is given back to it before the marks are cleared.

#include "zoning/final/containers/container_runs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/run_shape.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// Whether the children of region p count as members of container c. Parent index 0 is not
// followed: most regions start with it before they are linked, so it says nothing.
bool ChildrenAreMembers(const ZoningState& state, int c, int p) {
  if (p <= 0 || p == c || !IsRegionIndex(state, p)) return false;
  const RegionRecord& parent = state.m_regions[p];
  const RegionRecord& container = state.m_regions[c];
  if (parent.m_parent == c) return true;
  return BoxInsideBox(parent.m_box, container.m_box) &&
         PolygonInsidePolygon(parent.m_outline, container.m_outline);
}

// ---- The window.

struct LabelRuns {
  RunShape runs;
  std::int64_t area = 0;
};

// Reads the runs of one label back in image coordinates.
LabelRuns ReadLabelRuns(const Window& window, Label label) {
  LabelRuns result;
  const Point origin = window.Origin();
  const int width = window.Width();
  for (int y = 0; y < window.Height(); ++y) {
    const auto row = window.Row(y);
    for (int x = 0; x < width;) {
      if (row[x] != label) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && row[x] == label) ++x;
      result.runs.AppendRun(origin.y + y, {origin.x + start, origin.x + x});
      result.area += x - start;
    }
  }
  return result;
}

// The container as foreground, its members as marks over it.
Window PaintContainerAndMembers(const ZoningState& state, int c, const RegionMarks& marks) {
  const RegionRecord& container = state.m_regions[c];
  Window window(container.m_box, state.ImageSize());
  PaintRunShapeWindow(window, container.m_runs, kLabelForeground);
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (marks[j]) PaintRunShapeWindow(window, state.m_regions[j].m_runs, kLabelMark);
  }
  return window;
}

// What is left of the container becomes its runs. With nothing left it keeps the runs it had.
void TakeRemainingRuns(RegionRecord& container, const Window& window) {
  LabelRuns remaining = ReadLabelRuns(window, kLabelForeground);
  if (remaining.runs.IsEmpty()) return;
  container.m_area = remaining.area;
  container.m_runs = std::move(remaining.runs);
  // The histograms stay those of the whole outline, members included. Counted again over what is
  // left of a flat tinted panel, they would show no ink off its level, and the panel would be
  // scored as an empty cut-out and dropped as junk.
}

// The window less the members, or nothing for an empty box.
template <typename Edit>
ZoningStatus RebuildWithout(ZoningState& state, int c, Edit edit) {
  if (!IsRegionIndex(state, c) || std::ssize(state.m_regions) < 2) return ZS_OK;
  if (state.m_regions[c].m_box.IsEmpty()) return ZS_OK;
  RegionMarks marks(state.m_regions.size(), false);
  MarkContainerDescendants(state, c, marks);
  Window window = PaintContainerAndMembers(state, c, marks);
  edit(window);
  ReplaceValue(window, kLabelMark, kLabelBackground);
  TakeRemainingRuns(state.m_regions[c], window);
  return ZS_OK;
}

// ---- Growth into the gray band.

// Inclusive gray values.
struct GrayRange {
  int lo = 0;
  int hi = 0;

  bool Holds(int gray) const { return gray >= lo && gray <= hi; }
};

// One line of the window, along a row or a column.
class WindowLine {
 public:
  WindowLine(Window& window, Axis axis, int index)
      : m_window(window), m_axis(axis), m_index(index) {}

  int Length() const { return m_axis == Axis::kRows ? m_window.Width() : m_window.Height(); }
  Label& At(int k) {
    return m_axis == Axis::kRows ? m_window.At(k, m_index) : m_window.At(m_index, k);
  }
  Point InImage(int k) const {
    const Point origin = m_window.Origin();
    return m_axis == Axis::kRows ? Point{origin.x + k, origin.y + m_index}
                                 : Point{origin.x + m_index, origin.y + k};
  }

 private:
  Window& m_window;
  Axis m_axis;
  int m_index;
};

// The band to grow into, and what growing takes and leaves.
struct Growth {
  const ByteMap& gray;
  GrayRange band;
  Label from;
  Label run;
};

// Takes pixels one after another from `first` on, stepping by `step`, up to the first that cannot
// be taken.
void GrowFrom(WindowLine& line, int first, int step, const Growth& growth) {
  for (int k = first; k >= 0 && k < line.Length(); k += step) {
    const Point pixel = line.InImage(k);
    if (line.At(k) != growth.from || !growth.band.Holds(growth.gray.At(pixel.x, pixel.y))) return;
    line.At(k) = growth.run;
  }
}

// Each run grows once from either end; what it takes is not grown from again on this line.
void GrowRunsAlongLine(WindowLine line, const Growth& growth) {
  const int length = line.Length();
  for (int k = 0; k < length;) {
    if (line.At(k) != growth.run) {
      ++k;
      continue;
    }
    const int start = k;
    while (k < length && line.At(k) == growth.run) ++k;
    GrowFrom(line, start - 1, -1, growth);
    GrowFrom(line, k, 1, growth);
  }
}

// Not a flood fill: rows first, then columns on their result, each from the run ends only.
void GrowRunsInGrayBand(Window& window, const Growth& growth) {
  if (window.IsEmpty() || growth.band.lo >= growth.band.hi) return;
  if (!BoxInsideBox(window.BoxInImage(), growth.gray.Bounds())) return;
  for (int y = 0; y < window.Height(); ++y) {
    GrowRunsAlongLine(WindowLine(window, Axis::kRows, y), growth);
  }
  for (int x = 0; x < window.Width(); ++x) {
    GrowRunsAlongLine(WindowLine(window, Axis::kColumns, x), growth);
  }
}

// The first and last pixel of every run that is not background, in rows and then in columns.
void MarkRunEnds(Window& window, Label label) {
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    const int lines = axis == Axis::kRows ? window.Height() : window.Width();
    for (int index = 0; index < lines; ++index) {
      WindowLine line(window, axis, index);
      for (int k = 0; k < line.Length();) {
        if (line.At(k) == kLabelBackground) {
          ++k;
          continue;
        }
        const int start = k;
        while (k < line.Length() && line.At(k) != kLabelBackground) ++k;
        line.At(start) = label;
        line.At(k - 1) = label;
      }
    }
  }
}

// The union of the level band and the main peak, as inclusive gray values.
GrayRange GrowthBand(const GrayBands& bands) {
  return {std::min(bands.levelLo, bands.peakLo), std::max(bands.levelHi - 1, bands.peakHi - 1)};
}

}  // namespace

void MarkContainerDescendants(const ZoningState& state, int c, RegionMarks& marks) {
  if (!IsRegionIndex(state, c)) return;
  const int count = static_cast<int>(std::ssize(state.m_regions));
  if (std::ssize(marks) < count) marks.resize(count, false);
  // Whether a parent's children are members, decided once for each parent met.
  enum class Verdict : std::uint8_t { kUnknown, kMembers, kOthers };
  std::vector<Verdict> verdicts(count, Verdict::kUnknown);
  for (int j = 0; j < count; ++j) {
    if (j == c) continue;
    const int parent = state.m_regions[j].m_parent;
    if (parent == c) {
      marks[j] = true;
      continue;
    }
    if (!IsRegionIndex(state, parent)) continue;
    if (verdicts[parent] == Verdict::kUnknown) {
      verdicts[parent] =
          ChildrenAreMembers(state, c, parent) ? Verdict::kMembers : Verdict::kOthers;
    }
    if (verdicts[parent] == Verdict::kMembers) marks[j] = true;
  }
}

ZoningStatus RebuildContainerRuns(ZoningState& state, int c) {
  return RebuildWithout(state, c, [](Window&) {});
}

ZoningStatus RebuildContainerRunsGrown(ZoningState& state, int c, const GrayBands& bands) {
  return RebuildWithout(state, c, [&](Window& window) {
    GrowRunsInGrayBand(window, {state.m_gray, GrowthBand(bands), kLabelForeground, kLabelMark});
    MarkRunEnds(window, kLabelForeground);
  });
}

}  // namespace vesparol::zoning
