// Rule runs of a table candidate are tidied before they are counted: gaps of one line inside a
// rule are closed, thin rules are widened over their fringe, and a rule that is really two
// touching text lines (a dip of ink between them) is demoted.

#pragma once

#include <span>

#include "zoning/classify/tables/table_lines.h"

namespace vesparol::zoning {

// Closes one-line gaps inside rule runs, then widens thin rules over their fringe; rows, then
// columns. One class for each record.
void BridgeClassRunGaps(int typicalLength, std::span<const ProfileLineStats> rows,
                        std::span<LineClass> rowClasses, std::span<const ProfileLineStats> columns,
                        std::span<LineClass> columnClasses);

// Demotes to dense the short rule runs with a dip of ink inside and little text around them;
// rows, then columns.
void ReclassifyRunByNeighbours(int typicalLength, std::span<const ProfileLineStats> rows,
                               std::span<LineClass> rowClasses,
                               std::span<const ProfileLineStats> columns,
                               std::span<LineClass> columnClasses);

}  // namespace vesparol::zoning
