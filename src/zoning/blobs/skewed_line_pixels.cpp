// A crop's pixels are walked a stretch of a row at a time rather than pixel by pixel. A slanted
// row crosses a row of the crop where neighbouring columns share their entry, so such a stretch
// lies on one line and is counted or cleared whole; a slanted column takes the pixels of a row one
// line after another, so its stretch of a row is the columns that fall on some line.

#include "zoning/blobs/skewed_line_pixels.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

// Calls visit(y, columns, line, step) for pixels [columns.start, columns.end) of row y: the first
// lies on `line` and each next one `step` lines on.
template <typename Visit>
void ForEachLineStretch(const LabelMap& crop, const SlantedLines& lines, Visit visit) {
  const int width = crop.Width();
  if (lines.axis == Axis::kRows) {
    std::vector<Range> stretches;
    for (int x = 0; x < width;) {
      const int start = x;
      while (x < width && lines.entries[x] == lines.entries[start]) ++x;
      stretches.push_back({start, x});
    }
    for (int y = 0; y < crop.Height(); ++y) {
      for (const Range& stretch : stretches) {
        const std::int64_t line = std::int64_t{y} - lines.entries[stretch.start];
        if (line >= 0 && line < lines.count) visit(y, stretch, static_cast<int>(line), 0);
      }
    }
    return;
  }
  for (int y = 0; y < crop.Height(); ++y) {
    const std::int64_t entry = lines.entries[y];
    const std::int64_t start = std::max<std::int64_t>(entry, 0);
    const std::int64_t end = std::min<std::int64_t>(entry + lines.count, width);
    if (start < end) {
      visit(y, Range{static_cast<int>(start), static_cast<int>(end)},
            static_cast<int>(start - entry), 1);
    }
  }
}

}  // namespace

std::vector<ProfileBin> SampleSkewedLines(const LabelMap& crop, const SlantedLines& lines) {
  std::vector<ProfileBin> profile(std::max(lines.count, 0));
  ForEachLineStretch(crop, lines, [&](int y, Range columns, int line, int step) {
    const Label* const row = crop.Row(y).data();
    if (step == 0) {
      ProfileBin& bin = profile[line];
      bin.shapeCount += columns.Length();
      bin.darkCount +=
          static_cast<int>(std::count(row + columns.start, row + columns.end, kLabelForeground));
      return;
    }
    ProfileBin* const bins = profile.data();
    const int toLine = line - columns.start;
    for (int x = columns.start; x < columns.end; ++x) {
      ++bins[x + toLine].shapeCount;
      bins[x + toLine].darkCount += row[x] == kLabelForeground ? 1 : 0;
    }
  });
  for (ProfileBin& bin : profile) bin.darkShare = Share(bin.darkCount, bin.shapeCount);
  return profile;
}

void EraseSkewedLines(LabelMap& crop, const SlantedLines& lines,
                      std::span<const std::uint8_t> flags) {
  const std::uint8_t* const flagged = flags.data();
  ForEachLineStretch(crop, lines, [&](int y, Range columns, int line, int step) {
    Label* const row = crop.Row(y).data();
    if (step == 0) {
      if (flagged[line]) std::fill(row + columns.start, row + columns.end, kLabelBackground);
      return;
    }
    const int toLine = line - columns.start;
    for (int x = columns.start; x < columns.end; ++x) {
      if (flagged[x + toLine]) row[x] = kLabelBackground;
    }
  });
}

}  // namespace vesparol::zoning
