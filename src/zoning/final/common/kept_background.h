// The backgrounds that the final passes still work with. An excluded one has left the answer and
// takes no further part in the hierarchy or the post-pass.

#pragma once

#include "zoning/core/records.h"
#include "zoning/core/region_class.h"

namespace vesparol::zoning {

inline bool IsKeptBackground(const RegionRecord& region) {
  return !region.m_excluded && region.m_type == RegionClass::BACKGROUND;
}

}  // namespace vesparol::zoning
