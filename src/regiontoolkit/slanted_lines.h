// Parallel lines one pixel apart that cross a shape along its skew, and the profile they give.
// The window is sheared, not turned: each column (or row) of it is shifted by a whole number of
// pixels, so every pixel lies on exactly one line.

#pragma once

#include <cstdint>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/profile_bin.h"

namespace vesparol {

// For Axis::kRows, line k meets window column c at row entries[c] + k; for Axis::kColumns it
// meets window row r at column entries[r] + k.
struct SlantedLines {
  Axis axis = Axis::kRows;
  int count = 0;  // May be 0 or less: no line.
  std::vector<int> entries;
};

// The lines through a window onto `box` that cover the outline, which descends `slope` rows for
// each column. The first runs through the centres of the pixels just inside the outline's least
// deskewed coordinate across the lines.
SlantedLines SlantedLinesOver(Axis axis, const Box& box, const OutlinePolygon& outline,
                              double slope);

// Calls visit(label) for the pixels of line `line` inside the window, in order along the line.
// They are consecutive: the entries only grow, or only shrink.
template <typename Visit>
void ForEachLinePixel(const LabelMap& window, const SlantedLines& lines, int line, Visit visit) {
  const bool alongRows = lines.axis == Axis::kRows;
  const int length = alongRows ? window.Width() : window.Height();
  const int across = alongRows ? window.Height() : window.Width();
  for (int along = 0; along < length; ++along) {
    const std::int64_t at = std::int64_t{lines.entries[along]} + line;
    if (at < 0 || at >= across) continue;
    const int other = static_cast<int>(at);
    visit(alongRows ? window.At(along, other) : window.At(other, along));
  }
}

// Calls visit(line, along, label) for each pixel of the window that is not background and lies on
// one of the lines, in memory order; `along` is its place along its line. Every pixel lies on at
// most one line, so one pass in memory order meets each once; that is faster than walking the
// lines, which cross the rows (or step down them) pixel by pixel.
template <typename Visit>
void ForEachShapePixelOnLines(const LabelMap& window, const SlantedLines& lines, Visit visit) {
  if (lines.count <= 0) return;  // Lines over an outline without vertices have no entries.
  const bool alongRows = lines.axis == Axis::kRows;
  for (int y = 0; y < window.Height(); ++y) {
    for (int x = 0; x < window.Width(); ++x) {
      const Label label = window.At(x, y);
      if (label == kLabelBackground) continue;
      const std::int64_t line =
          alongRows ? std::int64_t{y} - lines.entries[x] : std::int64_t{x} - lines.entries[y];
      if (line < 0 || line >= lines.count) continue;
      visit(static_cast<int>(line), alongRows ? x : y, label);
    }
  }
}

// One bin for each line, every pixel counted once: shape pixels are those that are not
// background, and foreground ones count as dark too. What falls outside the window is skipped.
// There must be an entry for each column (or row) of the window.
std::vector<ProfileBin> SampleProfile(const LabelMap& window, const SlantedLines& lines);

// The runs of foreground pixels along the lines of a profile.
struct InkRuns {
  int longest = 0;
  int count = 0;
  std::int64_t total = 0;  // Pixels in all runs.
};

struct InkRunProfile {
  std::vector<ProfileBin> bins;
  InkRuns runs;
};

// The bins of SampleProfile, and the runs of ink along its lines. Positions of a line outside the
// window lie only at its ends, so a run ends where the ink does or the window does.
InkRunProfile SampleProfileWithInkRuns(const LabelMap& window, const SlantedLines& lines);

}  // namespace vesparol
