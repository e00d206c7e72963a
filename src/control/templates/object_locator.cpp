// The centre of a profile is the median of its mass above the floor. Each estimate narrows the
// search for the next, along one axis and from one axis to the other, so that stray light elsewhere
// in the rectangle loses its pull.

#include "control/templates/object_locator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "control/refine/line_profiles.h"
#include "services/point_operations.h"
#include "services/saturate.h"

namespace vesparol {
namespace {

constexpr double kMinMassLevels = 10.0;
// The shares of the mass that lie before its low end, its centre and its high end.
constexpr std::array kMassMarks{0.05, 0.5, 0.95};
constexpr double kMaxLopsidedness = 2;  // The longer side of the centre over the shorter.
constexpr double kWidening = 1.5;
constexpr int kNarrowingPasses = 3;

// An entry passes at most one mark. The next may therefore fall to an entry without mass, within
// which there is nothing to interpolate. One below the floor has none either: dividing by it would
// throw the mark far beyond the profile.
ProfileExtent FindMassMarks(std::span<const int> profile, Range entries, double total) {
  const double from = entries.start;
  const double to = entries.end;
  std::array positions{from, (from + to) / 2.0, to};
  std::size_t mark = 0;
  double sum = 0;
  for (int i = entries.start; i < entries.end && mark < kMassMarks.size(); ++i) {
    sum += profile[i];
    const double excess = sum - kMassMarks[mark] * total;
    if (excess > 0) positions[mark++] = i - (profile[i] > 0 ? excess / profile[i] : 0) + 0.5;
  }
  return {.centre = positions[1], .low = positions[0], .high = positions[2]};
}

// A long tail on one side is more likely a second object than part of this one.
ProfileExtent LimitLopsidedness(ProfileExtent extent) {
  const double before = extent.centre - extent.low;
  const double after = extent.high - extent.centre;
  if (kMaxLopsidedness * after < before) extent.low = extent.centre - kMaxLopsidedness * after;
  if (kMaxLopsidedness * before < after) extent.high = extent.centre + kMaxLopsidedness * before;
  return extent;
}

ProfileExtent Widened(ProfileExtent extent) {
  const auto widen = [&](double end) { return end * kWidening - extent.centre * (kWidening - 1); };
  return {.centre = extent.centre, .low = widen(extent.low), .high = widen(extent.high)};
}

// Every pass but the first looks only within the extent that the one before it found.
std::optional<ProfileExtent> FindExtentInRect(const RgbImage& image, PixelRect rect, Axis lines,
                                              int passes) {
  const LineProfile profile = LoweredToFloor(MeanGrayProfile(image, rect, lines));
  auto extent = FindProfileExtent(profile, {0, static_cast<int>(profile.size())});
  for (int pass = 1; extent && pass < passes; ++pass) {
    extent = FindProfileExtent(profile, {SaturateToInt(extent->low), SaturateToInt(extent->high)});
  }
  return extent;
}

// Those of the given rows or columns of the image that the extent of their profile covers.
Range LinesWithin(const ProfileExtent& extent, Range lines) {
  const int start = SaturateToInt(lines.start + extent.low);
  const int end = SaturateToInt(std::int64_t{start} + SaturateToInt(extent.high - extent.low));
  return {std::max(start, lines.start), std::min(end, lines.end)};
}

}  // namespace

std::optional<ProfileExtent> FindProfileExtent(std::span<const int> profile, Range entries) {
  entries = {std::max(entries.start, 0),
             std::min(entries.end, static_cast<int>(profile.size()) - 1)};
  double total = 0;
  for (int i = entries.start; i < entries.end; ++i) total += profile[i];
  if (total < kMinMassLevels) return std::nullopt;
  return Widened(LimitLopsidedness(FindMassMarks(profile, entries, total)));
}

std::optional<RealPoint> LocateObjectInRect(const RgbImage& image, PixelRect rect) {
  rect = ClipToImage(rect, image);
  const auto roughlyDown = FindExtentInRect(image, rect, Axis::kRows, 1);
  if (!roughlyDown) return std::nullopt;

  const Range rows = LinesWithin(*roughlyDown, {rect.top, rect.bottom});
  const auto across = FindExtentInRect(image, {rect.left, rows.start, rect.right, rows.end},
                                       Axis::kColumns, kNarrowingPasses);
  if (!across) return std::nullopt;

  const Range columns = LinesWithin(*across, {rect.left, rect.right});
  const auto down = FindExtentInRect(image, {columns.start, rect.top, columns.end, rect.bottom},
                                     Axis::kRows, kNarrowingPasses);
  if (!down) return std::nullopt;
  return RealPoint{across->centre + rect.left, down->centre + rect.top};
}

}  // namespace vesparol
