// Paragraphs of one column are often found as separate blocks. Seen from a block, the next one
// of its column lies across its lines, on either side, mostly within its extent along the lines,
// with text of about its size, and no farther away than its own lines and line pitch suggest.
//
// Each round takes, on each side, the nearest sibling that is aligned with the seed; when that
// one is not text of a fitting size and spacing, the side takes nothing that round, so a
// picture between two paragraphs keeps them apart. The seed's own extents never grow: the gap of
// a later block is measured from the seed and includes the blocks taken before it. Every round
// that takes a block marks a new one, so there are at most as many rounds as regions.
//
// Coordinates are those of the seed's skew frame, along the lines and across them: for text
// running down the page the two exchange their places.

#include "zoning/final/text/column_chaining.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::zoning {
namespace {

// Half a degree, in radians: blocks of one column share their skew.
constexpr double kMaxSkewDifference = 0.008726646259972222;
// Of both extents along the lines, at least this share must be shared.
constexpr double kMinAlignment = 0.666667;
// Along-line extents and overlaps of at most this many pixels count as none.
constexpr double kLeastOverlap = 0.5;
// The larger text size may exceed the smaller by at most this share of it.
constexpr double kMaxSizeRatio = 0.444444;
// The blank a block's outline leaves above and below its lines, in inches.
constexpr double kLineMarginInches = 0.03;
// The gap between two blocks: below this many text heights, and, where a block has lines to
// measure, below this many of its line pitches.
constexpr double kMaxGapInTextHeights = 2.46;
constexpr double kMaxGapInLinePitches = 1.27;

enum class Side { kForward, kBackward };

struct Extent {
  double min = 0;
  double max = 0;

  double Length() const { return max - min; }
};

// The seed's view of every region.
class ColumnFrame {
 public:
  ColumnFrame(const ZoningState& state, int seed, int unit, ColumnBounds& bounds)
      : m_state(state),
        m_bounds(bounds),
        m_skew(state.m_regions[seed].m_skew),
        m_vertical(!LinesAlongRows(state.m_regions[seed].m_orientation)),
        m_unit(unit),
        m_margin(std::max(1, RoundHalfAway(kLineMarginInches * unit))) {}

  Extent Along(int region) const {
    const FrameBounds& b = m_bounds.Of(m_state, m_skew, region);
    return m_vertical ? Extent{b.vmin, b.vmax} : Extent{b.umin, b.umax};
  }
  Extent Across(int region) const {
    const FrameBounds& b = m_bounds.Of(m_state, m_skew, region);
    return m_vertical ? Extent{b.umin, b.umax} : Extent{b.vmin, b.vmax};
  }
  // The regions whose extents along the lines may share a point with this one.
  std::vector<int> MeetingAlong(Extent extent) const {
    return m_bounds.Meeting(m_state, m_skew, m_vertical, extent.min, extent.max);
  }
  // The box centre across the lines.
  double SidePosition(const RegionRecord& region) const {
    const Box& box = region.m_box;
    return m_vertical ? (box.x0 + box.x1) / 2.0 : (box.y0 + box.y1) / 2.0;
  }
  // In pixels.
  double TextHeight(const RegionRecord& region) const {
    return static_cast<double>(std::int64_t{region.m_textSize} * m_unit) / 100.0;
  }
  int Margin() const { return m_margin; }

 private:
  const ZoningState& m_state;
  ColumnBounds& m_bounds;
  double m_skew;
  bool m_vertical;
  int m_unit;
  int m_margin;
};

// 0 unless both sizes were measured.
double SizeRatio(int sizeA, int sizeB) {
  if (sizeA <= 0 || sizeB <= 0) return 0;
  return static_cast<double>(std::abs(sizeA - sizeB)) / std::min(sizeA, sizeB);
}

// A sibling of the seed under a real parent, with its lines running the same way at its skew.
bool Qualifies(const ZoningState& state, int seed, int j) {
  const RegionRecord& s = state.m_regions[seed];
  const RegionRecord& r = state.m_regions[j];
  return j != seed && !r.m_excluded && r.m_parent == s.m_parent && j != s.m_parent &&
         r.m_parent != j && r.m_orientation == s.m_orientation &&
         std::abs(r.m_skew - s.m_skew) <= kMaxSkewDifference;
}

struct Alignment {
  double ratio = 0;
  bool passedOver = false;  // Text well aligned but of another size: no first choice.
};

// The share of the seed's extent along the lines that both have, lowered to the share of the
// sibling's own extent, except where a non-text sibling is already aligned with the seed.
Alignment Align(Extent seed, Extent sibling, const RegionRecord& siblingRegion,
                const RegionRecord& seedRegion) {
  const double overlap = std::min(seed.max, sibling.max) - std::max(seed.min, sibling.min);
  const bool measured = overlap > kLeastOverlap;
  const double seedShare = measured && seed.Length() > kLeastOverlap ? overlap / seed.Length() : 0;
  double lowered = seedShare;
  if (measured && sibling.Length() > kLeastOverlap) {
    lowered = std::min(lowered, overlap / sibling.Length());
  }
  if (seedShare < kMinAlignment) return {lowered, false};
  if (siblingRegion.m_type != RegionClass::TEXT) return {seedShare, false};
  if (SizeRatio(siblingRegion.m_textSize, seedRegion.m_textSize) <= kMaxSizeRatio)
    return {lowered, false};
  return {seedShare, true};
}

// A block with several lines: its extent across them is two margins, its lines and the gaps
// between them.
struct Block {
  Extent across;
  double textHeight = 0;
  int lines = 0;

  bool HasLines() const { return lines > 1; }
  double Pitch(int margin) const {
    const double gaps = std::max(0.0, across.Length() - 2 * margin - lines * textHeight);
    return textHeight + gaps / (lines - 1);
  }
};

bool GapFits(double gap, double height) { return gap / height < kMaxGapInTextHeights; }
bool GapFits(double gap, double spanned, const Block& block, int margin) {
  return GapFits(gap, block.textHeight) && spanned / block.Pitch(margin) < kMaxGapInLinePitches;
}

// Across the lines: the blank between the blocks, and that blank with the line of the smaller
// and of the larger text added.
bool SpacingFits(const Block& seed, const Block& next, int seedSize, int nextSize, Side side,
                 int margin) {
  const double gap = side == Side::kForward ? next.across.min - seed.across.max + 2 * margin
                                            : seed.across.min - next.across.max + 2 * margin;
  const bool seedSmaller = seedSize < nextSize;
  const double withSmaller = gap + (seedSmaller ? seed.textHeight : next.textHeight);
  const double withLarger = gap + (seedSmaller ? next.textHeight : seed.textHeight);
  if (seed.HasLines() && next.HasLines()) {
    return GapFits(gap, withSmaller, seed, margin) && GapFits(gap, withSmaller, next, margin);
  }
  if (seed.HasLines()) return GapFits(gap, withLarger, seed, margin);
  if (next.HasLines()) return GapFits(gap, withLarger, next, margin);
  return GapFits(gap, seedSize >= nextSize ? next.textHeight : seed.textHeight);
}

class ColumnSearch {
 public:
  ColumnSearch(const ZoningState& state, int seed, ColumnBounds& bounds)
      : m_state(state), m_seed(seed), m_frame(state, seed, std::max(1, state.Unit()), bounds) {
    const RegionRecord& seedRegion = state.m_regions[seed];
    const Extent seedExtent = m_frame.Along(seed);
    // A sibling aligned with the seed overlaps it along the lines.
    for (const int j : m_frame.MeetingAlong(seedExtent)) {
      if (!Qualifies(state, seed, j)) continue;
      const Alignment alignment =
          Align(seedExtent, m_frame.Along(j), state.m_regions[j], seedRegion);
      if (alignment.ratio >= kMinAlignment) m_siblings.push_back({j, alignment});
    }
  }

  // Rounds while one takes a block.
  void Run() {
    for (bool took = true; took;) {
      took = false;
      for (const Side side : {Side::kForward, Side::kBackward}) {
        Sibling* next = NearestAligned(side);
        if (next != nullptr && Accepts(next->region, side)) {
          next->taken = true;
          took = true;
        }
      }
    }
  }

  // Marks the blocks taken; false when there are none.
  bool MarkTaken(std::vector<bool>& group) const {
    bool found = false;
    for (const Sibling& sibling : m_siblings) {
      if (!sibling.taken) continue;
      group[sibling.region] = true;
      found = true;
    }
    return found;
  }

 private:
  // Only the siblings aligned with the seed can ever be taken, and a busy page has few of them
  // among many siblings, so the rounds look at no other.
  struct Sibling {
    int region = kNone;
    Alignment alignment;
    bool taken = false;
  };

  bool IsOpen(const Sibling& sibling, Side side) const {
    const double position = m_frame.SidePosition(m_state.m_regions[sibling.region]);
    const double seedPosition = m_frame.SidePosition(m_state.m_regions[m_seed]);
    const bool onSide = side == Side::kForward ? position > seedPosition : position < seedPosition;
    return !sibling.taken && onSide;
  }
  double Distance(const Sibling& sibling) const {
    return std::abs(m_frame.SidePosition(m_state.m_regions[sibling.region]) -
                    m_frame.SidePosition(m_state.m_regions[m_seed]));
  }

  // The last first choice starts the search for the nearest, so that it wins a tie at the
  // smallest distance; a sibling passed over for its size may still turn out nearest.
  Sibling* NearestAligned(Side side) {
    Sibling* nearest = nullptr;
    for (Sibling& sibling : m_siblings) {
      if (!sibling.alignment.passedOver && IsOpen(sibling, side)) nearest = &sibling;
    }
    if (nearest == nullptr) return nullptr;
    double distance = Distance(*nearest);
    for (Sibling& sibling : m_siblings) {
      if (IsOpen(sibling, side) && Distance(sibling) < distance) {
        nearest = &sibling;
        distance = Distance(sibling);
      }
    }
    return nearest;
  }

  bool Accepts(int next, Side side) const {
    const RegionRecord& seed = m_state.m_regions[m_seed];
    const RegionRecord& region = m_state.m_regions[next];
    if (region.m_type != RegionClass::TEXT ||
        SizeRatio(region.m_textSize, seed.m_textSize) > kMaxSizeRatio) {
      return false;
    }
    if (seed.m_textSize < 1 || region.m_textSize < 1) return true;
    return SpacingFits(BlockOf(m_seed), BlockOf(next), seed.m_textSize, region.m_textSize, side,
                       m_frame.Margin());
  }

  Block BlockOf(int j) const {
    const RegionRecord& region = m_state.m_regions[j];
    return {m_frame.Across(j), m_frame.TextHeight(region), region.m_partCount};
  }

  const ZoningState& m_state;
  int m_seed;
  ColumnFrame m_frame;
  std::vector<Sibling> m_siblings;  // In list order.
};

}  // namespace

void ColumnBounds::TakeSkew(const ZoningState& state, double skew) {
  const std::uint64_t skewBits = std::bit_cast<std::uint64_t>(skew);
  if (skewBits != m_skewBits || m_known.size() > state.m_regions.size()) {
    m_skewBits = skewBits;
    m_frame = SkewFrame(skew);
    m_known.clear();
    m_filed[0].reset();
    m_filed[1].reset();
  }
  if (m_known.size() != state.m_regions.size()) {
    m_bounds.resize(state.m_regions.size());
    m_known.resize(state.m_regions.size(), 0);
  }
}

const FrameBounds& ColumnBounds::Of(const ZoningState& state, double skew, int region) {
  TakeSkew(state, skew);
  return Bounded(state, region);
}

const FrameBounds& ColumnBounds::Bounded(const ZoningState& state, int region) {
  if (!m_known[region]) {
    m_bounds[region] = m_frame.Bounds(state.m_regions[region].m_outline);
    m_known[region] = 1;
  }
  return m_bounds[region];
}

ColumnBounds::Filed ColumnBounds::FileExtents(const ZoningState& state, bool alongV) {
  const int count = static_cast<int>(std::ssize(state.m_regions));
  std::vector<double> lows(static_cast<std::size_t>(count));
  std::vector<double> highs(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j) {
    const FrameBounds& b = Bounded(state, j);
    lows[j] = alongV ? b.vmin : b.umin;
    highs[j] = alongV ? b.vmax : b.umax;
  }
  return {count, SpanIndex(lows, highs)};
}

std::vector<int> ColumnBounds::Meeting(const ZoningState& state, double skew, bool alongV,
                                       double low, double high) {
  TakeSkew(state, skew);
  std::optional<Filed>& filed = m_filed[alongV ? 1 : 0];
  if (!filed) filed = FileExtents(state, alongV);
  std::vector<int> meeting = filed->extents.Near(low, high);
  for (int j = filed->count; j < std::ssize(state.m_regions); ++j) meeting.push_back(j);
  return meeting;
}

bool ChainTextColumn(const ZoningState& state, int seed, std::vector<bool>& group) {
  ColumnBounds bounds;
  return ChainTextColumn(state, seed, group, bounds);
}

bool ChainTextColumn(const ZoningState& state, int seed, std::vector<bool>& group,
                     ColumnBounds& bounds) {
  ColumnSearch search(state, seed, bounds);
  search.Run();
  return search.MarkTaken(group);
}

}  // namespace vesparol::zoning
