// A region is cut into strips across its lines. Each strip spans the region's full length along
// the lines; across them it covers the bins from one cut to the next. The cut itself goes into
// the emptiest stretch of the gap, and only its middle third when that stretch is long, so that
// neither strip keeps the other's faint ascenders or descenders. The bins are one pixel apart in
// the skew frame from the edge where the profile started, and the strips are placed there, held
// inside the region's own extent.

#include "zoning/final/split/strip_split.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/skew_frame.h"
#include "zoning/classify/common/region_removal.h"
#include "zoning/final/common/retyping.h"

namespace vesparol::zoning {
namespace {

// An outline narrower than this in the skew frame has nothing to cut.
constexpr double kLeastExtent = 1e-6;

// A long emptiest stretch gives up a third at each end to the strips beside it.
constexpr int kLeastTrimmedCutRun = 3;
constexpr int kCutRunTrimDivisor = 3;

// The sub-type of a drawing piece cut out of text.
constexpr int kCutDrawingSubType = 2;

// Bins of each strip, from cut to cut; between two strips lies the gap of their cut.
std::vector<Range> StripBins(const ProfileCuts& cuts) {
  const int binCount = std::ssize(cuts.bins);
  std::vector<Range> strips{{0, binCount}};
  for (int k = 0; k < std::ssize(cuts.marks.cuts); ++k) {
    if (!cuts.marks.cuts[k]) continue;
    const int end = cuts.segments[k].end;
    const int nextStart = std::max(cuts.segments[k + 1].start, end);
    strips.back().end = std::clamp(end, 0, binCount);
    strips.push_back({std::clamp(nextStart, 0, binCount), binCount});
  }
  return strips;
}

// The longest run of the gap's bins that hold its least ink, the first of equally long ones.
Range EmptiestRun(std::span<const ProfileBin> bins, Range gap) {
  int least = bins[gap.start].darkCount;
  for (int b = gap.start; b < gap.end; ++b) least = std::min(least, bins[b].darkCount);
  Range longest;
  for (int b = gap.start; b < gap.end;) {
    if (bins[b].darkCount != least) {
      ++b;
      continue;
    }
    const int start = b;
    while (b < gap.end && bins[b].darkCount == least) ++b;
    if (b - start > longest.Length()) longest = {start, b};
  }
  return longest;
}

void PlaceCut(std::span<const ProfileBin> bins, Range& before, Range& after) {
  if (after.start <= before.end) return;
  Range run = EmptiestRun(bins, {before.end, after.start});
  const int length = run.Length();
  if (length >= kLeastTrimmedCutRun) {
    run.start += length / kCutRunTrimDivisor;
    run.end -= length / kCutRunTrimDivisor;
  }
  if (run.IsEmpty()) return;
  before.end = run.start;
  after.start = run.end;
}

struct StripFrame {
  SkewFrame frame;
  FrameBounds extent;  // Of the region's outline.
};

std::optional<StripFrame> FrameOf(const RegionRecord& region) {
  const SkewFrame frame(region.m_skew);
  const FrameBounds extent = frame.Bounds(region.m_outline);
  if (extent.umax - extent.umin <= kLeastExtent || extent.vmax - extent.vmin <= kLeastExtent)
    return std::nullopt;
  return StripFrame{frame, extent};
}

// Across the lines the strip covers its bins, the rest of the extent along them.
OutlinePolygon StripOutline(const StripFrame& frame, const ProfileCuts& cuts, Range bins,
                            Size image) {
  FrameBounds bounds = frame.extent;
  double& low = cuts.horizontal ? bounds.vmin : bounds.umin;
  double& high = cuts.horizontal ? bounds.vmax : bounds.umax;
  const double start = cuts.firstBinEdge + bins.start;
  const double end = cuts.firstBinEdge + bins.end;
  const double extentLow = low;
  const double extentHigh = high;
  low = std::clamp(start, extentLow, extentHigh);
  high = std::clamp(end, extentLow, extentHigh);
  return frame.frame.Rectangle(bounds, image);
}

// Where a link of the split region points once it is gone; a link to itself becomes `self`.
int LinkAfterRemoval(int link, int removed, int self) {
  if (link == removed) return self;
  return link > removed ? link - 1 : link;
}

void TakeRegionFacts(RegionRecord& strip, const RegionRecord& region) {
  strip.m_scores = region.m_scores;
  strip.m_fromText = region.m_fromText;
  strip.m_skew = region.m_skew;
  strip.m_orientation = region.m_orientation;
  strip.m_vertical = region.m_vertical;
  strip.m_excluded = region.m_excluded;
  strip.m_isBackgroundLevel = region.m_isBackgroundLevel;
  strip.m_isContainer = region.m_isContainer;
  strip.m_hasContainer = region.m_hasContainer;
  strip.m_isGrouped = region.m_isGrouped;
  strip.m_colour = region.m_colour;
  strip.m_colourCode = region.m_colourCode;
  strip.m_textSize = region.m_textSize;
  strip.m_level = region.m_level;
  strip.m_nestingLevel = region.m_nestingLevel;
}

// The segments wholly inside the strip's bins, and whether one of them is solid.
struct StripContent {
  int segmentCount = 0;
  bool solid = false;
};

StripContent ContentOf(const ProfileCuts& cuts, Range bins) {
  StripContent content;
  for (int s = 0; s < std::ssize(cuts.segments); ++s) {
    if (cuts.segments[s].start < bins.start || cuts.segments[s].end > bins.end) continue;
    ++content.segmentCount;
    if (cuts.marks.solid[s]) content.solid = true;
  }
  return content;
}

// `index` is the strip's place once appended after the region has gone.
RegionRecord MakeStrip(const ZoningState& state, int i, ShapeRecord shape, int index,
                       StripContent content) {
  const RegionRecord& region = state.m_regions[i];
  RegionRecord strip;
  strip.ReplaceShape(std::move(shape));
  TakeRegionFacts(strip, region);
  strip.m_isGroup = false;
  strip.m_final = true;
  strip.m_index = index;
  strip.m_link = LinkAfterRemoval(region.m_link, i, kNone);
  strip.m_parent = LinkAfterRemoval(region.m_parent, i, index);
  strip.m_container = LinkAfterRemoval(region.m_container, i, kNone);
  strip.m_partCount = content.segmentCount;
  if (content.solid) {
    RetypeRegion(strip, RegionClass::DRAWING);
    strip.m_partCount = 1;
    strip.m_subType = kCutDrawingSubType;
  } else {
    RetypeRegion(strip, RegionClass::TEXT);
    strip.m_subType = region.m_subType;
  }
  // The runs are there, so this only counts the histograms and the area again.
  (void)strip.BuildRunsAndHistograms(state.Planes());
  return strip;
}

// Nothing when a strip would cover no pixel row.
std::optional<std::vector<RegionRecord>> MakeStrips(const ZoningState& state, int i,
                                                    const ProfileCuts& cuts) {
  const std::optional<StripFrame> frame = FrameOf(state.m_regions[i]);
  if (!frame) return std::nullopt;
  std::vector<Range> bins = StripBins(cuts);
  for (std::size_t j = 0; j + 1 < bins.size(); ++j) PlaceCut(cuts.bins, bins[j], bins[j + 1]);
  const int firstIndex = std::ssize(state.m_regions) - 1;
  std::vector<RegionRecord> strips;
  for (int j = 0; j < std::ssize(bins); ++j) {
    std::optional<ShapeRecord> shape =
        ShapeFromOutline(StripOutline(*frame, cuts, bins[j], state.ImageSize()), state.ImageSize());
    if (!shape) return std::nullopt;
    strips.push_back(
        MakeStrip(state, i, std::move(*shape), firstIndex + j, ContentOf(cuts, bins[j])));
  }
  return strips;
}

}  // namespace

bool SplitRegionAtCuts(ZoningState& state, int i, const ProfileCuts& cuts) {
  if (!IsRegionIndex(state, i) || cuts.bins.empty() || cuts.marks.CutCount() == 0) return false;
  std::optional<std::vector<RegionRecord>> strips = MakeStrips(state, i, cuts);
  if (!strips) return false;
  // Room first, so that the list changes wholly or not at all.
  state.m_regions.reserve(state.m_regions.size() - 1 + strips->size());
  RemoveRegion(state, i);
  for (RegionRecord& strip : *strips) state.m_regions.push_back(std::move(strip));
  return true;
}

}  // namespace vesparol::zoning
