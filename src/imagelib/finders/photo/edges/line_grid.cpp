/*
 * Projects the edges along one skew, keeps the lines that stand out, and pairs them into bands for
 * the scoring of rectangles. Lines stay in ascending position, which the pairing relies on.
 */
#include "imagelib/finders/photo/edges/line_grid.h"

#include <algorithm>

#include "imagelib/finders/photo/edges/line_selection.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::imagelib {
namespace {

std::vector<EdgeLine> LocateLines(const EdgeProfile& profile, int candidateIndex, int dpi) {
  std::vector<EdgeLine> lines;
  for (const int position : SelectProfileLines(profile.bins, candidateIndex, dpi)) {
    lines.push_back({.position = position,
                     .intercept = profile.firstIntercept + position,
                     .edgePixels = profile.bins[position].darkCount});
  }
  return lines;
}

int SumOfBestTwo(std::span<const EdgeLine> lines) {
  int best = 0;
  int second = 0;
  for (const EdgeLine& line : lines) {
    // Must come before best is raised, or a new best would count twice. Counts of 5, 9 and 7 leave
    // second at 5 and then 7, so the sum is 16.
    second = std::max(second, std::min(best, line.edgePixels));
    best = std::max(best, line.edgePixels);
  }
  return best + second;
}

}  // namespace

LineGrid FindLineGrid(const EdgePixels& edges, double skewRadians, int candidateIndex, int dpi) {
  const EdgeProfiles profiles = ProjectEdges(edges, SkewFrame(skewRadians));
  return {.skewRadians = skewRadians,
          .rows = LocateLines(profiles.rows, candidateIndex, dpi),
          .columns = LocateLines(profiles.columns, candidateIndex, dpi)};
}

int MeasureBestLineSupport(const LineGrid& grid) {
  return SumOfBestTwo(grid.rows) + SumOfBestTwo(grid.columns);
}

std::vector<LineBand> EnumerateLinePairs(std::span<const EdgeLine> lines) {
  std::vector<LineBand> bands;
  for (int i = 0; i < std::ssize(lines); ++i) {
    const EdgeLine& first = lines[i];
    // Later lines have higher positions, so a band's start lies before its end. Ten lines give 45
    // bands.
    for (const EdgeLine& second : lines.subspan(i + 1)) {
      bands.push_back({.positions = {first.position, second.position},
                       .lineCount = 2,
                       .edgePixels = {first.edgePixels, second.edgePixels},
                       .firstIntercept = first.intercept});
    }
  }
  return bands;
}

// The line's count comes first even when the border has the lower position, as both sides are
// scored alike. The intercept stays zero, so such a band is placed by its positions alone.
LineBand BandToBorder(const EdgeLine& line, int borderPosition) {
  return {.positions = {std::min(line.position, borderPosition),
                        std::max(line.position, borderPosition)},
          .lineCount = 1,
          .edgePixels = {line.edgePixels, 0}};
}

}  // namespace vesparol::imagelib
