#include "regiontoolkit/slanted_lines.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

struct Extent {
  double lowest = 0;
  double highest = 0;
};

// Across the lines: y - x * slope for lines along the rows, x + y * slope along the columns.
Extent DeskewedExtent(Axis axis, const OutlinePolygon& outline, double slope) {
  const auto across = [&](Point vertex) {
    return axis == Axis::kRows ? vertex.y - vertex.x * slope : vertex.x + vertex.y * slope;
  };
  Extent extent{across(outline.front()), across(outline.front())};
  for (const Point vertex : outline) {
    extent.lowest = std::min(extent.lowest, across(vertex));
    extent.highest = std::max(extent.highest, across(vertex));
  }
  return extent;
}

// Accumulated step by step, as the lines were always laid.
std::vector<int> Entries(int count, double first, double step) {
  std::vector<int> entries(std::max(count, 0));
  double position = first;
  for (int& entry : entries) {
    entry = Truncate(position);
    position += step;
  }
  return entries;
}

}  // namespace

SlantedLines SlantedLinesOver(Axis axis, const Box& box, const OutlinePolygon& outline,
                              double slope) {
  if (outline.empty()) return {.axis = axis, .entries = Entries(0, 0, 0)};
  const Extent extent = DeskewedExtent(axis, outline, slope);
  const int count = RoundHalfAway(extent.highest) - RoundHalfAway(extent.lowest);
  if (axis == Axis::kRows) {
    const double first = (extent.lowest - box.y0) + 0.5 + (box.x0 + 0.5) * slope;
    return {.axis = axis, .count = count, .entries = Entries(box.Width(), first, slope)};
  }
  const double first = (extent.lowest - box.x0) + 0.5 - (box.y0 + 0.5) * slope;
  return {.axis = axis, .count = count, .entries = Entries(box.Height(), first, -slope)};
}

std::vector<ProfileBin> SampleProfile(const LabelMap& window, const SlantedLines& lines) {
  std::vector<ProfileBin> profile(std::max(lines.count, 0));
  ForEachShapePixelOnLines(window, lines, [&](int line, int, Label label) {
    ++profile[line].shapeCount;
    if (label == kLabelForeground) ++profile[line].darkCount;
  });
  for (ProfileBin& bin : profile) bin.darkShare = Share(bin.darkCount, bin.shapeCount);
  return profile;
}

InkRunProfile SampleProfileWithInkRuns(const LabelMap& window, const SlantedLines& lines) {
  InkRunProfile profile{.bins = std::vector<ProfileBin>(std::max(lines.count, 0)), .runs = {}};
  InkRuns& runs = profile.runs;
  const auto endRun = [&](int& length) {
    if (length == 0) return;
    runs.longest = std::max(runs.longest, length);
    ++runs.count;
    runs.total += length;
    length = 0;
  };
  for (int line = 0; line < lines.count; ++line) {
    ProfileBin& bin = profile.bins[line];
    int run = 0;
    ForEachLinePixel(window, lines, line, [&](Label label) {
      if (label != kLabelForeground) endRun(run);
      if (label == kLabelBackground) return;
      ++bin.shapeCount;
      if (label != kLabelForeground) return;
      ++bin.darkCount;
      ++run;
    });
    endRun(run);
    bin.darkShare = Share(bin.darkCount, bin.shapeCount);
  }
  return profile;
}

}  // namespace vesparol
