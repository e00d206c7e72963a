/*
 * Retypes a region in place, requesting the score boost even when the type already matches.
 */
#include "zoning/final/common/retyping.h"

#include "zoning/core/class_scores.h"

namespace vesparol::zoning {

void RetypeRegion(RegionRecord& region, RegionClass type) {
  BoostClassScore(region.m_scores, kRetypeConfidence, type);
  region.m_type = type;
}

}  // namespace vesparol::zoning
