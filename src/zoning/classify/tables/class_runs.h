// Runs of one class along a family of lines, as the rule consolidation walks them.

#pragma once

#include <algorithm>
#include <span>

#include "regiontoolkit/geometry.h"
#include "zoning/classify/tables/table_lines.h"

namespace vesparol::zoning {

inline int LineCount(std::span<const LineClass> classes) {
  return static_cast<int>(classes.size());
}
inline int LineCount(std::span<const ProfileLineStats> records) {
  return static_cast<int>(records.size());
}

// The run of `type` that starts at the first line of that type from `from` on; empty at the end.
inline Range NextRun(std::span<const LineClass> classes, int from, LineClass type) {
  const int lineCount = LineCount(classes);
  int start = from;
  while (start < lineCount && classes[start] != type) ++start;
  int end = start;
  while (end < lineCount && classes[end] == type) ++end;
  return {start, end};
}

// Clipped to the lines.
inline void SetClass(std::span<LineClass> classes, Range lines, LineClass type) {
  const int start = std::max(lines.start, 0);
  const int end = std::min(lines.end, LineCount(classes));
  for (int line = start; line < end; ++line) classes[line] = type;
}

}  // namespace vesparol::zoning
