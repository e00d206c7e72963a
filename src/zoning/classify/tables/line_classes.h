// Each row line and column line of a table candidate becomes a rule, a dense line (text), a
// sparse line or an empty one, by its ink share. Only the lines that cross most of the candidate
// are classed. The rule threshold adapts to the candidate: where the fullest lines form a tight
// cluster it rises above them, for that is text set close, and where a gap parts them it lies in
// the gap. The other two thresholds follow the faintest line. Rules that climb across lines, and
// the halo of ink a thin rule leaves on its neighbours, are settled afterwards.

#pragma once

#include <span>
#include <vector>

#include "zoning/classify/tables/table_lines.h"

namespace vesparol::zoning {

struct LineClasses {
  std::vector<LineClass> rows;
  std::vector<LineClass> columns;
};

// One class for each record; `unit` is the length of an inch in pixels. Without row lines or
// without column lines every line is empty.
LineClasses MeasureLineStructure(int unit, std::span<const ProfileLineStats> rows,
                                 std::span<const ProfileLineStats> columns);

// The ink share from which a line of this family is a rule.
double ChooseLineRatioThreshold(std::span<const ProfileLineStats> records);

}  // namespace vesparol::zoning
