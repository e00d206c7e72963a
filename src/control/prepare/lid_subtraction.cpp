/*
 * Works in two passes over the part of the image that the lid covers. The first turns each sample
 * into its distance below the lid, against white; the second stretches the result so that
 * near-white becomes white. The share of off-white pixels is measured between the passes, since it
 * decides which stretch the second one uses.
 */
#include "control/prepare/lid_subtraction.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "services/field_reader.h"
#include "services/histogram.h"
#include "services/log.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"

namespace vesparol {
namespace {

constexpr int kWhite = 255;
constexpr std::int32_t kDefaultSetting = 240;

// What is a little darker than the lid, in the levels that the subtraction leaves.
constexpr LevelRange kOffWhiteLevels = {180, 225};

struct Stretch {
  std::int32_t whiteLevel = kDefaultSetting;  // It and all above become white.
  std::int32_t lidColour = kDefaultSetting;
};

Stretch ChooseStretch(std::string_view settings, int offWhitePercent) {
  Stretch usual;
  // As a percentage, 240 is out of reach, so without a configured limit the first pair applies.
  std::int32_t limitPercent = kDefaultSetting;
  Stretch offWhite;
  FieldReader(settings).Read(usual.whiteLevel, usual.lidColour, limitPercent, offWhite.whiteLevel,
                             offWhite.lidColour);
  // With the settings 230, 235, 40, 200 and 210, a share of 41 percent picks 200 and 210, while
  // exactly 40 keeps 230 and 235.
  return offWhitePercent > limitPercent ? offWhite : usual;
}

std::span<std::uint8_t> CoveredRow(RgbImage& image, const RgbImage& lid, int y) {
  // Requires a lid no wider than the image; first() must not be asked for more than the row holds.
  return image.Row(y).first(lid.Row(y).size());
}

// Leaves each sample as far below white as it was below the lid.
void SubtractFromLid(RgbImage& image, const RgbImage& lid) {
  for (int y = 0; y < lid.Height(); ++y) {
    const std::span<std::uint8_t> row = CoveredRow(image, lid, y);
    std::ranges::transform(row, lid.Row(y), row.begin(), [](int sample, int lidSample) {
      // A sample of 150 under a lid of 200 becomes 205; one of 210 is brighter than the lid and
      // becomes 255 instead of overflowing.
      return static_cast<std::uint8_t>(kWhite - std::max(lidSample - sample, 0));
    });
  }
}

}  // namespace

void RemoveSubtractive(RgbImage& image, const RgbImage& lid, std::string_view settings) {
  LogLine("Using Subtractive Lid Removal Algorithm");
  SubtractFromLid(image, lid);

  Histogram levels;
  // Only the covered part is counted, as the rest has not been subtracted and would distort the
  // share.
  levels.AddRect(image, lid.Bounds());
  const int offWhitePercent = levels.PercentInRange(kOffWhiteLevels);
  const Stretch stretch = ChooseStretch(settings, offWhitePercent);
  LogPrintf(" Level %d %d %d", offWhitePercent, stretch.whiteLevel, stretch.lidColour);

  for (int y = 0; y < lid.Height(); ++y) {
    StretchContrast(CoveredRow(image, lid, y), {0, stretch.whiteLevel}, {0, kWhite});
  }
  ParameterStore::Set(param::scannerLidColor, stretch.lidColour);
}

}  // namespace vesparol
