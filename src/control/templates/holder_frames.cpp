// A frame is measured along a cross: its brightest row, and the column through that row's peak. A
// patch of light is a peak in both, whereas a frame that is all dark or all lit has none.

#include "control/templates/holder_frames.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "control/refine/line_profiles.h"
#include "services/inches.h"
#include "services/point_operations.h"

namespace vesparol {
namespace {

constexpr int kHysteresisLevels = 10;
constexpr int kPeakTopLevels = 10;       // What lies within this of the summit is the peak's top.
constexpr int kFullStrengthPixels = 10;  // A narrower top may be a scratch or a speck of dust.
constexpr int kMinStrengthLevels = 10;
constexpr std::size_t kMaxFrames = 10;
constexpr int kWhite = 255;

// ---- The peak of a profile.

struct Summit {
  int position = 0;
  int rise = 0;
};

// Follows the profile from turn to turn; a wiggle within the hysteresis is no turn.
Summit FindHighestRise(std::span<const int> profile) {
  enum class Slope { kUndecided, kRising, kFalling };
  Slope slope = Slope::kUndecided;
  int minimum = kWhite;
  int maximum = 0;
  int maximumAt = 0;
  Summit best;
  const auto closeSlope = [&] {
    if (maximum - minimum > best.rise) best = {maximumAt, maximum - minimum};
  };

  for (int i = 0; i < std::ssize(profile); ++i) {
    const int level = profile[i];
    minimum = std::min(minimum, level);
    if (level > maximum) {
      maximum = level;
      maximumAt = i;
    }
    if (slope != Slope::kRising && level > minimum + kHysteresisLevels) {
      closeSlope();
      maximum = level;
      maximumAt = i;
      slope = Slope::kRising;
    }
    if (slope != Slope::kFalling && level < maximum - kHysteresisLevels) {
      closeSlope();
      minimum = level;
      slope = Slope::kFalling;
    }
  }
  closeSlope();
  return best;
}

// ---- The frames of the configuration.

struct HolderFrame {
  PixelRect rect;  // Inside the image, and not empty.
  TemplateType type = TemplateType::kUnknown;
};

// The whole area, or up to three squares along its long side: at the start, the end and the middle.
std::vector<InchRect> FrameAreas(const HolderFramesTest& test, int dpi) {
  if (test.frameCount == 0) return {test.area};

  const auto [x, y, width, height] = test.area;
  const bool isUpright = ToPixels(width, dpi) <= ToPixels(height, dpi);
  const float side = std::min(width, height);
  std::vector<InchRect> squares{{x, y, side, side}};
  if (test.frameCount >= 2) {
    squares.push_back(isUpright ? InchRect{x, y + height - width, side, side}
                                : InchRect{x + width - height, y, side, side});
  }
  if (test.frameCount >= 3) {
    squares.push_back(isUpright ? InchRect{x, (height - width) / 2 + y, side, side}
                                : InchRect{(width - height) / 2 + x, y, side, side});
  }
  return squares;
}

void AddHolderFrames(std::vector<HolderFrame>& frames, const HolderFramesTest& test,
                     const RgbImage& image, int dpi) {
  const auto type = static_cast<TemplateType>(test.frameType);
  if (type < TemplateType::kSlidesInSlots || type > TemplateType::kLargeFormat) return;
  for (const InchRect& area : FrameAreas(test, dpi)) {
    const PixelRect rect = ClipToImage(ToPixels(area, dpi), image);
    if (!rect.IsEmpty() && frames.size() < kMaxFrames) frames.push_back({rect, type});
  }
}

// ---- What they show.

int MeasureHolderFrame(const RgbImage& image, PixelRect frame) {
  const LineProfile rowMeans = MeanGrayProfile(image, frame, Axis::kRows);
  const int y = frame.top + static_cast<int>(std::ranges::max_element(rowMeans) - rowMeans.begin());
  const PixelRect row{frame.left, y, frame.right, y + 1};
  const ProfilePeak across = FindProfilePeak(MeanGrayProfile(image, row, Axis::kColumns));

  const int x = frame.left + across.centre;
  const PixelRect column{x, frame.top, x + 1, frame.bottom};
  const ProfilePeak down = FindProfilePeak(MeanGrayProfile(image, column, Axis::kRows));
  return (across.strength + down.strength) / 2;
}

int MeanStrength(const RgbImage& image, std::span<const HolderFrame> frames, TemplateType type) {
  int sum = 0;
  int count = 0;
  for (const HolderFrame& frame : frames) {
    if (frame.type != type) continue;
    sum += MeasureHolderFrame(image, frame.rect);
    ++count;
  }
  return count == 0 ? 0 : sum / count;
}

}  // namespace

ProfilePeak FindProfilePeak(std::span<const int> profile) {
  const Summit summit = FindHighestRise(profile);
  const int topLevel = profile[summit.position] - kPeakTopLevels;
  int left = summit.position;
  while (left > 0 && profile[left] >= topLevel) --left;
  int right = summit.position;
  while (right + 1 < std::ssize(profile) && profile[right] >= topLevel) ++right;

  const int countedWidth = std::min(right - left, kFullStrengthPixels);
  return {(left + right) / 2, summit.rise * countedWidth / kFullStrengthPixels};
}

TemplateType TestHolderFrames(const RgbImage& image, std::span<const HolderFramesTest> tests,
                              int dpi) {
  std::vector<HolderFrame> frames;
  for (const HolderFramesTest& test : tests) AddHolderFrames(frames, test, image, dpi);

  // Of equally strong holders the later one wins.
  TemplateType best = TemplateType::kUnknown;
  int strengthToMatch = kMinStrengthLevels;
  for (const TemplateType type :
       {TemplateType::kSlidesInSlots, TemplateType::kStrips, TemplateType::kLargeFormat}) {
    const int strength = MeanStrength(image, frames, type);
    if (strength < strengthToMatch) continue;
    best = type;
    strengthToMatch = strength;
  }
  return best;
}

}  // namespace vesparol
