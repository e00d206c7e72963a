// Each row and each column of the strip gets a weight: the number of its pixels that are film. A
// bar of the holder or a very clear gap shows as a dip in that profile. Mostly, though, the base
// between two negatives is film by its level too, and differs from a picture only in being even.
// Then each line's deviation is added to its weight, which lifts the pictures above the gaps.

#include "imagelib/finders/film/negatives/frame_separators.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "imagelib/finders/film/negatives/level_spread.h"
#include "imagelib/finders/film/negatives/profile_runs.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr std::uint8_t kOpenLightLevel = 255;
constexpr int kLeastMarginPixels = 3;

// How many pixels to leave out at either end of a line, so that the pictures are measured and not
// the film's edges. The earlier margin stands where there are too few lines to be cut.
int LineMargin(int lineCount, int lineLength, int earlierMargin, const FrameFormat& format) {
  if (lineCount <= format.middle) return earlierMargin;
  if (lineLength <= format.middle) {
    return std::max((lineLength - format.shortSide + 1) / 2, kLeastMarginPixels);
  }
  const int frameCount = lineLength / format.longSide;
  if (frameCount == 0) return earlierMargin;
  const int sparePerFrame = (frameCount / 2 + lineLength % format.longSide) / frameCount;
  return std::max(sparePerFrame, kLeastMarginPixels);
}

// The rows or the columns of a window, less their margins.
class StripLines {
 public:
  StripLines(const ByteMap& window, Axis axis, int margin)
      : m_window(window),
        m_areRows(axis == Axis::kRows),
        m_box(Grown(window.Bounds(), m_areRows ? -margin : 0, m_areRows ? 0 : -margin)) {}

  int Count() const { return m_areRows ? m_box.Height() : m_box.Width(); }
  int Length() const { return m_areRows ? m_box.Width() : m_box.Height(); }

  // Each line's spread of levels, by the same loops as the counts: a row's pixels all go to one
  // spread, which would make each pixel wait on the last if they were added where it is kept.
  std::vector<LevelSpread> Spreads() const {
    std::vector<LevelSpread> spreads(static_cast<std::size_t>(Count()));
    if (m_box.IsEmpty()) return spreads;
    for (int y = m_box.y0; y < m_box.y1; ++y) {
      const std::span<const std::uint8_t> row = m_window.Row(y, {m_box.x0, m_box.x1});
      if (m_areRows) {
        LevelSpread spread;
        for (const std::uint8_t level : row) spread.Add(level);
        spreads[y] = spread;
      } else {
        LevelSpread* const columns = spreads.data() + m_box.x0;
        for (std::size_t x = 0; x < row.size(); ++x) columns[x].Add(row[x]);
      }
    }
    return spreads;
  }

  // Each line's count of pixels whose level lies in the range. A row's count is summed apart
  // and the columns' counts side by side, so that both loops run many pixels at once.
  std::vector<int> LevelCounts(Range levels) const {
    std::vector<int> profile(static_cast<std::size_t>(Count()));
    if (m_box.IsEmpty()) return profile;
    const int low = levels.start;
    const int high = levels.end;
    const auto counts = [low, high](std::uint8_t level) {
      return static_cast<int>((level >= low) & (level < high));
    };
    for (int y = m_box.y0; y < m_box.y1; ++y) {
      const std::span<const std::uint8_t> row = m_window.Row(y, {m_box.x0, m_box.x1});
      if (m_areRows) {
        int count = 0;
        for (const std::uint8_t level : row) count += counts(level);
        profile[y] += count;
      } else {
        int* const columns = profile.data() + m_box.x0;
        for (std::size_t x = 0; x < row.size(); ++x) columns[x] += counts(row[x]);
      }
    }
    return profile;
  }

 private:
  const ByteMap& m_window;
  bool m_areRows;
  Box m_box;
};

// More lines in a row than a frame is long are film throughout, so levels alone show no gap there.
bool HidesAGap(const std::vector<int>& profile, int lineLength, const FrameFormat& format) {
  return std::search_n(profile.begin(), profile.end(), format.longSide + 1, lineLength) !=
         profile.end();
}

void AddTexture(std::vector<int>& profile, const StripLines& lines) {
  const std::vector<LevelSpread> spreads = lines.Spreads();
  for (std::size_t i = 0; i < profile.size(); ++i) {
    profile[i] += RoundHalfAway(spreads[i].Deviation());
  }
}

std::vector<Range> FindFrameLines(const StripLines& lines, Range filmLevels,
                                  const FrameFormat& format) {
  std::vector<int> profile = lines.LevelCounts(filmLevels);
  if (HidesAGap(profile, lines.Length(), format)) AddTexture(profile, lines);
  return SplitProfileRuns(profile, format);
}

}  // namespace

Window MaskStripWindow(const ByteMap& gray, const ShapeRecord& strip) {
  Window window(strip.m_box, gray.Extent(), kOpenLightLevel);
  CopyRunShapePixels(window, strip.m_runs, gray);
  return window;
}

FrameCells FindFrameSeparators(const ByteMap& window, Range filmLevels, const FrameFormat& format) {
  const auto [width, height] = window.Extent();
  if (width <= format.middle && height <= format.middle) return {};
  const int rowMargin = LineMargin(height, width, kLeastMarginPixels, format);
  const int columnMargin = LineMargin(width, height, rowMargin, format);
  return {.rows = FindFrameLines({window, Axis::kRows, rowMargin}, filmLevels, format),
          .columns = FindFrameLines({window, Axis::kColumns, columnMargin}, filmLevels, format)};
}

void PaintFrameCells(LabelMap& map, const Box& strip, const FrameCells& cells) {
  ClearRect(map, strip);
  for (const Range rows : cells.rows) {
    for (const Range columns : cells.columns) {
      const Box cell{columns.start, columns.end, rows.start, rows.end};
      ReplaceValueInRect(map, Translated(cell, strip.Origin()), kLabelBackground, kLabelForeground);
    }
  }
}

}  // namespace vesparol::imagelib
