// The second stage leaves regions that enclose others: containers, whose holes hold regions, and
// background-level regions, whole gray-level areas. Before anything is scored each is judged.
//
// A container some of whose members reach out of it is first united with them. Of the rest, a
// container of several text parts whose members are all alike text is one block of text and is
// dissolved; otherwise it keeps only its own pixels. A container of few parts is judged by its
// tone: when its gray level and its main histogram peak disagree, or it is small, it is no panel
// and is dissolved; when its members are many small pieces that cover little of it, they are a
// layout of their own, and the crop of its box is zoned again by a second engine, one level deep.
// A background-level region that is mostly one large picture becomes that picture's container.
//
// Removing members and re-zoning both change the list, so only indexes are held, and the marks
// are sized for the list as it stands whenever they are made.

#include "zoning/final/containers/sub_zoning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "zoning/classify/common/background_band.h"
#include "zoning/core/histograms.h"
#include "zoning/final/containers/container_runs.h"
#include "zoning/final/containers/member_merging.h"
#include "zoning/final/containers/rezoning.h"

namespace vesparol::zoning {
namespace {

// A container of this many parts is text, and judged as text.
constexpr int kMinTextParts = 3;
// Members whose text size differs from the container's by more than this share are other text.
constexpr double kMaxTextSizeDeviation = 0.4;

// A panel's gray level and its main peak agree when this share of the one lies in the other.
constexpr double kMinBandPeakAgreement = 0.8;
// Smaller containers are no panels, in square inches.
constexpr double kMinPanelSquareInches = 0.5;
// Below these shares no member dominates the panel, and its children leave most of it free.
constexpr double kMaxLargestMemberShare = 0.4;
constexpr double kMaxChildrenShare = 0.5;
// A member of this many square inches rules out children that cover this share.
constexpr double kLargeMemberSquareInches = 1.0;
constexpr double kMaxChildrenShareBesideLargeMember = 0.4;
// Members covering less than this share are too few to be a layout.
constexpr double kMinMembersShare = 0.05;
// Shares of an area this small in square inches are 0.
constexpr double kMinDivisorSquareInches = 0.000001;

struct Pass {
  ZoningState& state;
  CropZoning zoneCrop;
  double squareInch = 0;  // Pixels.
  // Regions at or past this index are not visited: re-zoning appends them.
  int visitEnd = 0;

  RegionRecord& Region(int i) { return state.m_regions[i]; }
  double SquareInches(std::int64_t area) const { return static_cast<double>(area) / squareInch; }
};

// ---- Members.

RegionMarks MarkMembers(const ZoningState& state, int c) {
  RegionMarks marks(state.m_regions.size(), false);
  MarkContainerDescendants(state, c, marks);
  return marks;
}

std::vector<int> MemberIndexes(const RegionMarks& marks, int c) {
  std::vector<int> members;
  for (int j = 0; j < std::ssize(marks); ++j) {
    if (marks[j] && j != c) members.push_back(j);
  }
  return members;
}

// Group ids stand for the leading regions, and follow them out of the list.
void RemoveGroupIds(ZoningState& state, const std::vector<bool>& removed) {
  std::vector<int> kept;
  for (int j = 0; j < std::ssize(state.m_groupIds); ++j) {
    if (j >= std::ssize(removed) || !removed[j]) kept.push_back(state.m_groupIds[j]);
  }
  state.m_groupIds = std::move(kept);
}

// Removes every marked region but c, wherever it stands, and follows c and the end of the visits
// down the list.
void RemoveMembers(Pass& pass, const RegionMarks& marks, int& c) {
  std::vector<bool> removed(marks.begin(), marks.end());
  removed.resize(pass.state.m_regions.size(), false);
  removed[c] = false;
  const auto removedBelow = [&](int end) {
    return static_cast<int>(std::count(removed.begin(), removed.begin() + end, true));
  };
  const int belowC = removedBelow(c);
  const int belowEnd = removedBelow(std::min<int>(pass.visitEnd, std::ssize(removed)));
  RemoveGroupIds(pass.state, removed);
  RemoveEntriesFromList(pass.state.m_regions, removed);
  c -= belowC;
  pass.visitEnd -= belowEnd;
}

void Dissolve(Pass& pass, const RegionMarks& marks, int& c) {
  pass.Region(c).m_isContainer = false;
  RemoveMembers(pass, marks, c);
}

// ---- The first pass.

[[nodiscard]] ZoningStatus MergeProtruding(Pass& pass) {
  ZoningState& state = pass.state;
  for (int c = 0; c < std::ssize(state.m_regions); ++c) {
    if (!pass.Region(c).m_isContainer) continue;
    const RegionMarks marks = MarkMembers(state, c);
    const MergeOutcome merge = MergeProtrudingMembers(state, c, marks);
    state.m_status = merge.status;
    if (merge.status == ZS_FAILED) return ZS_FAILED;
    pass.visitEnd = static_cast<int>(std::ssize(state.m_regions));
    if (merge.changed) RemoveMembers(pass, marks, c);
  }
  return ZS_OK;
}

// ---- Containers of text.

bool TextSizesDiffer(const RegionRecord& member, const RegionRecord& container) {
  if (member.m_textSize <= 0 || container.m_textSize <= 0) return false;
  const double difference = std::abs(member.m_textSize - container.m_textSize);
  return difference / container.m_textSize > kMaxTextSizeDeviation;
}

// Members that are all text of the container's size make one block with it.
bool MembersAreAlikeText(Pass& pass, const std::vector<int>& members, int c) {
  return !members.empty() && std::ranges::none_of(members, [&](int j) {
    return !pass.Region(j).m_fromText || TextSizesDiffer(pass.Region(j), pass.Region(c));
  });
}

[[nodiscard]] ZoningStatus JudgeTextContainer(Pass& pass, const RegionMarks& marks, int& c) {
  if (MembersAreAlikeText(pass, MemberIndexes(marks, c), c)) {
    Dissolve(pass, marks, c);
    return ZS_OK;
  }
  pass.state.m_status = RebuildContainerRuns(pass.state, c);
  return pass.state.m_status == ZS_FAILED ? ZS_FAILED : ZS_OK;
}

// ---- Containers judged by their tone.

std::int64_t SumBins(std::span<const int> histogram, Range bins) {
  std::int64_t sum = 0;
  for (int k = std::max(bins.start, 0); k < std::min<int>(bins.end, std::ssize(histogram)); ++k) {
    sum += histogram[k];
  }
  return sum;
}

double ShareOf(std::int64_t part, std::int64_t whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

bool BandAndPeakAgree(std::span<const int> histogram, const GrayBands& bands) {
  if (bands.levelLo >= bands.peakHi || bands.peakLo >= bands.levelHi) return false;
  const Range common{std::max(bands.levelLo, bands.peakLo), std::min(bands.levelHi, bands.peakHi)};
  const std::int64_t commonSum = SumBins(histogram, common);
  const double peakShare = ShareOf(commonSum, SumBins(histogram, {bands.peakLo, bands.peakHi}));
  const double bandShare = ShareOf(commonSum, SumBins(histogram, {bands.levelLo, bands.levelHi}));
  return std::max(peakShare, bandShare) >= kMinBandPeakAgreement;
}

// How the members lie in a container.
struct MemberCover {
  double largestSquareInches = 0;
  double largestShare = 0;   // Of the container's area.
  double childrenShare = 0;  // Its direct children, of its area in square inches.
  double membersShare = 0;   // All members, of its area.
};

MemberCover MeasureMemberCover(Pass& pass, const std::vector<int>& members, int c,
                               double containerSquareInches, double childrenSquareInches) {
  std::int64_t largest = 0;
  std::int64_t total = 0;
  for (const int j : members) {
    largest = std::max(largest, pass.Region(j).m_area);
    total += pass.Region(j).m_area;
  }
  const std::int64_t area = pass.Region(c).m_area;
  MemberCover cover;
  cover.largestSquareInches = pass.SquareInches(largest);
  cover.largestShare = ShareOf(largest, area);
  cover.membersShare = ShareOf(total, area);
  if (containerSquareInches > kMinDivisorSquareInches) {
    cover.childrenShare = childrenSquareInches / containerSquareInches;
  }
  return cover;
}

// Many small members with room around them are a layout of their own.
bool MembersFormLayout(const MemberCover& cover) {
  return cover.largestShare < kMaxLargestMemberShare && cover.childrenShare < kMaxChildrenShare &&
         !(cover.largestSquareInches >= kLargeMemberSquareInches &&
           cover.childrenShare >= kMaxChildrenShareBesideLargeMember) &&
         cover.membersShare >= kMinMembersShare;
}

// The zones of a nested run that reach the crop's edge were cut by it.
void RemoveRegionsAtCropEdge(ZoningState& state, int firstAppended) {
  std::vector<bool> removed(state.m_regions.size(), false);
  for (int j = firstAppended; j < std::ssize(state.m_regions); ++j) {
    removed[j] = state.m_regions[j].m_borderTouchCount > 0;
  }
  RemoveGroupIds(state, removed);
  RemoveEntriesFromList(state.m_regions, removed);
}

// Replaces the members by the zones that a second engine finds on the crop.
[[nodiscard]] ZoningStatus RezoneContents(Pass& pass, const RegionMarks& marks, int& c) {
  ZoningState& state = pass.state;
  RemoveMembers(pass, marks, c);
  const int firstAppended = static_cast<int>(std::ssize(state.m_regions));
  state.m_noSubZoning = true;
  const RezoneOutcome rezone = RezoneRegion(state, state.m_flagSet, true, c, pass.zoneCrop);
  state.m_status = rezone.status;
  if (rezone.status == ZS_FAILED || !rezone.done) return ZS_FAILED;
  state.m_noSubZoning = false;
  pass.Region(c).m_excluded = false;
  RemoveRegionsAtCropEdge(state, firstAppended);
  return ZS_OK;
}

struct ContainerMeasures {
  double squareInches = 0;
  double childrenSquareInches = 0;
  GrayBands bands;
};

[[nodiscard]] ZoningStatus JudgeToneContainer(Pass& pass, const RegionMarks& marks, int& c,
                                              const ContainerMeasures& measures) {
  const std::span<const int> histogram = GrayHistogram(pass.Region(c));
  if (!BandAndPeakAgree(histogram, measures.bands) ||
      measures.squareInches < kMinPanelSquareInches) {
    Dissolve(pass, marks, c);
    return ZS_OK;
  }
  const std::vector<int> members = MemberIndexes(marks, c);
  if (members.empty()) {
    pass.Region(c).m_isContainer = false;
    return ZS_OK;
  }
  const MemberCover cover =
      MeasureMemberCover(pass, members, c, measures.squareInches, measures.childrenSquareInches);
  if (MembersFormLayout(cover) && RezoneContents(pass, marks, c) == ZS_FAILED) return ZS_FAILED;
  pass.state.m_status = RebuildContainerRunsGrown(pass.state, c, measures.bands);
  return pass.state.m_status == ZS_FAILED ? ZS_FAILED : ZS_OK;
}

// ---- The second pass.

double ChildrenSquareInches(Pass& pass, const RegionMarks& marks, int c) {
  double sum = 0;
  for (const int j : MemberIndexes(marks, c)) {
    if (pass.Region(j).m_parent == c) sum += pass.SquareInches(pass.Region(j).m_area);
  }
  return sum;
}

[[nodiscard]] ZoningStatus JudgeContainer(Pass& pass, int& c) {
  ZoningState& state = pass.state;
  const RegionMarks marks = MarkMembers(state, c);
  ContainerMeasures measures;
  measures.squareInches = pass.SquareInches(pass.Region(c).m_area);
  measures.childrenSquareInches = ChildrenSquareInches(pass, marks, c);
  state.m_status = BuildMissingHistograms(state, c);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  const Range level = GrayBandOfLevel(state, pass.Region(c).m_level);
  const MainPeak peak = FindMainHistogramPeak(GrayHistogram(pass.Region(c)), state.m_levelCount);
  measures.bands = {level.start, level.end, peak.lo, peak.hi};
  if (pass.Region(c).m_partCount >= kMinTextParts) return JudgeTextContainer(pass, marks, c);
  return JudgeToneContainer(pass, marks, c, measures);
}

[[nodiscard]] ZoningStatus JudgeBackgroundLevel(Pass& pass, int& c) {
  const RegionMarks marks = MarkMembers(pass.state, c);
  const MergeOutcome promotion = PromoteBackgroundRegion(pass.state, c, marks);
  pass.state.m_status = promotion.status;
  if (promotion.status == ZS_FAILED) return ZS_FAILED;
  if (promotion.changed) RemoveMembers(pass, marks, c);
  return ZS_OK;
}

[[nodiscard]] ZoningStatus DecideContainers(Pass& pass) {
  pass.visitEnd = static_cast<int>(std::ssize(pass.state.m_regions));
  for (int c = 0; c < pass.visitEnd; ++c) {
    ZoningStatus status = ZS_OK;
    if (pass.Region(c).m_isContainer) {
      status = JudgeContainer(pass, c);
    } else if (pass.Region(c).m_isBackgroundLevel) {
      status = JudgeBackgroundLevel(pass, c);
    }
    if (status == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace

ZoningStatus SubZoneContainers(ZoningState& state, CropZoning zoneCrop) {
  const int unit = state.Unit();
  if (state.m_regions.empty() || unit < 1) return ZS_OK;
  Pass pass{state, zoneCrop, static_cast<double>(unit) * unit};
  if (MergeProtruding(pass) == ZS_FAILED) return ZS_FAILED;
  return DecideContainers(pass);
}

}  // namespace vesparol::zoning
