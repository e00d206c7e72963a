// Candidate photos written down as boxes, on a bed of 1000 x 1000 pixels at 100 dpi.

#pragma once

#include <gmock/gmock.h>

#include <numbers>
#include <utility>
#include <vector>

#include "imagelib/core/context.h"
#include "support/drawn_map.h"

namespace vesparol::test {

struct Proposal {
  Box box;
  double confidence = 0;
  double skewDegrees = 0;  // Only noted: the shape stays upright.
  imagelib::PhotoTags tags = {};
};

using Proposals = std::vector<Proposal>;

inline imagelib::VardenmorContext BedWith(const Proposals& proposals) {
  imagelib::VardenmorContext context;
  context.m_bitsPerPixel = 8;
  context.m_resolution = {100, 100};
  context.m_dpi = 100;
  context.m_gray = ByteMap({1000, 1000}, 128);
  for (const Proposal& proposal : proposals) {
    imagelib::VardenmorRegion& region = context.m_regions.emplace_back();
    region.ReplaceShape(BoxShape(proposal.box));
    region.m_confidence = proposal.confidence;
    region.m_Skew = proposal.skewDegrees * std::numbers::pi / 180;
    region.m_tags = proposal.tags;
  }
  return context;
}

// Matches a list of regions with these boxes and confidences, in this order.
inline auto AreProposals(const Proposals& proposals) {
  using Summary = std::pair<Box, double>;  // Unlike a region, it prints legibly.
  std::vector<testing::Matcher<Summary>> each;
  for (const Proposal& one : proposals) {
    each.push_back(testing::Pair(one.box, testing::DoubleEq(one.confidence)));
  }
  const auto summarise = [](const std::vector<imagelib::VardenmorRegion>& regions) {
    std::vector<Summary> summaries;
    for (const auto& region : regions) summaries.emplace_back(region.m_box, region.m_confidence);
    return summaries;
  };
  return testing::ResultOf(summarise, testing::ElementsAreArray(each));
}

struct SelectionCase {
  const char* what;
  Proposals before;
  Proposals after;
};

template <typename Pass>
void ExpectCases(Pass pass, const std::vector<SelectionCase>& cases) {
  for (const SelectionCase& one : cases) {
    imagelib::VardenmorContext context = BedWith(one.before);
    pass(context);
    EXPECT_THAT(context.m_regions, AreProposals(one.after)) << one.what;
  }
}

}  // namespace vesparol::test
