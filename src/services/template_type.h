// The kinds of film holder, as the configuration and param::templateType number them.

#pragma once

#include <cstdint>

namespace vesparol {

// A configuration may name any other number, which is treated as kUnknown.
enum class TemplateType : std::int32_t {
  kUnknown = 0,
  kSlidesInSlots = 1,
  kStrips = 2,
  kLargeFormat = 3,
  kSlidesWithoutSlots = 4,
  kStripsByGaps = 5,  // As kStrips, but told by the dark gaps along the bed.
};

inline bool HoldsSlides(TemplateType type) {
  return type == TemplateType::kSlidesInSlots || type == TemplateType::kSlidesWithoutSlots;
}

inline bool HoldsStrips(TemplateType type) {
  return type == TemplateType::kStrips || type == TemplateType::kStripsByGaps;
}

}  // namespace vesparol
