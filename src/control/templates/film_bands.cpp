// Every limit here applies to smoothed profiles, in which a plateau stands half as high again as
// its count of pixels. Profiles leave out the last row and column of the map.

#include "control/templates/film_bands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <utility>

#include "control/refine/line_profiles.h"
#include "services/saturate.h"

namespace vesparol {
namespace {

constexpr int kSmoothingEntries = kMinProfileLength;
constexpr int kSmoothingDivisor = 4;  // One less than the entries, which is why plateaus grow.

// Light pixels in a row of film.
constexpr int kNegativeRowLimit = 20;
constexpr int kPositiveRowLimit = 15;

// Light pixels an inch in a column of film.
constexpr int kNegativeColumnLimit = 1;
constexpr int kPositiveColumnLimit = 10;

constexpr int kDipReachColumns = 2;  // A dip must go on this far on both sides to end a negative.
constexpr int kBedEdgeColumns = 3;   // Here any dip ends it.

constexpr int kWhite = 255;

// Works in place, so each sum takes in entries that are smoothed already. At the ends the window
// keeps its size and moves inwards.
std::vector<int> BoxSmooth(std::vector<int> profile) {
  const int length = static_cast<int>(profile.size());
  for (int i = 0; i < length; ++i) {
    const auto window =
        profile.begin() + std::clamp(i - kSmoothingEntries / 2, 0, length - kSmoothingEntries);
    const auto sum = std::accumulate(window, window + kSmoothingEntries, std::int64_t{0});
    profile[i] = SaturateToInt(sum / kSmoothingDivisor);
  }
  return profile;
}

// The foreground pixels on the given rows, counted for every row or every column of the map.
std::vector<int> BuildProfile(const LabelMap& light, Range rows, Axis lines) {
  std::vector<int> profile(lines == Axis::kRows ? light.Height() : light.Width());
  for (int y = rows.start; y < rows.end; ++y) {
    const auto row = light.Row(y, {0, light.Width() - 1});
    if (lines == Axis::kRows) {
      profile[y] = static_cast<int>(std::ranges::count(row, kLabelForeground));
    } else {
      for (int x = 0; x < std::ssize(row); ++x) profile[x] += row[x] == kLabelForeground;
    }
  }
  return profile;
}

// The first index from `from` on that satisfies `holds`; the profile's length when there is none.
template <typename Predicate>
int FindFirst(const std::vector<int>& profile, int from, Predicate holds) {
  while (from < std::ssize(profile) && !holds(from)) ++from;
  return from;
}

// Narrow dips are dense parts of the picture.
bool IsInWideDip(const std::vector<int>& profile, int x) {
  const auto isDark = [](int entry) { return entry < kNegativeColumnLimit; };
  if (x < kBedEdgeColumns || x >= std::ssize(profile) - kBedEdgeColumns) return isDark(profile[x]);
  const auto here = profile.begin() + x;
  return std::all_of(here - kDipReachColumns, here + kDipReachColumns + 1, isDark);
}

// The commonest gray level; the lowest of several.
int ColumnModeLevel(const RgbImage& image, Range rows, int x) {
  std::array<int, kWhite + 1> counts{};
  for (int y = rows.start; y < rows.end; ++y) ++counts[PixelGray(image.At(x, y))];
  return static_cast<int>(std::ranges::max_element(counts) - counts.begin());
}

// The runs that begin where `starts` holds and stop at what `findEnd` makes of that beginning,
// which must lie beyond it.
template <typename Starts, typename FindEnd>
std::vector<Range> FindRuns(const std::vector<int>& profile, Starts starts, FindEnd findEnd) {
  std::vector<Range> runs;
  for (int start = FindFirst(profile, 0, starts); start < std::ssize(profile);
       start = FindFirst(profile, runs.back().end, starts)) {
    runs.push_back({start, findEnd(start)});
  }
  return runs;
}

}  // namespace

std::vector<Range> BandsFromRowProfile(const LabelMap& light, bool isNegative) {
  const auto profile = BoxSmooth(BuildProfile(light, {0, light.Height() - 1}, Axis::kRows));
  const int limit = isNegative ? kNegativeRowLimit : kPositiveRowLimit;
  const auto starts = [&](int y) { return profile[y] > limit; };
  const auto ends = [&](int y) { return profile[y] < limit; };
  return FindRuns(profile, starts, [&](int top) { return FindFirst(profile, top, ends); });
}

std::vector<int> BandColumnProfile(const LabelMap& light, Range band, int dpi) {
  std::vector<int> profile = BuildProfile(light, band, Axis::kColumns);
  const int bandRows = std::min(band.Length() + 1, light.Height());
  for (int& entry : profile) entry = static_cast<int>(std::int64_t{dpi} * entry / bandRows);
  return BoxSmooth(std::move(profile));
}

std::vector<Range> SplitBandNegative(const std::vector<int>& profile, int openLevel) {
  const auto starts = [&](int x) {
    return profile[x] > kNegativeColumnLimit && profile[x] < openLevel;
  };
  const auto ends = [&](int x) { return profile[x] > openLevel || IsInWideDip(profile, x); };
  return FindRuns(profile, starts, [&](int left) { return FindFirst(profile, left, ends); });
}

std::vector<Range> SplitBandPositive(const std::vector<int>& profile, const RgbImage& image,
                                     Range band) {
  const auto starts = [&](int x) { return profile[x] > kPositiveColumnLimit; };
  const auto ends = [&](int x) {
    return profile[x] < kPositiveColumnLimit || ColumnModeLevel(image, band, x) == kWhite;
  };
  // The column that ends a piece still belongs to it.
  return FindRuns(profile, starts, [&](int left) {
    return std::min(FindFirst(profile, left, ends) + 1, static_cast<int>(profile.size()));
  });
}

}  // namespace vesparol
