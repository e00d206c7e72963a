// A few clearly coloured pixels make a region colour, with two exceptions for age: a yellow cast
// on an otherwise gray picture is not counted, and tinted paper is left undecided. A region without
// colour is gray only when it has a photograph's spread of tones; a printed page, or one flat tone,
// is undecided too.

#include "control/refine/region_type_classifier.h"

#include "control/refine/colour_census.h"
#include "services/log.h"
#include "services/parameter_store.h"
#include "vesparol/records.h"

namespace vesparol {
namespace {

constexpr int kMinPixelsToJudge = 10;
constexpr int kMinPixelsForFractions = 100;

// All other limits are shares of the region's pixels.

// A yellow cast shows as a region that is nearly, but not entirely, muted.
constexpr double kNearlyMutedShare = 0.9;
constexpr double kEntirelyMutedShare = 0.98;
constexpr double kCastMinYellowShare = 0.9;  // Of the pixels that have a hue.

constexpr double kPaperMinWarmShare = 0.75;
constexpr double kWholeBedPaperMinWarmShare = 0.93;
constexpr double kPaperMaxSaturatedShare = 0.01;

constexpr double kStrongColourShare = 0.01;
constexpr double kColourShare = 0.08;
constexpr double kPresentToneShare = 0.1;

constexpr double kShadowAllowance = 0.04;
constexpr double kPhotoMinShadowShare = 0.45;
constexpr double kOddInputMinShadowShare = 0.4;  // Neither colour nor gray by param::grayConverted.
constexpr double kPhotoMinGrayShare = 0.5;

constexpr double kFlatMinGrayShare = 0.8;
constexpr double kScantWhiteShare = 0.15;
constexpr double kPaleMinBrightShare = 0.9;

double ShareOf(std::int64_t count, std::int64_t total) {
  return static_cast<double>(count) / static_cast<double>(total);
}

struct ClassShares {
  ClassShares(const ColourCensus& census, std::int64_t total)
      : white(ShareOf(census.white, total)),
        black(ShareOf(census.black, total)),
        light(ShareOf(census.light, total)),
        dark(ShareOf(census.dark, total)),
        strongColour(ShareOf(census.strongColour, total)),
        weakColour(ShareOf(census.weakColour, total)) {}

  double white;
  double black;
  double light;
  double dark;
  double strongColour;
  double weakColour;
};

bool HasColourAmongAllTones(const ClassShares& shares) {
  return shares.white > kPresentToneShare && shares.light > kPresentToneShare &&
         shares.dark > kPresentToneShare && shares.strongColour + shares.weakColour > kColourShare;
}

bool IsMostlyGray(const ClassShares& shares) {
  const double minShadowShare = ParameterStore::Get(param::grayConverted) == 0
                                    ? kPhotoMinShadowShare
                                    : kOddInputMinShadowShare;
  return shares.dark + shares.black + kShadowAllowance > minShadowShare ||
         shares.dark + shares.light > kPhotoMinGrayShare;
}

bool HasTonesOfAPhoto(const ClassShares& shares) {
  const bool isInkOnPaper = shares.light <= shares.white && shares.white >= shares.dark;
  const bool isFlat = shares.light + shares.dark >= kFlatMinGrayShare;
  const bool lacksTones = shares.dark <= kPresentToneShare && shares.white <= kScantWhiteShare;
  const bool isPale = shares.white + shares.light >= kPaleMinBrightShare;
  return !(isInkOnPaper || isFlat || lacksTones || isPale);
}

std::int32_t DecideFromFractions(const ColourCensus& census) {
  const std::int64_t total = census.white + census.black + census.light + census.dark +
                             census.strongColour + census.weakColour;
  if (total < kMinPixelsForFractions) return kColourTypeGray;

  const ClassShares shares(census, total);
  if (shares.strongColour > kStrongColourShare || HasColourAmongAllTones(shares)) {
    return kColourTypeColour;
  }
  if (IsMostlyGray(shares)) {
    return HasTonesOfAPhoto(shares) ? kColourTypeGray : kColourTypeUndecided;
  }
  return shares.weakColour >= kColourShare ? kColourTypeColour : kColourTypeUndecided;
}

std::int32_t DecideWithoutColourClasses(ColourCensus census) {
  census.strongColour = 0;
  census.weakColour = 0;
  return DecideFromFractions(census);
}

std::int32_t DecideByTone(const ColourCensus& census) {
  // The whole bed includes the lid, which is light and without hue like the paper.
  const bool isWholeBed = ParameterStore::Get(param::fullBedResult) == 1;
  const double minWarmShare = isWholeBed ? kWholeBedPaperMinWarmShare : kPaperMinWarmShare;
  const bool isTintedPaper = ShareOf(census.lightWarm, census.pixels) > minWarmShare &&
                             ShareOf(census.saturated, census.pixels) < kPaperMaxSaturatedShare;
  return isTintedPaper ? kColourTypeUndecided : DecideFromFractions(census);
}

std::int32_t DecideColourInput(const ColourCensus& census) {
  if (census.pixels < kMinPixelsToJudge) return kColourTypeColour;

  const double muted = ShareOf(census.muted, census.pixels);
  if (muted > kEntirelyMutedShare) return DecideFromFractions(census);
  // What is not muted has a hue, so there are chromatic pixels to divide by.
  const bool hasYellowCast =
      muted >= kNearlyMutedShare && ShareOf(census.yellow, census.chromatic) > kCastMinYellowShare;
  return hasYellowCast ? DecideWithoutColourClasses(census) : DecideByTone(census);
}

// Only the value 1 means gray input; a host may have written anything else there.
bool IsGrayInput() { return ParameterStore::Get(param::grayConverted) == 1; }

}  // namespace

RegionTypeClassifier::RegionTypeClassifier(const RgbImage& image) : m_image(image) {
  SideLog("TypeLog", "_LogType.txt").Remove();
}

std::int32_t RegionTypeClassifier::Classify(PixelRect rect) const {
  if (IsGrayInput()) return kColourTypeGray;
  if (ParameterStore::IsSet(param::scannerUseKVA)) return kColourTypeColour;
  return DecideColourInput(CountPixels(m_image, rect));
}

}  // namespace vesparol
