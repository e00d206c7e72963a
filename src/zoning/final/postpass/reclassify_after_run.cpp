// The last word on a page's zones before the document path reads them.
//
// Containers become single zones first, and a background that encloses the page is put in front.
// Then the background regions are resolved: one that carries no typed zone is dropped, and one of
// another gray level than the page is a printed area, so it becomes a photo. What lies wholly on a
// printed area that is not a background is part of it and dropped; what sticks out is a photo too.
// Text on a tinted sheet that stays a background is left alone: the sheet is dropped from the
// answer, and the text is then all that shows the page is not blank. Touching and overlapping zones
// are merged last, and classes the caller did not ask for fall back to ones it did.

#include "zoning/final/postpass/reclassify_after_run.h"

#include <cstdint>
#include <iterator>

#include "regiontoolkit/shape_sets.h"
#include "zoning/final/common/kept_background.h"
#include "zoning/final/common/retyping.h"
#include "zoning/final/postpass/container_retyping.h"
#include "zoning/final/postpass/enclosing_background.h"
#include "zoning/final/postpass/touching_zones.h"

namespace vesparol::zoning {
namespace {

// The run reached the final stage; a cancelled or failed one leaves its zones as they are.
constexpr int kFinalStage = 4;

// The page background in front of the list.
constexpr int kPageBackground = 0;

bool IsTyped(const RegionRecord& region) {
  return region.m_type != RegionClass::JUNK && region.m_type != RegionClass::BACKGROUND;
}

bool HasTypedChild(const ZoningState& state, int i) {
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (j != i && region.m_parent == i && !region.m_excluded && IsTyped(region)) return true;
  }
  return false;
}

// A background that carries no typed zone is dropped, except the page background put in front;
// the backgrounds under it become roots.
void DropUntypedBackgrounds(ZoningState& state, bool keepPageBackground) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!IsKeptBackground(state.m_regions[i]) || HasTypedChild(state, i)) continue;
    if (!(keepPageBackground && i == kPageBackground)) state.m_regions[i].m_excluded = true;
    for (int j = 0; j < std::ssize(state.m_regions); ++j) {
      RegionRecord& child = state.m_regions[j];
      if (j != i && child.m_parent == i && child.m_type == RegionClass::BACKGROUND)
        child.m_parent = j;
    }
  }
}

// A zone lying wholly on its printed parent is part of it; one that sticks out is a picture.
void SettleOnPrintedParent(RegionRecord& region, const RegionRecord& parent) {
  const std::int64_t shared = MeasureRunShapeOverlap(region, parent);
  if (shared >= 1 && shared == region.m_area) {
    region.m_excluded = true;
  } else {
    RetypeRegion(region, RegionClass::PHOTO);
  }
}

// The parent is a printed area: of another level than the page, kept, and no background. A
// tinted sheet that stays a background is dropped from the answer, so what lies on it must stay.
bool HasPrintedParent(const ZoningState& state, int i, int pageLevel) {
  const int parent = state.m_regions[i].m_parent;
  if (parent == i || parent <= kPageBackground || parent >= std::ssize(state.m_regions))
    return false;
  const RegionRecord& area = state.m_regions[parent];
  return area.m_level != pageLevel && !area.m_excluded && area.m_type != RegionClass::BACKGROUND;
}

// Region 0 is the page background.
void ResolveUnderPageBackground(ZoningState& state) {
  const int pageLevel = state.m_regions[kPageBackground].m_level;
  for (int i = 1; i < std::ssize(state.m_regions); ++i) {
    RegionRecord& region = state.m_regions[i];
    if (IsKeptBackground(region) && region.m_parent == kPageBackground &&
        region.m_level != pageLevel)
      RetypeRegion(region, RegionClass::PHOTO);
  }
  for (int i = 1; i < std::ssize(state.m_regions); ++i) {
    if (state.m_regions[i].m_excluded || !HasPrintedParent(state, i, pageLevel)) continue;
    SettleOnPrintedParent(state.m_regions[i], state.m_regions[state.m_regions[i].m_parent]);
  }
}

// Without a page background each background is compared with its own parent.
void ResolveAgainstParents(ZoningState& state) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    const RegionRecord& background = state.m_regions[i];
    const int parent = background.m_parent;
    if (!IsKeptBackground(background) || parent == i || !IsRegionIndex(state, parent) ||
        background.m_level == state.m_regions[parent].m_level)
      continue;
    RetypeRegion(state.m_regions[i], RegionClass::PHOTO);
    for (int j = 0; j < std::ssize(state.m_regions); ++j) {
      if (j != i && state.m_regions[j].m_parent == i)
        SettleOnPrintedParent(state.m_regions[j], state.m_regions[i]);
    }
  }
}

void ResolveBackgrounds(ZoningState& state, bool pageBackgroundInFront) {
  DropUntypedBackgrounds(state, pageBackgroundInFront);
  if (pageBackgroundInFront) {
    ResolveUnderPageBackground(state);
  } else {
    ResolveAgainstParents(state);
  }
}

// Excluded regions too, so that none keeps a class the caller cannot take.
void ApplyClassFallbacks(ZoningState& state) {
  const RegionClassFlags flags = state.m_flagSet;
  const RegionClass tableFallback =
      (flags & DRAWING_FLAG) != 0 ? RegionClass::DRAWING : RegionClass::PHOTO;
  for (RegionRecord& region : state.m_regions) {
    if ((flags & TABLE_FLAG) == 0 && region.m_type == RegionClass::TABLE)
      RetypeRegion(region, tableFallback);
    if ((flags & DRAWING_FLAG) == 0 && region.m_type == RegionClass::DRAWING)
      RetypeRegion(region, RegionClass::PHOTO);
  }
}

ZoningStatus RunSteps(ZoningState& state, PostPassSteps steps) {
  if (steps.retypeContainers && RetypeContainers(state) == ZS_FAILED) return ZS_FAILED;
  if (steps.ensureBackground) {
    state.m_status = EnsureBackgroundRegion(state);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  if (steps.resolveBackgrounds && std::ssize(state.m_regions) > 1) {
    ResolveBackgrounds(state, steps.ensureBackground);
    state.m_status = MergeTouchingZones(state);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  ApplyClassFallbacks(state);
  return ZS_OK;
}

}  // namespace

PostPassOutcome ReclassifyAfterRun(ZoningState& state, RegionClassFlags flags,
                                   PostPassSteps steps) {
  state.m_flagSet = flags;
  PostPassOutcome outcome;
  if (state.m_stage < kFinalStage || (flags & PHOTO_FLAG) == 0) {
    outcome.done = true;
    return outcome;
  }
  outcome.started = true;
  outcome.status = RunSteps(state, steps);
  outcome.done = outcome.status != ZS_FAILED;
  return outcome;
}

}  // namespace vesparol::zoning
