#include "zoning/classify/tables/slanted_projection.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

OutlinePolygon CornersOf(const Box& box) {
  return {{box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}};
}

// Calls visit(along, x, y) for the crossings of line `line` inside the window, in order along the
// line: `along` is the window column of a row line, the window row of a column line.
template <typename Visit>
void ForEachCrossing(const Size& window, const SlantedLines& lines, int line, Visit visit) {
  const bool alongRows = lines.axis == Axis::kRows;
  const int length = alongRows ? window.width : window.height;
  const int across = alongRows ? window.height : window.width;
  for (int along = 0; along < length; ++along) {
    const std::int64_t at = std::int64_t{lines.entries[along]} + line;
    if (at < 0 || at >= across) continue;
    const int other = static_cast<int>(at);
    if (alongRows) {
      visit(along, along, other);
    } else {
      visit(along, other, along);
    }
  }
}

void RecordRun(ProfileLineStats& record, int length, int start) {
  if (length > record.m_longestRun) {
    record.m_longestRun = length;
    record.m_longestRunStart = start;
  }
  if (length < record.m_shortestRun) record.m_shortestRun = length;
  ++record.m_runCount;
}

// The outside of the candidate interrupts a run without ending it, and paper after the outside
// does not end it either: the run is recorded at the end of the line, unless later ink starts a
// new run first and so replaces it.
ProfileLineStats ProjectLine(const LabelMap& mask, const SlantedLines& lines, int line,
                             int acrossLineCount) {
  ProfileLineStats record;
  record.m_shortestRun = acrossLineCount;
  bool inRun = false;
  int runLength = 0;
  int runStart = 0;
  ForEachCrossing(mask.Extent(), lines, line, [&](int along, int x, int y) {
    const Label label = mask.At(x, y);
    if (label == kLabelBackground) {
      inRun = false;
      return;
    }
    ++record.m_nonBackground;
    if (label == kLabelForeground) {
      ++record.m_foreground;
      if (!inRun) {
        inRun = true;
        runStart = along;
        runLength = 0;
      }
      ++runLength;
      return;
    }
    if (!inRun) return;
    RecordRun(record, runLength, runStart);
    inRun = false;
    runLength = 0;
  });
  if (runLength > 0) RecordRun(record, runLength, runStart);
  record.m_ratio = Share(record.m_foreground, record.m_nonBackground);
  return record;
}

}  // namespace

SlantedLineFamilies LaySlantedLines(const Box& box, double skew) {
  const SkewFrame frame(skew);
  const OutlinePolygon corners = CornersOf(box);
  return {.bounds = frame.Bounds(corners),
          .rows = SlantedLinesOver(Axis::kRows, box, corners, frame.Slope()),
          .columns = SlantedLinesOver(Axis::kColumns, box, corners, frame.Slope())};
}

std::vector<ProfileLineStats> ProjectSlantedProfile(const LabelMap& mask, const SlantedLines& lines,
                                                    int acrossLineCount) {
  std::vector<ProfileLineStats> records;
  records.reserve(std::max(lines.count, 0));
  for (int line = 0; line < lines.count; ++line) {
    records.push_back(ProjectLine(mask, lines, line, acrossLineCount));
  }
  return records;
}

// The toolkit's profile visits every pixel once in memory order and credits it to its line: the
// same pixels as a walk along each line.
std::vector<ProfileBin> MeasureSlantedLines(const LabelMap& mask, const SlantedLines& lines,
                                            std::span<const LineClass> classes, LineClass skip) {
  std::vector<ProfileBin> bins = SampleProfile(mask, lines);
  for (std::size_t line = 0; line < bins.size(); ++line) {
    if (classes[line] == skip) bins[line] = {};
  }
  return bins;
}

void MarkSlantedLines(LabelMap& mask, const SlantedLines& lines, std::span<const LineClass> classes,
                      LineClass mark) {
  for (int line = 0; line < lines.count; ++line) {
    if (classes[line] != mark) continue;
    ForEachCrossing(mask.Extent(), lines, line, [&](int, int x, int y) {
      if (mask.At(x, y) == kLabelForeground) mask.At(x, y) = kLabelCurrent;
    });
  }
}

}  // namespace vesparol::zoning
