// A few columns of the window are walked from one end, noting the rows at which open light begins
// and ceases. The end of a strip is straight, so the columns agree on it; highlights in a picture
// and sprocket holes are met by too few of them.

#include "control/templates/strip_edges.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "services/bitmap_iterator.h"
#include "services/log.h"
#include "services/log_switches.h"
#include "services/point_operations.h"
#include "services/running_stats.h"

namespace vesparol {
namespace {

constexpr int kColumnsPerInch = 8;
constexpr int kOpenLightAboveLuma = 235;
constexpr double kClusterReachRows = 4.0;
constexpr int kMinEdgeTransitions = 5;
constexpr int kMinFilmRows = 20;

// No edge that matters lies in row 0.
constexpr int kNoEdge = 0;

// The rows of the transitions that make up each edge.
using EdgeClusters = std::vector<RunningStats>;

struct Transitions {
  EdgeClusters intoLight;
  EdgeClusters outOfLight;
};

int RowOf(const RunningStats& cluster) { return static_cast<int>(cluster.Mean()); }

void AddToCluster(EdgeClusters& clusters, int row) {
  const auto nearby = std::ranges::find_if(clusters, [=](const RunningStats& cluster) {
    return std::abs(cluster.Mean() - row) < kClusterReachRows;
  });
  (nearby != clusters.end() ? *nearby : clusters.emplace_back()).Add(row);
}

Transitions CollectTransitions(BitmapIterator& columns, BitmapIterator& rows, int columnStep) {
  const auto isOpen = [&] { return Luma(rows.Pixel()) > kOpenLightAboveLuma; };
  Transitions transitions;
  for (columns.Reset(); columns.NotAt(columns.End()); columns.Advance(columnStep)) {
    rows.Reset();
    bool inLight = isOpen();
    for (rows.Next(); rows.NotAt(rows.End()); rows.Next()) {
      if (isOpen() == inLight) continue;
      inLight = !inLight;
      AddToCluster(inLight ? transitions.intoLight : transitions.outOfLight, rows.Position());
    }
  }
  return transitions;
}

// The first edge on the walk that enough columns agree on.
int FirstEdge(EdgeClusters& clusters, const BitmapIterator& rows, const char* logLabel) {
  const int direction = rows.IsForward() ? 1 : -1;
  std::ranges::stable_sort(clusters, {},
                           [=](const RunningStats& cluster) { return direction * RowOf(cluster); });
  const bool detailed = IsDetailedLogEnabled();
  for (const RunningStats& cluster : clusters) {
    if (detailed) LogPrintf("%s Edge %3.2f %3.2f", logLabel, cluster.Count(), cluster.Mean());
    if (cluster.Count() >= kMinEdgeTransitions) return RowOf(cluster);
  }
  return kNoEdge;
}

// The row at which the walk meets the film.
int FindStripEdges(BitmapIterator& columns, BitmapIterator& rows, int columnStep) {
  Transitions transitions = CollectTransitions(columns, rows, columnStep);
  if (transitions.outOfLight.empty()) return kNoEdge;
  const int lightStart = FirstEdge(transitions.intoLight, rows, "BW");
  const int lightEnd = FirstEdge(transitions.outOfLight, rows, "WB");

  // A long dark stretch before the first light is not the holder's rim but film already.
  const int direction = rows.IsForward() ? 1 : -1;
  const bool startsOnFilm = direction * (lightEnd - lightStart) > 0 &&
                            direction * (lightStart - rows.Begin()) >= kMinFilmRows;
  return startsOnFilm ? rows.Begin() : lightEnd;
}

}  // namespace

PixelRect RefineWindowEdges(const RgbImage& image, PixelRect window, int dpi) {
  const bool detailed = IsDetailedLogEnabled();
  const int columnStep = std::max(dpi / kColumnsPerInch, 1);

  // The walk upwards starts on the bottom, which must therefore be a row of the window. Both walks
  // cover the window as it is now, wherever the first one puts the top.
  --window.bottom;
  BitmapRowIterator columns(image, window.top, window);
  BitmapColumnIterator rows(image, &columns, window);

  const int top = FindStripEdges(columns, rows, columnStep);
  if (top != kNoEdge && top <= window.bottom - kMinFilmRows) window.top = top;
  if (detailed) LogValue("Top", window.top);

  rows.Reverse();
  const int bottom = FindStripEdges(columns, rows, columnStep);
  if (bottom >= window.top + kMinFilmRows) window.bottom = bottom;
  if (detailed) LogValue("Bottom", window.bottom);
  return window;
}

}  // namespace vesparol
