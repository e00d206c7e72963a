// The holder can be longer than the preview, and the parts that lie outside count as dark. Rows are
// numbered along the whole holder, in 64 bits, since a configuration can make it any length.

#include "control/templates/holder_gaps.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "control/refine/line_profiles.h"
#include "services/inches.h"

namespace vesparol {
namespace {

constexpr int kMinWhiteLevel = 253;
constexpr float kMinOpenSlotInches = 1.15f;  // Of white in one row: more than a strip is wide.

constexpr int kDarkBelowLevel = 20;
constexpr int kDarkLastRowLevel = 205;  // Exactly this mean counts as dark in the last row.

constexpr float kMinGapInches = 0.26f;
constexpr float kWideGapInches = 0.58f;  // A longer gap scores twice.
constexpr float kSlidePitchInches = 1.95f;
constexpr int kHolderEndRows = 5;  // A gap that stops closer to the end than this reaches it.

struct DarkGap {
  std::int64_t start = 0;
  std::int64_t end = 0;

  std::int64_t Length() const { return end - start; }
};

bool ShowsOpenSlot(const RgbImage& image, int dpi) {
  const int openSlotPixels = ToPixels(kMinOpenSlotInches, dpi);
  return std::ranges::any_of(
      BrightCountProfile(image, image.Bounds(), Axis::kRows, kMinWhiteLevel - 1),
      [=](int whitePixels) { return whitePixels > openSlotPixels; });
}

// The gaps are what the lit rows leave of the holder.
std::vector<DarkGap> FindDarkGaps(const RgbImage& image, std::int64_t rowsAbove,
                                  std::int64_t holderRows, int dpi) {
  LineProfile means = MeanGrayProfile(image, image.Bounds(), Axis::kRows);
  if (!means.empty() && means.back() == kDarkLastRowLevel) means.back() = 0;

  const int minRows = std::max(ToPixels(kMinGapInches, dpi), 1);
  std::vector<DarkGap> gaps;
  std::int64_t darkSince = 0;
  const auto endDarkAt = [&](std::int64_t row) {
    if (row - darkSince >= minRows) gaps.push_back({darkSince, row});
    darkSince = row + 1;
  };
  for (int y = 0; y < std::ssize(means); ++y) {
    if (means[y] >= kDarkBelowLevel) endDarkAt(rowsAbove + y);
  }
  endDarkAt(holderRows);
  return gaps;
}

// A gap scores a point and a wide one two; mounts score about two for each slide that would fit.
bool AreGapsOfMounts(std::span<const DarkGap> gaps, std::int64_t holderRows, int dpi) {
  const int pitch = std::max(ToPixels(kSlidePitchInches, dpi), 1);
  std::int64_t slideCount = holderRows / pitch;
  std::int64_t score = std::ssize(gaps);

  // A long gap at the far end is the holder's unused rest.
  if (!gaps.empty() && gaps.back().end > holderRows - kHolderEndRows &&
      gaps.back().Length() > pitch / 2) {
    slideCount = (holderRows - gaps.back().Length() + pitch / 2) / pitch;
    gaps = gaps.first(gaps.size() - 1);
  }

  const int wideRows = ToPixels(kWideGapInches, dpi);
  score += std::ranges::count_if(gaps, [=](const DarkGap& gap) { return gap.Length() > wideRows; });
  return score >= 2 * slideCount - 1;
}

}  // namespace

TemplateType TestStripGaps(const RgbImage& image, const StripGapsTest& test, int dpi) {
  if (ShowsOpenSlot(image, dpi)) return TemplateType::kSlidesWithoutSlots;

  const std::int64_t rowsAbove = std::max(ToPixels(test.lengthAbove, dpi), 0);
  const std::int64_t rowsBelow = std::max(ToPixels(test.lengthBelow, dpi), 0);
  const std::int64_t holderRows = rowsAbove + image.Height() + rowsBelow;
  return AreGapsOfMounts(FindDarkGaps(image, rowsAbove, holderRows, dpi), holderRows, dpi)
             ? TemplateType::kSlidesWithoutSlots
             : TemplateType::kStripsByGaps;
}

}  // namespace vesparol
