// A text region becomes a container when stage 2 finds regions in its holes. Often those are only
// the counters of its letters, or lines of the text found on their own: small, text-like material
// that belongs to the text. Such a container is filled again from its outline and its descendants
// leave the list. Material that is not text, or whose text is much larger than the container's,
// or that fills half of it, is a picture or heading of its own, and the container stays.
//
// Filling changes the pixels and the area, so the histograms are dropped for the next reader to
// count again. Unlike the container rebuild before scoring, nothing scores the region from them
// again: stage 4 reads them only to settle flat tones and colour, and counted over the filled
// shape they hold the text's ink, so the region looks less like an empty panel, not more.

#include "zoning/final/text/text_containers.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"

namespace vesparol::zoning {
namespace {

// Descendants are found in this many passes at most after the children.
constexpr int kMaxPropagationPasses = 10;
// Other material counts as the container's text up to this many times its text size.
constexpr double kTextSizeLimitFactor = 1.4;
// Other material must stay below this share of the text, and all of it below this share of the
// container's pixels.
constexpr double kOtherBelowTextShare = 0.5;
constexpr double kMaterialBelowAreaShare = 0.5;

using Flags = std::vector<bool>;

// Children of c, then regions whose parent is flagged, in list order, so that a flag set earlier
// in a pass counts in that pass. c itself is never flagged, even under a parent cycle.
Flags FlagDescendants(const ZoningState& state, int c) {
  const int count = static_cast<int>(std::ssize(state.m_regions));
  Flags flags(static_cast<std::size_t>(count), false);
  for (int j = 0; j < count; ++j) flags[j] = j != c && state.m_regions[j].m_parent == c;
  for (int pass = 0; pass < kMaxPropagationPasses; ++pass) {
    bool flagged = false;
    for (int j = 0; j < count; ++j) {
      const int parent = state.m_regions[j].m_parent;
      if (flags[j] || j == c || !IsRegionIndex(state, parent) || !flags[parent]) continue;
      flags[j] = true;
      flagged = true;
    }
    if (!flagged) break;
  }
  return flags;
}

bool AnyFlagged(const Flags& flags) {
  for (const bool flag : flags) {
    if (flag) return true;
  }
  return false;
}

struct MaterialAreas {
  std::int64_t text = 0;
  std::int64_t textLike = 0;  // Other types of the container's text size, or from text.
  std::int64_t other = 0;
};

bool IsTextLike(const RegionRecord& region, int sizeLimit) {
  if (region.m_textSize != kNoTextSize) return region.m_textSize <= sizeLimit;
  return region.m_fromText;
}

MaterialAreas SumDescendants(const ZoningState& state, int c, const Flags& flags) {
  const int textSize = state.m_regions[c].m_textSize;
  const int sizeLimit = textSize > 0 ? RoundHalfAway(kTextSizeLimitFactor * textSize) : 0;
  MaterialAreas areas;
  for (int j = 0; j < std::ssize(flags); ++j) {
    if (!flags[j]) continue;
    const RegionRecord& region = state.m_regions[j];
    if (region.m_type == RegionClass::TEXT) {
      areas.text += region.m_area;
    } else if (IsTextLike(region, sizeLimit)) {
      areas.textLike += region.m_area;
    } else {
      areas.other += region.m_area;
    }
  }
  return areas;
}

bool BelongsToTheText(const MaterialAreas& areas, std::int64_t containerArea) {
  const double text = static_cast<double>(areas.text);
  return areas.other <= 0 && areas.textLike < RoundHalfAway(kOtherBelowTextShare * text) &&
         areas.text + areas.textLike <
             RoundHalfAway(kMaterialBelowAreaShare * static_cast<double>(containerArea));
}

// Group ids stand for the leading regions and leave with them.
void RemoveFlagged(ZoningState& state, const Flags& flags) {
  std::vector<int> keptIds;
  for (int j = 0; j < std::ssize(state.m_groupIds); ++j) {
    if (j >= std::ssize(flags) || !flags[j]) keptIds.push_back(state.m_groupIds[j]);
  }
  state.m_groupIds = std::move(keptIds);
  RemoveEntriesFromList(state.m_regions, flags);
}

int FlaggedBelow(const Flags& flags, int end) {
  int count = 0;
  for (int j = 0; j < end; ++j) count += flags[j] ? 1 : 0;
  return count;
}

// The holes are filled from the outline. An outline that crosses no row leaves the container as
// it is, descendants and all. Returns the container's index after the removals.
int RebuildContainer(ZoningState& state, int c, const Flags& flags) {
  RegionRecord& container = state.m_regions[c];
  RunShape filled = ScanConvertPolygon(container.m_outline, state.Height());
  if (filled.IsEmpty()) return c;
  container.m_runs = std::move(filled);
  container.m_area = RunShapeArea(container.m_runs, state.ImageSize());
  container.m_histograms.clear();
  container.m_isContainer = false;
  const int below = FlaggedBelow(flags, c);
  RemoveFlagged(state, flags);
  return c - below;
}

bool IsTextContainer(const RegionRecord& region) {
  return region.m_type == RegionClass::TEXT && region.m_isContainer;
}

}  // namespace

ZoningStatus RebuildTextContainers(ZoningState& state) {
  for (int c = 0; c < std::ssize(state.m_regions); ++c) {
    if (!IsTextContainer(state.m_regions[c])) continue;
    const Flags flags = FlagDescendants(state, c);
    if (!AnyFlagged(flags)) continue;
    if (!BelongsToTheText(SumDescendants(state, c, flags), state.m_regions[c].m_area)) continue;
    c = RebuildContainer(state, c, flags);
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
