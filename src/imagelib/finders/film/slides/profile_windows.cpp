/*
 * Lays a window on a brightness profile by a running sum, corrects it by the steepest rise and
 * fall near its ends, and rates it by its mean against that of the rest. Nothing is kept between
 * calls, so the caller hands the half-open range on from one step to the next, with the same
 * profile.
 */
#include "imagelib/finders/film/slides/profile_windows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// Of the window's length.
constexpr double kReachShare = 0.1;
constexpr double kSmallMoveShare = 0.025;

constexpr double kStrongStepShare = 0.2;  // Of the profile's highest value.
constexpr double kMinStepRatio = 3.0;     // The step's height against the value at its foot.

enum class Slope { kRising, kFalling };

// Some positions of a profile, which need not be adjacent.
struct Samples {
  std::int64_t sum = 0;
  int count = 0;

  double Mean() const { return Share(sum, count); }
  Samples operator+(const Samples& other) const { return {sum + other.sum, count + other.count}; }
};

int LengthOf(std::span<const int> profile) { return static_cast<int>(profile.size()); }

Samples SamplesIn(std::span<const int> profile, Range range) {
  // `MeasureWindowContrast` passes a range that ends before it starts when `seen` juts out of the
  // window; that must count as no samples, since the sum below cannot run backwards.
  if (range.IsEmpty()) return {};
  const auto first = profile.begin();
  return {std::accumulate(first + range.start, first + range.end, std::int64_t{0}), range.Length()};
}

// The position after the first highest step between two values in `range`, if that step is as high
// as `leastHeight` and starts from the dark.
std::optional<int> FindStrongStep(std::span<const int> profile, Range range, Slope slope,
                                  int leastHeight) {
  // For a rising step the position is the first bright one, for a falling step the first dark one,
  // so either serves directly as the start or the end of a half-open range.
  std::optional<int> position;
  int highest = 0;
  for (int i = range.start + 1; i < range.end; ++i) {
    const int rise = profile[i] - profile[i - 1];
    const int height = slope == Slope::kRising ? rise : -rise;
    if (height > highest) {
      highest = height;
      position = i;
    }
  }
  if (!position || highest < leastHeight) return std::nullopt;
  const int foot = std::min(profile[*position - 1], profile[*position]);
  // A step from 20 to 80 has height 60 and ratio 3, and passes; one from 30 to 90 is as high but
  // has ratio 2, and fails.
  return Share(highest, foot) >= kMinStepRatio ? position : std::nullopt;
}

// Each end by itself.
Range SnapEnds(std::span<const int> profile, Range window) {
  const int reach = RoundHalfAway(window.Length() * kReachShare);
  const int strong = RoundHalfAway(std::ranges::max(profile) * kStrongStepShare);

  const Range nearStart{std::max(window.start - reach, 0),
                        std::min(window.start + reach, window.end)};
  const int start =
      FindStrongStep(profile, nearStart, Slope::kRising, strong).value_or(window.start);

  // Starting beyond the new start keeps the two ends from crossing when a short window snaps at
  // both.
  const Range nearEnd{std::max(window.end - reach, start + 1),
                      std::min(window.end + reach, LengthOf(profile))};
  return {start, FindStrongStep(profile, nearEnd, Slope::kFalling, strong).value_or(window.end)};
}

}  // namespace

Range FindBrightestWindow(std::span<const int> profile, int length) {
  Range best{0, std::min(length, LengthOf(profile))};
  std::int64_t sum = SamplesIn(profile, best).sum;
  std::int64_t bestSum = sum;
  for (int entering = best.end; entering < LengthOf(profile); ++entering) {
    // The loop runs only when the profile is longer than `length`, so the index of the leaving
    // value is never negative.
    sum += profile[entering] - profile[entering - length];
    if (sum > bestSum) {
      bestSum = sum;
      best = {entering + 1 - length, entering + 1};
    }
  }
  return best;
}

Range SnapWindowToSteps(std::span<const int> profile, Range window) {
  const Range snapped = SnapEnds(profile, window);
  const int smallMove = RoundHalfAway(window.Length() * kSmallMoveShare);
  // For a window from 200 to 400 a small move is at most 5. With steps at 212 and 403 the end's
  // move of 3 is dropped and the start's 12 shifts both ends, giving 212 to 412.
  const auto ifLarge = [=](int move) { return std::abs(move) > smallMove ? move : 0; };
  const int startShift = ifLarge(snapped.start - window.start);
  const int endShift = ifLarge(snapped.end - window.end);
  if (startShift == 0 && endShift == 0) return snapped;

  const int shift = startShift + endShift;
  // Clipping at either end of the profile can leave the window shorter than it was.
  return {std::max(window.start + shift, 0), std::min(window.end + shift, LengthOf(profile))};
}

double MeasureWindowContrast(std::span<const int> profile, Range window, Range seen) {
  const Samples outside =
      SamplesIn(profile, {0, window.start}) + SamplesIn(profile, {window.end, LengthOf(profile)});
  // Also covers a window that fills the whole profile, and keeps the division below from a zero
  // mean.
  if (outside.sum < 1) return 0;
  const Samples gained =
      SamplesIn(profile, {window.start, seen.start}) + SamplesIn(profile, {seen.end, window.end});
  return (gained.count > 0 ? gained : SamplesIn(profile, window)).Mean() / outside.Mean();
}

}  // namespace vesparol::imagelib
