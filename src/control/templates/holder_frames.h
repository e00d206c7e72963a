// Tells film holders apart by where they let light through. The configuration names, for each kind
// of holder, a few frames in which only that kind shows a bright patch.

#pragma once

#include <span>

#include "services/config_records.h"
#include "services/rgb_image.h"
#include "services/template_type.h"

namespace vesparol {

struct ProfilePeak {
  int centre = 0;    // The middle of its top.
  int strength = 0;  // Gray levels; scaled down when the top is narrow.

  bool operator==(const ProfilePeak&) const = default;
};

// The peak that stands highest above a valley beside it. The profile must not be empty.
ProfilePeak FindProfilePeak(std::span<const int> profile);

// The holder whose frames show the strongest peaks; kUnknown when all are faint.
TemplateType TestHolderFrames(const RgbImage& image, std::span<const HolderFramesTest> tests,
                              int dpi);

}  // namespace vesparol
