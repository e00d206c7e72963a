// Which level blobs are backgrounds: a blob is one when it fills the image, when it is a flat panel
// nested in others, or when thin bands just inside its outline hold mostly its own level and bands
// just outside mostly one other level. Containment then settles what lies inside what.

#pragma once

#include <vector>

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

struct LevelContrastMarks {
  ZoningStatus status = ZS_OK;
  std::vector<bool> marks;  // One for each blob of the list: it is a background of its level.
};

// Judges every blob of the list against the extraction's level map. Builds the blobs' run shapes
// from their outlines where it needs them and changes nothing else. Fails when an outline crosses
// no row; the marks made so far are returned with the failure.
[[nodiscard]] LevelContrastMarks MarkBlobsByLevelContrast(ZoningState& state);

}  // namespace vesparol::zoning
