// The distance from a strip to its parent, measured on a label window: the strip alone is
// current, the parent alone marked, both foreground. A strip lying inside its parent along the
// parent's edge measures short distances to the parent's border, which is then its only reason
// to exist; one lying outside measures how far it stands off.
//
// Distances are taken along the row and the column of each sampled point only, which is cheap
// and enough to tell a strip hugging an edge from one standing off it.

#include "zoning/final/split/region_gap.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "regiontoolkit/border_bands.h"
#include "regiontoolkit/painting.h"

namespace vesparol::zoning {
namespace {

// A window side longer than this is sampled in steps, about this many points along it.
constexpr int kMostSamplesAlongSide = 40;

constexpr int kNoDistance = std::numeric_limits<int>::max();

int SampleStep(int side) {
  return side > kMostSamplesAlongSide ? side / kMostSamplesAlongSide + 1 : 1;
}

bool IsOnB(Label label) { return label == kLabelMark || label == kLabelForeground; }
bool IsOffB(Label label) { return label == kLabelBackground || label == kLabelCurrent; }

Window LabelWindow(const ZoningState& state, const RegionRecord& a, const RegionRecord& b,
                   int margin) {
  Window window(Intersection(Grown(a.m_box, margin, margin), state.ImageSize().Bounds()),
                state.ImageSize());
  PaintRunShapeWindow(window, a.m_runs, kLabelCurrent);
  ForEachPixel(b.m_runs, window.BoxInImage(), [&](int x, int y) {
    Label& pixel = window.AtImage(x, y);
    pixel = pixel == kLabelBackground ? kLabelMark : kLabelForeground;
  });
  return window;
}

// The nearest pixel passing the test along the point's row and column, if one is nearer than
// `best`.
template <typename Test>
int NearestOnAxes(const LabelMap& window, Point at, int best, Test test) {
  const auto search = [&](int dx, int dy) {
    for (int d = 1; d < best; ++d) {
      const int x = at.x + d * dx;
      const int y = at.y + d * dy;
      if (x < 0 || y < 0 || x >= window.Width() || y >= window.Height()) return;
      if (test(window.At(x, y))) {
        best = d;
        return;
      }
    }
  };
  search(-1, 0);
  search(1, 0);
  search(0, -1);
  search(0, 1);
  return best;
}

struct Tally {
  std::int64_t sampled = 0;
  std::int64_t measured = 0;
  std::int64_t within = 0;
  std::int64_t sum = 0;
  int largest = 0;

  void Add(int distance, int margin) {
    ++measured;
    sum += distance;
    largest = std::max(largest, distance);
    if (distance <= margin) ++within;
  }
};

class GapSampler {
 public:
  GapSampler(const Window& window, int margin)
      : m_window(window),
        m_margin(margin),
        m_anyOnB(std::ranges::any_of(window.Bytes(), IsOnB)),
        m_anyOffB(std::ranges::any_of(window.Bytes(), IsOffB)),
        m_border(SidesOnImageBorder(window.BoxInImage(), window.ImageSize())) {}

  void Sample(Point at) {
    const Label label = m_window.At(at.x, at.y);
    if (label == kLabelCurrent) SampleAOnly(at);
    if (label == kLabelForeground) SampleBoth(at);
  }

  const Tally& Result() const { return m_tally; }

 private:
  void SampleAOnly(Point at) {
    ++m_tally.sampled;
    if (!m_anyOnB) return;
    const int distance = NearestOnAxes(m_window, at, kNoDistance, IsOnB);
    if (distance != kNoDistance) m_tally.Add(distance, m_margin);
  }

  void SampleBoth(Point at) {
    ++m_tally.sampled;
    const int width = m_window.Width();
    const int height = m_window.Height();
    int distance = width + height;
    bool applied = false;
    if (m_anyOffB) {
      const int nearest = NearestOnAxes(m_window, at, distance, IsOffB);
      applied = nearest < distance;
      distance = nearest;
    }
    const auto border = [&](bool onBorder, int toEdge) {
      if (!onBorder) return;
      distance = std::min(distance, toEdge);
      applied = true;
    };
    border(m_border.left, at.x);
    border(m_border.right, width - at.x);
    border(m_border.top, at.y);
    border(m_border.bottom, height - at.y);
    if (applied) m_tally.Add(distance, m_margin);
  }

  const Window& m_window;
  int m_margin;
  bool m_anyOnB;
  bool m_anyOffB;
  // Where the window meets the image border, a point of both regions ends too.
  BorderSides m_border;
  Tally m_tally;
};

}  // namespace

RegionGap MeasureRegionGap(const ZoningState& state, const RegionRecord& a, const RegionRecord& b,
                           int margin) {
  const int farthest = state.Width() + state.Height() - 2;
  RegionGap gap{.meanDistance = static_cast<double>(farthest), .largestDistance = farthest};
  const Window window = LabelWindow(state, a, b, margin);
  if (window.IsEmpty()) return gap;
  GapSampler sampler(window, margin);
  const int columnStep = SampleStep(window.Width());
  const int rowStep = SampleStep(window.Height());
  for (int r = 0; r < window.Height(); r += rowStep) {
    for (int c = 0; c < window.Width(); c += columnStep) sampler.Sample({c, r});
  }
  const Tally& tally = sampler.Result();
  if (tally.sampled == 0) return gap;
  gap.measuredShare = Share(tally.measured, tally.sampled);
  if (tally.measured == 0) return gap;
  gap.largestDistance = tally.largest;
  gap.meanDistance = static_cast<double>(tally.sum) / static_cast<double>(tally.measured);
  gap.withinShare = Share(tally.within, tally.measured);
  return gap;
}

}  // namespace vesparol::zoning
