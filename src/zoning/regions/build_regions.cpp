// Each blob becomes one region, and its first type follows from what the extraction found: a
// whole gray level is background, a photo piece a photo, and everything else text until the
// scoring says otherwise. Text sizes and part counts leave this stage unmeasured, for the scoring
// passes to fill in.

#include "zoning/regions/build_regions.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "zoning/blobs/containing_blob.h"
#include "zoning/core/blob_skew.h"
#include "zoning/regions/container_links.h"
#include "zoning/regions/orientation.h"
#include "zoning/regions/photo_merge.h"
#include "zoning/regions/text_zones.h"

namespace vesparol::zoning {
namespace {

// A region whose parents lead to no level lies on the lightest band.
constexpr int kLightestLevel = 0;

bool Stops(ZoningState& state, ZoningStatus status) {
  state.m_status = status;
  return status == ZS_FAILED;
}

[[nodiscard]] ZoningStatus AssignBlobParents(ZoningState& state) {
  for (int i = 0; i < static_cast<int>(state.m_blobs.size()); ++i) {
    const ZoningStatus status =
        AssignBlobParent(state.m_blobs, state.m_levelBlobCount, i, state.ImageSize());
    if (status == ZS_FAILED) return status;
  }
  return ZS_OK;
}

// Blobs the estimator could not measure lie level.
void DefaultMissingBlobSkews(std::span<BlobRecord> blobs) {
  for (BlobRecord& blob : blobs) {
    if (blob.m_skewValid) continue;
    blob.m_skew = 0;
    blob.m_skewValid = true;
  }
}

void ClearBlobTextFields(std::span<BlobRecord> blobs) {
  for (BlobRecord& blob : blobs) {
    blob.m_textSize = kNoTextSize;
    blob.m_partCount = 0;
  }
}

RegionClass FirstTypeOf(const BlobRecord& blob) {
  if (blob.m_isLevelBlob) return RegionClass::BACKGROUND;
  if (blob.m_isPhotoBlob) return RegionClass::PHOTO;
  return RegionClass::TEXT;
}

RegionRecord RegionFromBlob(const BlobRecord& blob) {
  RegionRecord region;
  region.m_area = blob.m_area;
  region.m_box = blob.m_box;
  region.m_outline = blob.m_outline;
  region.m_runs = blob.m_runs;
  region.m_skew = blob.m_skew;
  region.m_isBackgroundLevel = blob.m_isLevelBlob;
  region.m_isContainer = blob.m_isContainer;
  region.m_level = blob.m_level;
  region.m_parent = blob.m_parent;
  region.m_textSize = blob.m_textSize;
  region.m_partCount = blob.m_partCount;
  region.m_type = FirstTypeOf(blob);
  region.m_fromText = region.m_type == RegionClass::TEXT;
  return region;
}

void LinkContainerChildren(std::vector<RegionRecord>& regions) {
  for (int c = 0; c < static_cast<int>(regions.size()); ++c) {
    if (!regions[c].m_isContainer) continue;
    for (int j = 0; j < static_cast<int>(regions.size()); ++j) {
      RegionRecord& child = regions[j];
      if (j == c || child.m_parent != c) continue;
      child.m_hasContainer = true;
      child.m_link = c;
      child.m_container = c;
    }
  }
}

// Passes in list order, each seeing the levels set earlier in it, until one sets none. Every pass
// but the last sets a level, so there are at most as many passes as regions.
void InheritLevels(std::vector<RegionRecord>& regions) {
  const int count = static_cast<int>(regions.size());
  for (bool changed = true; changed;) {
    changed = false;
    for (RegionRecord& region : regions) {
      const int parent = region.m_parent;
      if (region.m_level != kNoLevel || parent < 0 || parent >= count) continue;
      if (regions[parent].m_level == kNoLevel) continue;
      region.m_level = regions[parent].m_level;
      changed = true;
    }
  }
  for (RegionRecord& region : regions) {
    if (region.m_level == kNoLevel) region.m_level = kLightestLevel;
  }
}

void ConvertBlobsToRegions(ZoningState& state) {
  if (state.m_blobs.empty()) return;
  std::vector<RegionRecord> regions;
  regions.reserve(state.m_blobs.size());
  for (const BlobRecord& blob : state.m_blobs) regions.push_back(RegionFromBlob(blob));
  LinkContainerChildren(regions);
  InheritLevels(regions);
  state.m_regions = std::move(regions);
}

// The regions hold the same indexes as the blobs.
void CopyTextDirections(ZoningState& state) {
  const std::size_t count = std::min(state.m_blobs.size(), state.m_regions.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!state.m_blobs[i].m_horizontalText) state.m_regions[i].m_orientation = kTextDownColumns;
  }
}

}  // namespace

ZoningStatus BuildRegions(ZoningState& state) {
  if (!state.m_blobs.empty() && Stops(state, MergePhotoBlobs(state))) return ZS_FAILED;
  if (Stops(state, AssignBlobParents(state))) return ZS_FAILED;
  LinkBlobsToContainers(state.m_blobs, state.m_levelBlobCount);
  if (Stops(state, EstimateBlobSkews(state))) return ZS_FAILED;
  DefaultMissingBlobSkews(state.m_blobs);
  VoteBlobOrientation(state.m_blobs);
  if (!state.m_blobs.empty() && Stops(state, GroupBlobsIntoTextZones(state))) return ZS_FAILED;
  ClearBlobTextFields(state.m_blobs);
  ConvertBlobsToRegions(state);
  DecidePageOrientation(state);
  CopyTextDirections(state);
  return ZS_OK;
}

}  // namespace vesparol::zoning
