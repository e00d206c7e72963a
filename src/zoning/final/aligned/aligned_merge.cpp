// Aligned merging. A region whose profile across its rows shows one peak holds one line of text;
// one with a single peak across its columns holds one column of vertical text. Around each such
// seed a set grows over the regions of the same band: those of its parent whose band is not much
// thicker may join, and they join one after another while some member lies closer to them than
// the typical gap of the band. The set's pixels, painted together with the gaps of every row and
// column filled, give the merged shape. It is taken only when it covers no pixel of another region
// that takes part and the pieces line up like the words of a line; then the member of lowest
// index becomes the whole line.

#include "zoning/final/aligned/aligned_merge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/level_ink.h"
#include "zoning/core/level_map.h"
#include "zoning/final/aligned/alignment_score.h"
#include "zoning/final/aligned/gap_measures.h"
#include "zoning/final/common/retyping.h"

namespace vesparol::zoning {
namespace {

constexpr double kTolerance = 0.000001;

// A line needs a band of a fifth of an inch across it.
constexpr double kMinBandInches = 0.2;
// A band this many times longer across than along is no line of that direction.
constexpr double kMaxBandRatio = 6;
// Bands overlapping by this share of the larger one are linked.
constexpr double kMinLinkedOverlap = 0.666667;
// Sparse ink, corrected for the line's thickness, marks lines drawn too faint to be text.
constexpr double kSparseInk = 0.2;
constexpr double kThicknessInchesScale = 100;
constexpr double kThicknessInchesDivisor = 18;
constexpr double kFaintInk = 0.1;
// A neighbour this much thicker than the seed is another line.
constexpr double kMaxThicknessGrowth = 0.27;
constexpr int kLeastOutlineVertexCount = 5;

enum class LineClass { kNone, kLine, kColumn, kBoth };

struct Band {
  double start = 0;
  double end = 0;

  double Span() const { return end - start; }
};

Band BandOf(const RegionLineMeasures& measures, Axis axis) {
  const BandMeasures& band = measures.Band(axis);
  return {band.start, band.End()};
}

Axis GrowthAxis(LineClass lineClass) {
  return lineClass == LineClass::kLine ? Axis::kRows : Axis::kColumns;
}

// ---- Seeds: regions of one line or one column.

// Text turned the other way is no line of this direction when it has more than `mostParts` parts
// of its own, or stands far longer across than along.
bool IsTurnedAway(const RegionRecord& region, int mostParts, double across, double along) {
  return region.m_partCount > mostParts || (along >= kTolerance && across / along >= kMaxBandRatio);
}

LineClass ClassifyRegion(const RegionRecord& region, const RegionLineMeasures& measures,
                         double minBand) {
  const int orientation = region.m_orientation % kHalfTurnDegrees;
  const double rowSpan = BandOf(measures, Axis::kRows).Span();
  const double columnSpan = BandOf(measures, Axis::kColumns).Span();
  LineClass lineClass = LineClass::kNone;
  if (measures.rows.PeakCount() == 1 && rowSpan >= minBand) {
    const bool turned =
        orientation == kTextDownColumns && IsTurnedAway(region, 0, rowSpan, columnSpan);
    lineClass = turned ? LineClass::kNone : LineClass::kLine;
  }
  if (measures.columns.PeakCount() != 1 || columnSpan < minBand) return lineClass;
  if (lineClass == LineClass::kLine) {
    const bool turned =
        orientation == kTextAlongRows && IsTurnedAway(region, 0, columnSpan, rowSpan);
    return turned ? LineClass::kLine : LineClass::kBoth;
  }
  const bool turned = orientation == kTextAlongRows && IsTurnedAway(region, 1, columnSpan, rowSpan);
  return turned ? LineClass::kNone : LineClass::kColumn;
}

// Whether `other` reaches into the open band of `seed`.
bool BandsMeet(const Band& seed, const Band& other) {
  return other.start + kTolerance < seed.end && other.end - kTolerance > seed.start;
}

bool AreLinked(const Band& a, const Band& b) {
  if (!BandsMeet(a, b)) return false;
  const double overlap = std::min(a.end, b.end) - std::max(a.start, b.start);
  if (overlap <= kTolerance) return false;
  double share = a.Span() > kTolerance ? overlap / a.Span() : 0;
  if (b.Span() > kTolerance && a.Span() < b.Span()) share = overlap / b.Span();
  return share >= kMinLinkedOverlap;
}

bool GrowsAlong(LineClass lineClass, Axis axis) {
  if (lineClass == LineClass::kBoth) return true;
  return axis == Axis::kRows ? lineClass == LineClass::kLine : lineClass == LineClass::kColumn;
}

// How many regions share each region's band, over the regions that could grow along it.
std::vector<int> CountLinks(const AlignedMeasures& measures, const std::vector<LineClass>& classes,
                            Axis axis) {
  const int count = std::ssize(measures);
  std::vector<int> links(count, 0);
  for (int i = 0; i < count; ++i) {
    if (!GrowsAlong(classes[i], axis)) continue;
    const Band band = BandOf(measures[i], axis);
    for (int j = i + 1; j < count; ++j) {
      if (!GrowsAlong(classes[j], axis) || !AreLinked(band, BandOf(measures[j], axis))) continue;
      ++links[i];
      ++links[j];
    }
  }
  return links;
}

// A region of both kinds grows along the band that more regions share with it, rows on a tie.
void ResolveBothKinds(const AlignedMeasures& measures, std::vector<LineClass>& classes) {
  const std::vector<int> rowLinks = CountLinks(measures, classes, Axis::kRows);
  const std::vector<int> columnLinks = CountLinks(measures, classes, Axis::kColumns);
  for (int i = 0; i < std::ssize(classes); ++i) {
    if (classes[i] != LineClass::kBoth) continue;
    classes[i] = rowLinks[i] < columnLinks[i] ? LineClass::kColumn : LineClass::kLine;
  }
}

std::int64_t CountForeground(const LabelMap& map) {
  std::int64_t count = 0;
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) count += map.At(x, y) == kLabelForeground;
  }
  return count;
}

// Thin lines and small regions are forgiven some of their sparseness.
bool IsFaintLine(const ZoningState& state, const RegionRecord& region, LineClass lineClass,
                 Label paper) {
  if (!CanMeasureInk(state, region)) return false;
  const int width = region.m_box.Width();
  const int height = region.m_box.Height();
  double ink = static_cast<double>(CountForeground(LevelInkWindow(state, region, paper))) /
               static_cast<double>(region.m_box.Area());
  if (ink > kSparseInk) return false;
  const double unit = state.Unit();
  const double thicknessInches = (lineClass == LineClass::kLine ? height : width) / unit;
  double correction = std::sqrt(thicknessInches * kThicknessInchesScale / kThicknessInchesDivisor);
  if (width < unit) correction = std::sqrt(correction);
  if (height < unit) correction = std::sqrt(correction);
  if (correction > kTolerance) ink = ink / correction;
  return ink < kFaintInk;
}

// The paper of every ink test here is the level of the region at the head of the list.
std::vector<LineClass> ClassifyRegions(const ZoningState& state, const AlignedMeasures& measures) {
  const double minBand = kMinBandInches * state.Unit();
  std::vector<LineClass> classes(measures.size(), LineClass::kNone);
  for (int i = 0; i < std::ssize(measures); ++i) {
    if (measures[i].candidate)
      classes[i] = ClassifyRegion(state.m_regions[i], measures[i], minBand);
  }
  ResolveBothKinds(measures, classes);
  const Label paper = LevelCode(state.m_regions.front().m_level, state.m_levelCount);
  for (int i = 0; i < std::ssize(classes); ++i) {
    if (classes[i] == LineClass::kNone) continue;
    if (IsFaintLine(state, state.m_regions[i], classes[i], paper)) classes[i] = LineClass::kNone;
  }
  return classes;
}

// ---- The set of a seed.

std::vector<JoinFlag> BandFlags(const ZoningState& state, const AlignedMeasures& measures, int seed,
                                Axis axis) {
  const Band seedBand = BandOf(measures[seed], axis);
  const double thickness = seedBand.Span();
  std::vector<JoinFlag> flags(measures.size(), kLeftOut);
  for (int j = 0; j < std::ssize(measures); ++j) {
    if (j == seed) {
      flags[j] = kMayJoin;
    } else if (measures[j].candidate && BandsMeet(seedBand, BandOf(measures[j], axis))) {
      if (state.m_regions[j].m_parent != state.m_regions[seed].m_parent) {
        flags[j] = kCountsOnly;
        continue;
      }
      const double growth =
          thickness <= kTolerance ? 0 : measures[j].Band(axis).extent / thickness - 1;
      flags[j] = growth < kMaxThicknessGrowth ? kMayJoin : kCountsOnly;
    }
  }
  return flags;
}

// Joinable regions join while some member lies closer than the gap. The joinable ones are listed
// once, in order, since on a busy page they are few among many regions.
std::vector<bool> GrowSet(const std::vector<JoinFlag>& flags, const RegionGaps& gaps, int seed,
                          int gap) {
  std::vector<int> joinable;
  for (int j = 0; j < std::ssize(flags); ++j) {
    if (flags[j] == kMayJoin) joinable.push_back(j);
  }
  std::vector<bool> members(flags.size(), false);
  members[seed] = true;
  std::vector<int> pending{seed};
  while (!pending.empty()) {
    const int member = pending.back();
    pending.pop_back();
    for (const int j : joinable) {
      if (members[j] || gaps.Gap(member, j) >= gap) continue;
      members[j] = true;
      pending.push_back(j);
    }
  }
  return members;
}

Box UnionBox(const ZoningState& state, const std::vector<bool>& members) {
  std::optional<Box> box;
  for (int j = 0; j < std::ssize(members); ++j) {
    if (members[j]) box = box ? Union(*box, state.m_regions[j].m_box) : state.m_regions[j].m_box;
  }
  return box.value_or(Box{});
}

// Nothing unless the filled pixels form exactly one piece: a shape that fell apart would lose the
// members outside its first piece.
std::optional<ShapeRecord> MergedShape(const ZoningState& state, const std::vector<bool>& members,
                                       const Box& box) {
  Window window(box, state.ImageSize(), kLabelBackground);
  for (int j = 0; j < std::ssize(members); ++j) {
    if (members[j]) PaintRunShapeWindow(window, state.m_regions[j].m_runs, kLabelForeground);
  }
  FillSpansInRect(window, window.Bounds(), kLabelForeground);
  if (HasSeveralRegionsInRect(window, window.Bounds()) != 1) return std::nullopt;
  std::optional<ShapeRecord> shape = TraceFirstWindowRegion(window);
  if (shape && std::ssize(shape->m_outline) < kLeastOutlineVertexCount) return std::nullopt;
  return shape;
}

// The merged line may not swallow pixels of a region outside the set.
bool IsClearOfOthers(const ZoningState& state, const AlignedMeasures& measures,
                     const std::vector<bool>& members, const ShapeRecord& shape) {
  for (int j = 0; j < std::ssize(measures); ++j) {
    if (members[j] || !measures[j].candidate) continue;
    if (CountSharedPixels(state.m_regions[j], shape) > 0) return false;
  }
  return true;
}

void TakeMergedShape(ZoningState& state, int lowest, ShapeRecord shape, Axis axis) {
  RegionRecord& region = state.m_regions[lowest];
  region.m_outline = std::move(shape.m_outline);
  region.m_runs = std::move(shape.m_runs);
  region.m_area = shape.m_area;
  region.ComputeBounds();
  // The runs are there, so only the histograms are counted, which cannot fail.
  static_cast<void>(region.BuildRunsAndHistograms(state.Planes()));
  RetypeRegion(region, RegionClass::TEXT);
  region.m_orientation = axis == Axis::kRows ? kTextAlongRows : kTextDownColumns;
  region.m_partCount = 1;
}

struct SetContext {
  const std::vector<LineClass>& classes;
  const RegionGaps& gaps;
};

// Whether the set grown around `seed` was merged, as the set numbered `setId`.
bool MergeSet(ZoningState& state, AlignedMeasures& measures, const SetContext& context, int seed,
              int setId) {
  const LineClass lineClass = context.classes[seed];
  if (lineClass != LineClass::kLine && lineClass != LineClass::kColumn) return false;
  const Axis axis = GrowthAxis(lineClass);
  // The set grows along its band; the gaps lie between the intervals the members cover along it.
  const Axis intervals = OtherAxis(axis);
  std::vector<JoinFlag> flags = BandFlags(state, measures, seed, axis);
  DropOutlyingIntervals(flags, measures, intervals);
  const int gap =
      EstimateTypicalGap(flags, measures, intervals, BandOf(measures[seed], axis).Span());
  const std::vector<bool> members = GrowSet(flags, context.gaps, seed, gap);
  if (std::ranges::count(members, true) < 2) return false;

  const Box box = UnionBox(state, members);
  if (box.IsEmpty()) return false;
  std::optional<ShapeRecord> shape = MergedShape(state, members, box);
  if (!shape || !IsClearOfOthers(state, measures, members, *shape)) return false;
  const int length = axis == Axis::kRows ? box.Width() : box.Height();
  if (!ScoreGroupAlignment(state, measures, {members, axis, gap, length})) return false;

  for (int j = 0; j < std::ssize(members); ++j) {
    if (members[j]) measures[j].groupId = setId;
  }
  const int lowest = static_cast<int>(std::ranges::find(members, true) - members.begin());
  TakeMergedShape(state, lowest, std::move(*shape), axis);
  return true;
}

}  // namespace

// Every accepted set takes at least its seed out of the seeds, so the sweeps end. The classes and
// the gaps stay as they were before the first merge.
ZoningStatus MergeAlignedRegions(ZoningState& state, AlignedMeasures& measures) {
  if (state.m_regions.size() < 2) return ZS_OK;
  if (measures.size() != state.m_regions.size()) return ZS_EMPTY;
  const std::vector<LineClass> classes = ClassifyRegions(state, measures);
  std::vector<bool> takingPart(measures.size(), false);
  for (int i = 0; i < std::ssize(measures); ++i) takingPart[i] = measures[i].candidate;
  const RegionGaps gaps(state, takingPart);
  const SetContext context{classes, gaps};

  int setCount = 0;
  for (bool merged = true; merged;) {
    merged = false;
    for (int i = 0; i < std::ssize(measures); ++i) {
      if (!measures[i].candidate || measures[i].groupId >= 0) continue;
      if (!MergeSet(state, measures, context, i, setCount)) continue;
      ++setCount;
      merged = true;
    }
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
