/*
 * Gives AssignBestClasses one region with chosen scores and a set of enabled classes, then checks
 * the type it writes back. The flags decide which classes compete before scores are compared, and
 * both a tie and an empty choice have a fixed outcome.
 */
#include "zoning/classify/common/best_class.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace vesparol::zoning {
namespace {

RegionRecord Scored(std::initializer_list<std::pair<RegionClass, double>> scores) {
  RegionRecord region;
  for (const auto& [type, score] : scores) region.m_scores[type] = score;
  return region;
}

TEST(AssignBestClasses, ChoosesAmongTheEnabledFirstChoiceClasses) {
  struct Case {
    const char* what;
    RegionClassFlags flags;
    RegionRecord region;
    RegionClass type;
  };
  // With TEXT and PHOTO enabled, JUNK's 0.9 is passed over and PHOTO wins with 0.1. With TABLE
  // alone enabled no class is left to compare, so the region becomes BACKGROUND despite its score
  // of 1.0 for TABLE.
  const Case cases[] = {
      {"a tie goes to the class first in order", ALL_CLASS_FLAGS,
       Scored({{RegionClass::JUNK, 0.4}, {RegionClass::TEXT, 0.4}}), RegionClass::JUNK},
      {"a greater score wins", ALL_CLASS_FLAGS,
       Scored({{RegionClass::JUNK, 0.3}, {RegionClass::BACKGROUND, 0.4}}), RegionClass::BACKGROUND},
      {"TABLE is never chosen", ALL_CLASS_FLAGS,
       Scored({{RegionClass::TABLE, 0.9}, {RegionClass::DRAWING, 0.1}}), RegionClass::DRAWING},
      {"the only enabled class wins at 0", TEXT_FLAG, Scored({{RegionClass::PHOTO, 1.0}}),
       RegionClass::TEXT},
      {"a disabled class does not compete", TEXT_FLAG | PHOTO_FLAG,
       Scored({{RegionClass::JUNK, 0.9}, {RegionClass::PHOTO, 0.1}}), RegionClass::PHOTO},
      {"without first-choice classes all is background", TABLE_FLAG,
       Scored({{RegionClass::TABLE, 1.0}}), RegionClass::BACKGROUND},
  };
  for (const Case& c : cases) {
    ZoningState state;
    state.m_flagSet = c.flags;
    state.m_regions = {c.region};
    AssignBestClasses(state);
    EXPECT_EQ(state.m_regions[0].m_type, c.type) << c.what;
  }
}

}  // namespace
}  // namespace vesparol::zoning
