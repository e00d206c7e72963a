// A table candidate seen through two families of slanted lines that follow its skew: row lines
// and column lines. Each line carries its ink and ink runs, and a class.

#pragma once

#include <cstdint>

namespace vesparol::zoning {

// What one line crosses of the candidate's mask.
struct ProfileLineStats {
  int m_nonBackground = 0;    // Pixels inside the candidate.
  int m_foreground = 0;       // Ink among them.
  double m_ratio = 0;         // m_foreground / m_nonBackground; 0 on a line outside.
  int m_longestRun = 0;       // Of ink; 0 when no run was recorded.
  int m_longestRunStart = 0;  // Window column (row lines) or row (column lines) of its first pixel.
  int m_runCount = 0;
  // Preset to the line count of the other direction, which it keeps when no run is recorded.
  int m_shortestRun = 0;
};

enum class LineClass : std::int32_t {
  LINE_EMPTY = 0,
  LINE_RULE = 1,   // A ruling line along the line's direction.
  LINE_DENSE = 2,  // Text.
  LINE_SPARSE = 3,
};

// Row lines are those of constant y - x tan(skew), column lines those of constant x + y tan(skew).
enum class LineDirection : std::uint8_t { kRows = 0, kColumns = 1 };

}  // namespace vesparol::zoning
