// A container is a zone with holes that hold other zones. The answer wants one zone for it.
//
// A drawing that came from text and whose own pixels and children are mostly text is a table: a
// ruled frame with text in its cells. When such a frame has an irregular, upright outline and other
// zones reach into its box, it is no table; if only text reaches in, it is text after all. The
// children of a table or text container are excluded, and the container keeps its shape.
//
// Every other container is dissolved: its members are excluded, its holes filled, and it takes the
// strongest material among them (a photo, else a drawing of some size) together with their text
// and colour flags.

#include "zoning/final/postpass/container_retyping.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"
#include "zoning/final/common/retyping.h"

namespace vesparol::zoning {
namespace {

// A table's text must cover this share of its box, counted with the frame when that is text-like.
constexpr double kTableBoxTextShare = 0.75;
// Or, with nothing but text-like content, real text must make up this share of it.
constexpr double kTableTextShareOfTextLike = 0.25;
// A frame that is not text-like itself is a table when the text around it is this share of both.
constexpr double kTableTextShareWithFrame = 0.75;
// Below this share of its box in text-like pixels nothing is a table.
constexpr double kTableLeastTextLikeShare = 0.25;
// 1.25 degrees: up to this skew a frame with more than four sides is tested against its
// neighbours.
constexpr double kUprightFrameMaxSkew = 0.021816615649930555;
// A drawing member of this share of the container's area makes it a drawing.
constexpr double kDrawingMemberShare = 0.01;

// A subtype of 0 marks a region that is not text-like; any other one that is, and 1 is written.
constexpr int kNotTextLike = 0;
constexpr int kTextLike = 1;

bool IsCandidate(const RegionRecord& region) {
  return !region.m_excluded && region.m_type != RegionClass::JUNK &&
         region.m_type != RegionClass::BACKGROUND && region.m_isContainer;
}

bool IsChild(const ZoningState& state, int j, int i) {
  return j != i && state.m_regions[j].m_parent == i;
}

bool IsMember(const ZoningState& state, int j, int i) {
  const RegionRecord& region = state.m_regions[j];
  return j != i && (region.m_parent == i || region.m_link == i || region.m_container == i);
}

// Pixels of a container and its children by what they are.
struct ContentAreas {
  std::int64_t other = 0;
  std::int64_t textLike = 0;
  std::int64_t text = 0;
};

ContentAreas MeasureContent(const ZoningState& state, int i) {
  const RegionRecord& container = state.m_regions[i];
  ContentAreas areas;
  if (container.m_subType == kNotTextLike) {
    areas.other = container.m_area;
  } else {
    areas.textLike = container.m_area;
  }
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (!IsChild(state, j, i)) continue;
    const RegionRecord& child = state.m_regions[j];
    if (child.m_type == RegionClass::DRAWING && child.m_subType != kNotTextLike) {
      areas.textLike += child.m_area;
    } else if (child.m_type == RegionClass::TEXT) {
      areas.textLike += child.m_area;
      areas.text += child.m_area;
    } else if (!child.m_fromText && !child.m_excluded) {
      areas.other += child.m_area;
    }
  }
  return areas;
}

// May mark the container text-like when its children make it a table.
bool HoldsTableContent(ZoningState& state, int i) {
  RegionRecord& container = state.m_regions[i];
  const double width = container.m_box.Width();
  const double height = container.m_box.Height();
  const ContentAreas areas = MeasureContent(state, i);
  bool table = false;
  if (areas.other == 0 && areas.textLike >= RoundHalfAway(kTableBoxTextShare * width * height)) {
    table = true;
  } else if (areas.other == 0 && areas.text >= RoundHalfAway(kTableTextShareOfTextLike *
                                                             static_cast<double>(areas.textLike))) {
    table = true;
  }
  if (!table && container.m_subType == kNotTextLike && areas.other == container.m_area &&
      areas.text == areas.textLike &&
      areas.text >=
          RoundHalfAway(kTableTextShareWithFrame * static_cast<double>(areas.text + areas.other))) {
    table = true;
    container.m_subType = kTextLike;
  }
  return table && static_cast<double>(areas.textLike) >= kTableLeastTextLikeShare * width * height;
}

enum class ContainerVerdict { kTable, kText, kDissolve };

// Kept zones outside the container that reach into its box: text ones, and all others.
struct Neighbourhood {
  std::int64_t text = 0;
  std::int64_t other = 0;
};

Neighbourhood MeasureNeighbours(const ZoningState& state, int i) {
  const RegionRecord& container = state.m_regions[i];
  Neighbourhood around;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (j == i || region.m_excluded || region.m_type == RegionClass::BACKGROUND ||
        region.m_parent == i || !BoxesOverlap(region.m_box, container.m_box))
      continue;
    (region.m_type == RegionClass::TEXT ? around.text : around.other) += region.m_area;
  }
  return around;
}

// A rectangle or a turned frame stays a table whatever lies around it.
bool IsUprightIrregularFrame(const RegionRecord& container) {
  return std::ssize(container.m_outline) > kRectangleVertexCount &&
         std::fabs(container.m_skew) <= kUprightFrameMaxSkew;
}

ContainerVerdict JudgeTextDrawing(ZoningState& state, int i) {
  if (!HoldsTableContent(state, i)) return ContainerVerdict::kDissolve;
  if (!IsUprightIrregularFrame(state.m_regions[i])) return ContainerVerdict::kTable;
  const Neighbourhood around = MeasureNeighbours(state, i);
  if (around.text == 0 && around.other == 0) return ContainerVerdict::kTable;
  if (around.text > 0 && around.other == 0) return ContainerVerdict::kText;
  return ContainerVerdict::kDissolve;
}

void ExcludeChildren(ZoningState& state, int i) {
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (IsChild(state, j, i)) state.m_regions[j].m_excluded = true;
  }
}

// A photo member always wins; a drawing member of some size wins over anything but a photo.
void TakeOverMember(RegionRecord& container, const RegionRecord& member,
                    std::int64_t containerArea) {
  if (!member.m_fromText) container.m_fromText = false;
  if (member.m_colour) container.m_colour = true;
  if (member.m_type == RegionClass::PHOTO && container.m_type != RegionClass::PHOTO) {
    RetypeRegion(container, RegionClass::PHOTO);
  } else if (member.m_type == RegionClass::DRAWING && container.m_type != RegionClass::DRAWING &&
             container.m_type != RegionClass::PHOTO &&
             member.m_area >=
                 RoundHalfAway(kDrawingMemberShare * static_cast<double>(containerArea))) {
    RetypeRegion(container, RegionClass::DRAWING);
  }
}

// A text-like drawing stops being text-like when it took over a member that is plainly no text.
bool HasMemberOtherThanGrayText(const ZoningState& state, int i) {
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (!IsMember(state, j, i)) continue;
    const RegionRecord& member = state.m_regions[j];
    if (member.m_subType == kNotTextLike && (member.m_type != RegionClass::TEXT || member.m_colour))
      return true;
  }
  return false;
}

// The filled outline is worked out first, so that a container that cannot be filled is left as
// it was.
ZoningStatus Dissolve(ZoningState& state, int i) {
  const Size image = state.ImageSize();
  RunShape filled = ScanConvertPolygon(state.m_regions[i].m_outline, image.height);
  if (filled.IsEmpty()) return ZS_FAILED;
  const std::int64_t containerArea = state.m_regions[i].m_area;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (!IsMember(state, j, i)) continue;
    state.m_regions[j].m_excluded = true;
    TakeOverMember(state.m_regions[i], state.m_regions[j], containerArea);
  }
  RegionRecord& container = state.m_regions[i];
  container.m_runs = std::move(filled);
  container.m_area = RunShapeArea(container.m_runs, image);
  if (container.BuildRunsAndHistograms(state.Planes()) == ZS_FAILED) return ZS_FAILED;
  container.m_isBackgroundLevel = false;
  container.m_isContainer = false;
  container.m_hasContainer = false;
  container.m_isGroup = false;
  if (container.m_subType == kTextLike && container.m_type == RegionClass::DRAWING &&
      HasMemberOtherThanGrayText(state, i))
    container.m_subType = kNotTextLike;
  return ZS_OK;
}

}  // namespace

ZoningStatus RetypeContainers(ZoningState& state) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!IsCandidate(state.m_regions[i])) continue;
    ContainerVerdict verdict = ContainerVerdict::kDissolve;
    if (state.m_regions[i].m_type == RegionClass::DRAWING && state.m_regions[i].m_fromText)
      verdict = JudgeTextDrawing(state, i);
    if (verdict == ContainerVerdict::kDissolve) {
      if (Dissolve(state, i) == ZS_FAILED) return ZS_FAILED;
      continue;
    }
    RetypeRegion(state.m_regions[i],
                 verdict == ContainerVerdict::kTable ? RegionClass::TABLE : RegionClass::TEXT);
    ExcludeChildren(state, i);
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
