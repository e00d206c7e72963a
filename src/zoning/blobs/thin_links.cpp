// From a coarse shape of whole cells to the pixel shape of its content.
//
// The cells overhang the content on every side, but only the right and bottom overhang is
// trimmed, a cell deep at most, and only over pixels that hold no content; the first cell column
// and row of the box are never touched. The trimmed shape then marks its boundary and grows from
// there into every unclaimed content pixel connected to it, which also takes in content that
// reaches beyond the cells. A photo-like shape that grew much beyond itself has probably run
// through thin links, a rule or a line of text touching the picture, into other content: runs
// narrower than the link width are cut, with the trimmed shape itself protected, and of the
// pieces only the one that holds the trimmed shape is kept.

#include "zoning/blobs/thin_links.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/blobs/byte_search.h"

namespace vesparol::zoning {
namespace {

constexpr double kSplitMinContentSquareInches = 0.5;
constexpr double kSplitMinContentShare = 0.5;
constexpr double kLinkWidthInches = 0.03;
// Growth that went this far leaked: the box shrank to below this share, or the area to half.
constexpr double kLeakBoxShare = 0.75;
constexpr double kLeakAreaShare = 0.5;

// Pixel `position` of line `line`, along rows or along columns.
struct LineView {
  LabelMap& map;
  Axis axis;

  std::uint8_t& At(int line, int position) const {
    return axis == Axis::kRows ? map.At(position, line) : map.At(line, position);
  }
};

struct ConstLineView {
  const LabelMap& map;
  Axis axis;

  std::uint8_t At(int line, int position) const {
    return axis == Axis::kRows ? map.At(position, line) : map.At(line, position);
  }
};

// From the far end of the line back to the first cell: each foreground pixel starts a walk of at
// most a cell that clears pixels without content and passes over content. The pixel where a walk
// stops is skipped.
void TrimLine(LineView work, ConstLineView content, int line, Range positions, int chunk) {
  const int nearLimit = positions.start + chunk;
  for (int x = positions.end - 1; x >= nearLimit;) {
    if (work.At(line, x) != kLabelForeground) {
      --x;
      continue;
    }
    int walk = x;
    while (walk > x - chunk && content.At(line, walk) == kLabelBackground) {
      work.At(line, walk) = kLabelBackground;
      --walk;
    }
    if (walk > x - chunk) {
      while (walk >= nearLimit && content.At(line, walk) != kLabelBackground) --walk;
    }
    x = walk - 1;
  }
}

void TrimOverhang(LabelMap& work, const LabelMap& content, const Box& box, Size cellSize) {
  for (int y = box.y0; y < box.y1; ++y) {
    TrimLine({work, Axis::kRows}, {content, Axis::kRows}, y, box.Columns(), cellSize.width);
  }
  for (int x = box.x0; x < box.x1; ++x) {
    TrimLine({work, Axis::kColumns}, {content, Axis::kColumns}, x, box.Rows(), cellSize.height);
  }
}

// The first and last pixel of each run, along rows and along columns, become current; pixels on
// the image border are left alone.
void MarkBoundary(LabelMap& work, const RunShape& rows, const RunShape& columns, const Box& box) {
  const int width = work.Width();
  const int height = work.Height();
  for (int y = box.y0; y < box.y1; ++y) {
    for (const Range& run : rows.Row(y)) {
      const int start = std::max(run.start, 0);
      const int end = std::min(run.end, width);
      if (start > 0 && start < width - 1) work.At(start, y) = kLabelCurrent;
      if (end > 0 && end < width) work.At(end - 1, y) = kLabelCurrent;
    }
  }
  for (int x = box.x0; x < box.x1; ++x) {
    for (const Range& run : columns.Row(x)) {
      const int start = std::max(run.start, 0);
      const int end = std::min(run.end, height);
      if (start > 0 && start < height - 1) work.At(x, start) = kLabelCurrent;
      if (end > 0 && end < height) work.At(x, end - 1) = kLabelCurrent;
    }
  }
}

constexpr Box kNoPixels{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};

void Include(Box& box, int x, int y) {
  box = {std::min(box.x0, x), std::max(box.x1, x + 1), std::min(box.y0, y),
         std::max(box.y1, y + 1)};
}

constexpr Point kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Current pixels spread into neighbouring content that is background in the work map, then
// become foreground. A sweep also handles what it adds later in its own scan order; the next one
// covers the pixels the sweep added. Returns the box grown by every added pixel.
Box GrowBySweeps(LabelMap& work, const LabelMap& content, const Box& box) {
  const Box image = work.Bounds();
  Box grown = box;
  Box sweep = Intersection(box, image);
  bool changed = true;
  while (changed && !sweep.IsEmpty()) {
    changed = false;
    Box added = kNoPixels;
    for (int y = sweep.y0; y < sweep.y1; ++y) {
      for (int x = sweep.x0; x < sweep.x1; ++x) {
        if (work.At(x, y) != kLabelCurrent) continue;
        for (const Point step : kNeighbours) {
          const int nx = x + step.x;
          const int ny = y + step.y;
          if (nx < 0 || nx >= image.x1 || ny < 0 || ny >= image.y1) continue;
          if (work.At(nx, ny) != kLabelBackground || content.At(nx, ny) == kLabelBackground) {
            continue;
          }
          work.At(nx, ny) = kLabelCurrent;
          changed = true;
          Include(grown, nx, ny);
          Include(added, nx, ny);
        }
        work.At(x, y) = kLabelForeground;
      }
    }
    sweep = added;
  }
  return grown;
}

// Only the work map's written box can hold anything but background.
bool HasCurrentOutside(const WorkMap& work, const Box& box) {
  const Box written = Intersection(work.written, work.map.Bounds());
  for (int y = written.y0; y < written.y1; ++y) {
    const std::uint8_t* const row = work.map.Row(y).data();
    const bool inRows = y >= box.y0 && y < box.y1;
    for (int x = FindByteInBlocks(row, written.x0, written.x1, kLabelCurrent); x < written.x1;
         x = FindByteInBlocks(row, x + 1, written.x1, kLabelCurrent)) {
      if (!(inRows && x >= box.x0 && x < box.x1)) return true;
    }
  }
  return false;
}

// What the sweeps reach does not depend on the order in which current pixels spread: it is every
// pixel of content connected to them through content, each becoming foreground. A stack reaches
// it without sweeping the box again for each step that runs against the scan order, as a spiral
// makes the sweeps do. Current pixels outside the box would only join the sweeps when an added
// pixel's box came over them, so with any of those the sweeps run as they are.
Box GrowIntoContent(WorkMap& workMap, const LabelMap& content, const Box& box) {
  LabelMap& work = workMap.map;
  if (HasCurrentOutside(workMap, box)) return GrowBySweeps(work, content, box);
  const Box image = work.Bounds();
  const Box start = Intersection(box, image);
  std::vector<Point> pending;
  for (int y = start.y0; y < start.y1; ++y) {
    for (int x = start.x0; x < start.x1; ++x) {
      if (work.At(x, y) == kLabelCurrent) pending.push_back({x, y});
    }
  }
  Box grown = box;
  while (!pending.empty()) {
    const Point pixel = pending.back();
    pending.pop_back();
    for (const Point step : kNeighbours) {
      const int nx = pixel.x + step.x;
      const int ny = pixel.y + step.y;
      if (nx < 0 || nx >= image.x1 || ny < 0 || ny >= image.y1) continue;
      if (work.At(nx, ny) != kLabelBackground || content.At(nx, ny) == kLabelBackground) continue;
      work.At(nx, ny) = kLabelCurrent;
      Include(grown, nx, ny);
      pending.push_back({nx, ny});
    }
    work.At(pixel.x, pixel.y) = kLabelForeground;
  }
  return grown;
}

double ShareOr1(std::int64_t part, std::int64_t whole, std::int64_t minimumWhole) {
  return whole < minimumWhole ? 1.0 : static_cast<double>(part) / static_cast<double>(whole);
}

struct TrimmedShape {
  RunShape runs;
  Box box;
  std::int64_t area = 0;
};

// The piece to keep: the largest when it holds a pixel of the trimmed shape, else the largest
// of those that do; kNone when none does.
int PieceToRetain(const std::vector<ShapeRecord>& pieces, int largest,
                  const TrimmedShape& trimmed) {
  const auto holdsTrimmed = [&](const ShapeRecord& piece) {
    return BoxesOverlap(piece.m_box, trimmed.box) &&
           MeasureRunShapeOverlap(piece, {trimmed.runs, trimmed.box}) >= 1;
  };
  if (holdsTrimmed(pieces[largest])) return largest;
  int retained = kNone;
  for (int i = 0; i < std::ssize(pieces); ++i) {
    if (i == largest || !holdsTrimmed(pieces[i])) continue;
    if (retained == kNone || pieces[i].m_area > pieces[retained].m_area) retained = i;
  }
  return retained;
}

// Cuts the links and keeps one piece when the largest piece is still much smaller than the
// grown shape. Otherwise the grown shape is painted back whole.
void CutThinLinks(LabelMap& work, const Box& box, const TrimmedShape& trimmed,
                  const RunShape& grownRuns, std::int64_t grownArea, Resolution dpi) {
  const int linkWidth = std::max(1, RoundHalfAway(kLinkWidthInches * dpi.Mean()));
  PaintRunShape(work, trimmed.runs, kLabelCurrent);
  RemoveShortRunsInRect(work, box, linkWidth, linkWidth);
  PaintRunShape(work, trimmed.runs, kLabelForeground);

  // Everything the shape holds lies inside the box.
  std::vector<ShapeRecord> pieces = TraceWindowRegions(CropMap(work, box));
  for (const ShapeRecord& piece : pieces) EraseRunShape(work, piece.m_runs);
  int retained = kNone;
  if (pieces.size() > 1) {
    const int largest = LargestRegion(pieces);
    const ShapeRecord& piece = pieces[largest];
    if (piece.m_area > 0 && (ShareOr1(piece.m_box.Area(), box.Area(), 1) < kLeakBoxShare ||
                             ShareOr1(piece.m_area, grownArea, 1) < kLeakAreaShare)) {
      retained = PieceToRetain(pieces, largest, trimmed);
    }
  }
  if (retained == kNone) {
    FillRunShapeRows(work, grownRuns, box.Rows());
    return;
  }
  ClearRect(work, box);
  FillRunShapeRows(work, pieces[retained].m_runs, box.Rows());
  CloseRowGapsScaled(work, box, kLabelForeground, dpi);
}

// Only a blob that shares half a square inch, and half its area, with the content is split.
bool HoldsMuchContent(std::int64_t common, double contentShare, Resolution dpi) {
  const int unit = dpi.Mean();
  const int halfSquareInch = RoundHalfAway(unit * kSplitMinContentSquareInches * unit);
  return common >= halfSquareInch && contentShare >= kSplitMinContentShare;
}

// Growth that shrank the trimmed blob's share of the box or of the area too far leaked through
// thin links, which are then cut.
ZoningStatus CutWhereGrowthLeaked(LabelMap& map, const Box& current, const TrimmedShape& trimmed,
                                  Resolution dpi) {
  const Size image = map.Extent();
  const std::optional<OutlinePolygon> grownOutline = TraceOutline(map, current.y0);
  if (!grownOutline) return ZS_OK;
  const RunShape grownRuns = ScanConvertPolygon(*grownOutline, image.height);
  if (grownRuns.IsEmpty()) return ZS_FAILED;
  const std::int64_t grownArea = RunShapeArea(grownRuns, image);
  const double boxShare = ShareOr1(trimmed.box.Area(), current.Area(), 1);
  const double areaShare = ShareOr1(trimmed.area, grownArea, 1);
  if (boxShare >= kLeakBoxShare && areaShare >= kLeakAreaShare) return ZS_OK;
  CutThinLinks(map, current, trimmed, grownRuns, grownArea, dpi);
  return ZS_OK;
}

}  // namespace

ThinLinkSplit SplitAtThinLinks(WorkMap& work, const Box& box, const LabelMap& content,
                               bool photoLike, Size cellSize, Resolution dpi) {
  LabelMap& map = work.map;
  const Size image = map.Extent();
  Box current = Intersection(box, map.Bounds());
  if (current.IsEmpty() || content.Extent() != image) return {ZS_OK, box};
  TrimOverhang(map, content, current, cellSize);

  const std::optional<OutlinePolygon> outline = TraceOutline(map, current.y0);
  if (!outline) return {ZS_OK, current};
  current.y0 = outline->front().y;
  TrimmedShape trimmed{ScanConvertPolygon(*outline, image.height), current};
  const RunShape columns = ScanConvertColumns(*outline, image.width);
  if (trimmed.runs.IsEmpty() || columns.IsEmpty()) return {ZS_FAILED, current};
  MarkBoundary(map, trimmed.runs, columns, current);
  trimmed.area = RunShapeArea(trimmed.runs, image);
  const std::int64_t common = CountCommonForeground(map, content, current);
  const double contentShare = Share(common, trimmed.area);

  current = GrowIntoContent(work, content, current);
  work.Widen(current);
  CloseRowGapsScaled(map, current, kLabelForeground, dpi);

  if (!photoLike || !HoldsMuchContent(common, contentShare, dpi)) return {ZS_OK, current};
  return {CutWhereGrowthLeaked(map, current, trimmed, dpi), current};
}

}  // namespace vesparol::zoning
