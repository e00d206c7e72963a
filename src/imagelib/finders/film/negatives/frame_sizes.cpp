// Only a frame's extent along one axis counts at a time, and the two axes do not affect each other.
// The others are met in the order of the list, each by the extent as it has grown so far.

#include "imagelib/finders/film/negatives/frame_sizes.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "imagelib/finders/film/core/frame_format.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// A side of this length is left alone.
constexpr double kFullLongInches = 1.05 * 35 / 25.4;
constexpr double kFullShortInches = 1.05 * kFrameShortInches;

constexpr double kMostSizeRatio = 1.2;  // Between the full length and that of a side to grow by.

// One side of the frame whose turn it is.
struct GrowingSide {
  Range extent;
  int firstLength = 0;
  double fullPixels = 0;
  double fullness = 0;  // The first length as a share of the full one.

  // The nearer the side is to being full, the more exactly the other has to be in line with it.
  bool GrowsBy(Range other) const {
    if (other.start >= extent.start && other.end <= extent.end) return false;
    const int overlap = std::min(extent.end, other.end) - std::max(extent.start, other.start);
    return fullness < Share(overlap, firstLength) &&
           other.Length() / fullPixels <= kMostSizeRatio &&
           fullPixels / other.Length() <= kMostSizeRatio;
  }
};

// The frames' extents along one axis. Frames of equal extent are filed together, so that a frame
// in a grid of thousands is compared with a handful.
class AxisExtents {
 public:
  explicit AxisExtents(int dpi) : m_dpi(dpi) {}

  void Add(int frame, Range extent) { m_frames[{extent.start, extent.end}].insert(frame); }

  // Files the frame under its new extent, and returns that.
  Range Grow(int frame, Range extent, double fullInches) {
    const double inches = Share(extent.Length(), m_dpi);
    if (inches >= fullInches) return extent;

    GrowingSide side{extent, extent.Length(), m_dpi * fullInches, inches / fullInches};
    for (auto other = NextToGrowBy(side, kNone); other; other = NextToGrowBy(side, other->frame)) {
      side.extent = {std::min(side.extent.start, other->extent.start),
                     std::max(side.extent.end, other->extent.end)};
    }
    m_frames[{extent.start, extent.end}].erase(frame);
    Add(frame, side.extent);
    return side.extent;
  }

 private:
  struct Neighbour {
    int frame = 0;
    Range extent;
  };

  std::optional<Neighbour> NextToGrowBy(const GrowingSide& side, int previousFrame) const {
    const int longest = RoundHalfAway(side.fullPixels * kMostSizeRatio);
    const auto first = m_frames.lower_bound({side.extent.start - longest, 0});
    const auto last = m_frames.lower_bound({side.extent.end, 0});
    std::optional<Neighbour> next;
    for (auto entry = first; entry != last; ++entry) {
      const auto& [bounds, frames] = *entry;
      const Range extent{bounds.first, bounds.second};
      if (!side.GrowsBy(extent)) continue;
      const auto frame = frames.upper_bound(previousFrame);
      if (frame != frames.end() && (!next || *frame < next->frame)) next = {*frame, extent};
    }
    return next;
  }

  int m_dpi;
  std::map<std::pair<int, int>, std::set<int>> m_frames;  // By start and end.
};

}  // namespace

VardenmorStatus HarmonizeFrameSizes(Frames& frames, int dpi, Size image) {
  AxisExtents widths(dpi);
  AxisExtents heights(dpi);
  for (int i = 0; i < std::ssize(frames); ++i) {
    widths.Add(i, frames[i].m_box.Columns());
    heights.Add(i, frames[i].m_box.Rows());
  }
  for (int i = 0; i < std::ssize(frames); ++i) {
    const Box box = frames[i].m_box;
    const bool isPortrait = box.Width() <= box.Height();
    const Range x = widths.Grow(i, box.Columns(), isPortrait ? kFullShortInches : kFullLongInches);
    const Range y = heights.Grow(i, box.Rows(), isPortrait ? kFullLongInches : kFullShortInches);
    const Box grown{x.start, x.end, y.start, y.end};
    if (grown != box && SetFrameBox(frames[i], grown, image) != VS_OK) return VS_FAILED;
  }
  return VS_OK;
}

}  // namespace vesparol::imagelib
