// The row and column profiles give the extent of the content. The margins outside it show how much
// the bare bed contributes, and the block is believed when it is about a hundred times as dense.

#include "imagelib/finders/photo/full_page.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

using Profile = std::span<const int>;

constexpr double kMostNoiseShare = 0.025;  // Of a line's pixels.

// A strip is the frame of the glass or the edge of the lid.
constexpr double kStripInches = 0.1;
constexpr int kStripEndReach = 2;  // Lines between it and the end of the profile.
constexpr double kStripGapWidths = 10.0;

// Of the image.
constexpr double kLargeBlockShare = 0.5;
constexpr double kLargestBlockShare = 0.95;

constexpr double kMostOutsideDensity = 0.01;  // Of that inside; a large block is allowed more.
constexpr double kLeastDensity = 0.000001;    // Foreground for each pixel.
constexpr int kBorderReachPixels = 1;

// ---- The extent of one profile.

// The first of the longest stretches of `lines` that do not exceed the level; empty without any.
Range LongestLowStretch(Profile profile, Range lines, int level) {
  Range longest;
  int start = lines.start;
  for (int line = lines.start; line < lines.end; ++line) {
    if (profile[line] > level) {
      start = line + 1;
    } else if (line + 1 - start > longest.Length()) {
      longest = {start, line + 1};
    }
  }
  return longest;
}

Range AllLines(Profile profile) { return {0, static_cast<int>(profile.size())}; }

// The lowest level that leaves as long a bare stretch as `highest` does.
int NoiseLevel(Profile profile, int highest) {
  const auto bareLength = [&](int level) {
    return LongestLowStretch(profile, AllLines(profile), level).Length();
  };
  const int fullLength = bareLength(highest);
  int level = highest;
  while (level > 0 && bareLength(level - 1) >= fullLength) --level;
  return level;
}

// All of them when none is.
Range LinesAbove(Profile profile, int level) {
  const auto isAbove = [=](int count) { return count > level; };
  const auto first = std::find_if(profile.begin(), profile.end(), isAbove);
  if (first == profile.end()) return AllLines(profile);
  const auto end = std::find_if(profile.rbegin(), profile.rend(), isAbove).base();
  return {static_cast<int>(first - profile.begin()), static_cast<int>(end - profile.begin())};
}

// `bareLines` lie between the end of the profile and the piece, and count towards its `width`.
bool IsStrip(int bareLines, int width, Range gap, int dpi) {
  const double gapWidths = width > 0 ? Share(gap.Length(), width) : gap.Length() * 2.0;
  return bareLines <= kStripEndReach && width <= RoundHalfAway(dpi * kStripInches) &&
         gapWidths >= kStripGapWidths;
}

Range WithoutStrips(Range content, Range gap, int lineCount, int dpi) {
  if (gap.IsEmpty()) return content;
  if (IsStrip(content.start, gap.start, gap, dpi)) content.start = gap.end;
  if (IsStrip(lineCount - content.end, lineCount - gap.end, gap, dpi)) content.end = gap.start;
  return {content.start, std::max(content.end, content.start)};
}

// ---- The block against its surroundings.

struct Profiles {
  std::vector<int> rows;
  std::vector<int> columns;
};

Profiles CountForegroundByLine(const LabelMap& map) {
  Profiles profiles{std::vector<int>(map.Height()), std::vector<int>(map.Width())};
  for (int y = 0; y < map.Height(); ++y) {
    const std::span row = map.Row(y);
    // As a sum of ints rather than a count, which the compiler vectorises.
    profiles.rows[y] = std::accumulate(row.begin(), row.end(), 0, [](int count, Label pixel) {
      return count + (pixel == kLabelForeground ? 1 : 0);
    });
    std::ranges::transform(
        profiles.columns, row, profiles.columns.begin(),
        [](int count, Label pixel) { return count + (pixel == kLabelForeground); });
  }
  return profiles;
}

std::int64_t SumOver(Profile profile, Range lines) {
  return std::accumulate(profile.begin() + lines.start, profile.begin() + lines.end,
                         std::int64_t{0});
}

double DensityOutside(Profile profile, Range lines, int across) {
  const Range all = AllLines(profile);
  return Share(SumOver(profile, all) - SumOver(profile, lines),
               std::int64_t{across} * (all.Length() - lines.Length()));
}

// The density around the block as a share of that within it; 0 for a block with nothing in it.
double RelativeOutsideDensity(const Profiles& profiles, const Box& block, Size image) {
  const double rowDensity = DensityOutside(profiles.rows, block.Rows(), image.width);
  const double columnDensity = DensityOutside(profiles.columns, block.Columns(), image.height);

  const std::int64_t spareColumns = image.width - block.Width();
  const std::int64_t spareRows = image.height - block.Height();
  const std::int64_t beside = spareColumns * block.Height();
  const std::int64_t aboveAndBelow = spareRows * block.Width();
  const std::int64_t corners = spareColumns * spareRows;
  const std::int64_t around = beside + aboveAndBelow + corners;
  const double outside = rowDensity * Share(aboveAndBelow, around) +
                         Share(beside, around) * columnDensity +
                         (rowDensity + columnDensity) / 2.0 * Share(corners, around);

  // The block's rows also hold whatever lies beside it.
  const int expectedBeside = RoundHalfAway(static_cast<double>(beside) * columnDensity);
  const double inside = Share(SumOver(profiles.rows, block.Rows()) - expectedBeside, block.Area());
  return inside > kLeastDensity ? outside / inside : 0.0;
}

bool StandsAlone(const Profiles& profiles, const Box& block, Size image) {
  const double share = Share(block.Height(), image.width) * Share(block.Width(), image.height);
  const double density = RelativeOutsideDensity(profiles, block, image);
  if (share < kLargeBlockShare) return density < kMostOutsideDensity;
  return share <= kLargestBlockShare && density < kMostOutsideDensity * share / kLargeBlockShare;
}

bool ReachesBorder(const Box& block, Size image) {
  return std::min({block.x0, image.width - block.x1, block.y0, image.height - block.y1}) <=
         kBorderReachPixels;
}

// An edge marks the pixels on both of its sides, so the outer ones are bed.
Range WithoutHalo(Range lines, int lineCount) {
  if (lines.Length() <= 2) return lines;
  return {lines.start > 0 ? lines.start + 1 : 0, lines.end < lineCount ? lines.end - 1 : lineCount};
}

}  // namespace

Range TrimProfile(Profile profile, int across, int dpi) {
  const Range all = AllLines(profile);
  const int levelCount = RoundHalfAway(across * kMostNoiseShare);
  if (levelCount < 1) return all;

  // Content has to clear the noise by a margin, unless the noise takes up every level.
  const int noise = NoiseLevel(profile, levelCount - 1);
  const int level = noise < levelCount - 1 ? (noise + levelCount) / 2 : 0;
  const Range content = LinesAbove(profile, level);
  return WithoutStrips(content, LongestLowStretch(profile, content, noise), all.Length(), dpi);
}

std::optional<Box> FindFullPageContent(const LabelMap& content, int dpi) {
  const Size image = content.Extent();
  const Profiles profiles = CountForegroundByLine(content);
  const Range rows = TrimProfile(profiles.rows, image.width, dpi);
  const Range columns = TrimProfile(profiles.columns, image.height, dpi);

  const Box block{columns.start, columns.end, rows.start, rows.end};
  if (block.IsEmpty() || !ReachesBorder(block, image) || !StandsAlone(profiles, block, image)) {
    return std::nullopt;
  }
  const Range innerColumns = WithoutHalo(columns, image.width);
  const Range innerRows = WithoutHalo(rows, image.height);
  return Box{innerColumns.start, innerColumns.end, innerRows.start, innerRows.end};
}

}  // namespace vesparol::imagelib
