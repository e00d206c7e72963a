// For tests of the interface itself, whose answer must not depend on any finder.

#pragma once

#include <gmock/gmock.h>

#include "interface/scan.h"

namespace vesparol::test {

// `settings`, asking for the whole bed without analysis.
inline ScanSettings WholeBed(ScanSettings settings = {}) {
  settings.parameters.emplace_back(param::analysisMode, 3);
  return settings;
}

inline auto IsWholeBed(int right, int bottom, int colourType = kColourTypeColour) {
  using ::testing::ElementsAre;
  using ::testing::Field;
  const RegionTypedef bed{.right = right, .bottom = bottom, .colourType = colourType};
  return ::testing::AllOf(Field("regions", &ScanResult::regions, ElementsAre(bed)),
                          Field("polygons", &ScanResult::polygons, ElementsAre(ScanPolygon{})),
                          Field("fullBedResult", &ScanResult::fullBedResult, 1),
                          Field("blankPage", &ScanResult::blankPage, 0));
}

}  // namespace vesparol::test
