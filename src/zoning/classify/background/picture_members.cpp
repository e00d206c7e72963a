/*
 * Divides a region's area by its box's; an empty box gives 1.0, avoiding division by zero.
 */
#include "zoning/classify/background/picture_members.h"

namespace vesparol::zoning {

double BoxFill(const RegionRecord& region) {
  const std::int64_t boxArea = region.m_box.Area();
  return region.m_box.IsEmpty() ? 1.0 : region.m_area / static_cast<double>(boxArea);
}

}  // namespace vesparol::zoning
