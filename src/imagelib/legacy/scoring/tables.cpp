// A candidate is projected along its skewed rows and columns. Rulings stand out as thin, nearly
// black lines. They are then erased, since those of one direction lay an even floor under the
// other's profile, and the peaks that remain are the rows and columns of text.

#include "imagelib/legacy/scoring/tables.h"

#include <optional>
#include <utility>
#include <vector>

#include "imagelib/core/areas.h"
#include "imagelib/legacy/profiles/profile_peaks.h"
#include "imagelib/legacy/scoring/table_layout.h"
#include "imagelib/legacy/scoring/table_lines.h"
#include "imagelib/legacy/scoring/table_profile.h"
#include "regiontoolkit/assembly.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/skew_frame.h"
#include "regiontoolkit/slanted_lines.h"

namespace vesparol::imagelib {
namespace {

constexpr double kTableMinSquareInches = 1.0;
constexpr double kTableMinShareOfBox = 0.85;
// A table's lead over text, before each of its rulings and text runs adds to it.
constexpr double kTableBaseLead = 0.1;
constexpr double kScorePerRulingOrRun = 0.01;

bool MayBeTable(const VardenmorComponent& component, int dpi) {
  return !component.m_nonText && component.m_area >= AreaInPixels(kTableMinSquareInches, dpi) &&
         !component.m_box.IsEmpty() &&
         Share(component.m_area, component.m_box.Area()) >= kTableMinShareOfBox &&
         !component.m_outline.empty();
}

// Unlike SlantedLinesOver, these work out each entry by itself. Summing the slope can end up on
// the other side of a whole number, so the two are not interchangeable.
SlantedLines SkewedRows(const Box& box, const FrameBounds& extents, double slope) {
  std::vector<int> entries;
  for (int x = box.x0; x < box.x1; ++x) {
    entries.push_back(Truncate(extents.vmin - box.y0 + 0.5 + (x + 0.5) * slope));
  }
  return {.axis = Axis::kRows,
          .count = RoundHalfAway(extents.vmax) - RoundHalfAway(extents.vmin),
          .entries = std::move(entries)};
}

SlantedLines SkewedColumns(const Box& box, const FrameBounds& extents, double slope) {
  std::vector<int> entries;
  for (int y = box.y0; y < box.y1; ++y) {
    entries.push_back(Truncate(extents.umin - box.x0 + 0.5 - (y + 0.5) * slope));
  }
  return {.axis = Axis::kColumns,
          .count = RoundHalfAway(extents.umax) - RoundHalfAway(extents.umin),
          .entries = std::move(entries)};
}

// A candidate as seen in one direction.
struct Projection {
  SlantedLines lines;
  std::vector<ProfileBin> profile;
  Rulings rulings;
};

Projection Project(const LabelMap& window, SlantedLines lines, Resolution dpi) {
  std::vector<ProfileBin> profile = SampleProfile(window, lines);
  Rulings rulings = FindRulings(profile, dpi);
  return {std::move(lines), std::move(profile), std::move(rulings)};
}

// Its pixels stay part of the shape.
void EraseInkAlong(LabelMap& window, const SlantedLines& lines, int line) {
  for (int along = 0; along < std::ssize(lines.entries); ++along) {
    const int across = lines.entries[along] + line;
    const auto [x, y] = lines.axis == Axis::kRows ? Point{along, across} : Point{across, along};
    if (x < 0 || x >= window.Width() || y < 0 || y >= window.Height()) continue;
    if (window.At(x, y) == kLabelForeground) window.At(x, y) = kLabelCurrent;
  }
}

void EraseRulings(LabelMap& window, const Projection& projection) {
  for (int line = 0; line < projection.lines.count; ++line) {
    if (projection.rulings.marks[line] == LineMark::kRuling) {
      EraseInkAlong(window, projection.lines, line);
    }
  }
}

// A direction without rulings of its own keeps the profile it had.
void Reproject(const LabelMap& window, Projection& projection) {
  if (projection.rulings.count > 0) projection.profile = SampleProfile(window, projection.lines);
}

TableDirection MeasureDirection(const Projection& projection, Resolution dpi) {
  std::vector<LineMark> marks = projection.rulings.marks;
  MarkTextLineRuns(MarkProfilePeaks(projection.profile, dpi), marks, dpi);
  return {projection.rulings.count, MeasureTextLineRuns(projection.profile, marks)};
}

std::optional<TableLayout> RecogniseTable(const VardenmorComponent& candidate,
                                          const VardenmorContext& context) {
  const Box& box = candidate.m_box;
  const Resolution dpi = context.m_resolution;
  const SkewFrame frame(context.m_Skew);
  const FrameBounds extents = frame.Bounds(candidate.m_outline);

  Window window = InkWindow(box, candidate.m_runs, context.m_labelMap);
  Projection rows = Project(window, SkewedRows(box, extents, frame.Slope()), dpi);
  Projection columns = Project(window, SkewedColumns(box, extents, frame.Slope()), dpi);
  if (rows.rulings.count == 0 && columns.rulings.count == 0) return std::nullopt;

  EraseRulings(window, rows);
  EraseRulings(window, columns);
  Reproject(window, rows);
  Reproject(window, columns);

  const TableLayout layout{MeasureDirection(rows, dpi), MeasureDirection(columns, dpi)};
  const Projection& weaker = WeakerDirection(layout) == Axis::kRows ? rows : columns;
  if (!IsTableLayout(layout) || !CheckTableProfile(weaker.profile)) return std::nullopt;
  return layout;
}

// A table is text as well, and outscores it by more the more cells it has.
ClassScores TableScores(const TableLayout& layout) {
  constexpr double kTextScore = 0.25;
  const double lead =
      kTableBaseLead + (layout.TextRunCount() + layout.RulingCount()) * kScorePerRulingOrRun;
  return {
      .junk = 0.05, .text = kTextScore, .photo = 0.1, .drawing = 0.2, .table = lead + kTextScore};
}

}  // namespace

void DetectTables(VardenmorContext& context) {
  for (VardenmorComponent& component : context.m_components) {
    if (!MayBeTable(component, context.m_dpi)) continue;
    if (const std::optional<TableLayout> table = RecogniseTable(component, context)) {
      component.m_scores = TableScores(*table);
    }
  }
}

}  // namespace vesparol::imagelib
