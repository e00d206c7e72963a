// Whether two scans gave the same answer, field by field, so that a failure says which field.

#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <vector>

#include "interface/scan.h"

namespace vesparol::test {

inline std::vector<std::array<std::int32_t, 5>> FieldsOf(const std::vector<InterframeGap>& gaps) {
  std::vector<std::array<std::int32_t, 5>> fields;
  for (const InterframeGap& gap : gaps) {
    fields.push_back({gap.left, gap.right, gap.red, gap.green, gap.blue});
  }
  return fields;
}

inline void ExpectSameAnswer(const ScanResult& result, const ScanResult& expected) {
  EXPECT_THAT(result.regions, ::testing::ElementsAreArray(expected.regions));
  EXPECT_THAT(result.polygons, ::testing::ElementsAreArray(expected.polygons));
  EXPECT_EQ(FieldsOf(result.interframeGaps), FieldsOf(expected.interframeGaps));
  EXPECT_EQ(result.orientation, expected.orientation);
  EXPECT_EQ(result.blankPage, expected.blankPage);
  EXPECT_EQ(result.fullBedResult, expected.fullBedResult);
  EXPECT_EQ(result.templateType, expected.templateType);
}

}  // namespace vesparol::test
