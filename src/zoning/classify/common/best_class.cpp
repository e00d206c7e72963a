/*
 * Gives each region the enabled class with its highest score, from the current scores and flags
 * alone, so a repeated call overwrites earlier types.
 */
#include "zoning/classify/common/best_class.h"

#include <array>

namespace vesparol::zoning {
namespace {

// The classes the first choice may give, in the order in which they win ties.
constexpr std::array<RegionClass, 6> kFirstChoiceClasses{
    RegionClass::JUNK,    RegionClass::TEXT,        RegionClass::PHOTO,
    RegionClass::DRAWING, RegionClass::HANDWRITING, RegionClass::BACKGROUND};

}  // namespace

void AssignBestClasses(ZoningState& state) {
  for (RegionRecord& region : state.m_regions) {
    region.m_type = BestEnabledClass(region.m_scores, state.m_flagSet, kFirstChoiceClasses);
  }
}

RegionClass BestEnabledClass(const ClassScores& scores, RegionClassFlags enabled,
                             std::span<const RegionClass> candidates) {
  bool chosen = false;
  RegionClass best = RegionClass::BACKGROUND;
  for (const RegionClass type : candidates) {
    if ((enabled & FlagOf(type)) == 0) continue;
    // The first enabled candidate is taken whatever its score; without the chosen test it would
    // have to beat BACKGROUND, which may itself be disabled. After that, TEXT 0.4 against PHOTO
    // 0.4 stays TEXT.
    if (!chosen || scores[type] > scores[best]) best = type;
    chosen = true;
  }
  return best;
}

}  // namespace vesparol::zoning
