// Rules that climb across the lines. A ruling line that is not quite parallel to its line family
// (the skew estimate is a little off, or the rule itself is tilted) fills no single line: it
// shows as long ink runs in a few neighbouring lines, each starting about where the one before
// ended, and each line alone has too little ink to pass for a rule. A line with a long run seeds
// a search of its neighbours for such a staircase; when the steps together cover enough of the
// candidate, all their lines become rules.

#pragma once

#include <span>
#include <vector>

#include "zoning/classify/tables/table_lines.h"

namespace vesparol::zoning {

// Row lines first, then column lines; `unit` is the length of an inch in pixels.
void ScanSteppedLines(int unit, std::span<const ProfileLineStats> rows,
                      std::span<const ProfileLineStats> columns, std::vector<LineClass>& rowClasses,
                      std::vector<LineClass>& columnClasses);

}  // namespace vesparol::zoning
