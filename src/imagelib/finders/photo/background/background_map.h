// The first and cheapest explanation of a bed: whatever does not have the bed's colour is an item.

#pragma once

#include <optional>
#include "imagelib/core/context.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

enum class BackgroundMode {
  kUnusable = 0,
  kMask = 1,    // The photos lie somewhere on the map's foreground.
  kPhotos = 2,  // The components are the photos.
};

struct BackgroundModel {
  LabelMap map;  // Foreground on the items.
  BackgroundMode mode = BackgroundMode::kUnusable;
};

// In square inches.
struct BedAreas {
  double image = 0;
  double items = 0;
  double largestItem = 0;
  double scraps = 0;  // Unlike the bed, yet part of no item.
  int itemCount = 0;
};

BackgroundMode DecideBackgroundMode(const BedAreas& areas);

// Leaves the items in m_components, each squared to its own m_Skew, and sets m_residualMap unless
// the model is unusable. Nothing when an item's outline turned out to enclose nothing.
std::optional<BackgroundModel> BuildBackgroundMap(VardenmorContext& context,
                                                  std::optional<Range> bedLevels);

}  // namespace vesparol::imagelib
