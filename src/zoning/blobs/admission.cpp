// The admission tests of blob extraction, and the reading of closing lengths from the gaps.
//
// Gaps between the characters of a line are short and many; gaps between lines, or between the
// words of widely set text, form a second peak further out in the histogram of gap lengths. When
// that peak is marked, and no line of content already crosses the middle of the page (a page of
// rules or a picture would make the longer gaps meaningless), the gaps up to the peak are closed
// instead of the default length, but never more than one past twice the default.

#include "zoning/blobs/admission.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "regiontoolkit/byte_masks.h"
#include "regiontoolkit/rounding.h"
#include "zoning/blobs/byte_search.h"

namespace vesparol::zoning {
namespace {

constexpr double kMinimumSizeInches = 0.2;

constexpr double kMinUnit = 0.000001;
constexpr double kContainerMinContentSquareInches = 0.025;
constexpr double kContainerSureLevelShare = 0.35;
constexpr double kContainerLevelShare = 0.2;
constexpr double kContainerRichContentSquareInches = 0.05;
constexpr double kContainerDenseContentShare = 0.1;
constexpr std::uint8_t kLightestBandMask = 0xFF;

constexpr double kSpanLimitInches = 0.75;

constexpr int kHistogramLengthsPerLimit = 10;
// Enough for the second peak to be found past the last gap as with an unbounded histogram.
constexpr int kBinsPastLongestGap = 5;
constexpr double kPeakMinShareOfGaps = 0.15;
constexpr double kPeakMinShareOfShorter = 0.2;
constexpr double kPeakAndShorterMinShare = 0.9;
constexpr int kEstimateMostDefaults = 2;

// ---- The longest run of each line, and chains of runs that overlap from line to line.

struct LineRun {
  int length = 0;
  int start = 0;
  int end = 0;
};

// The first of the longest foreground runs of row y; all 0 without foreground.
LineRun LongestRowRun(const LabelMap& map, int y) {
  const std::uint8_t* const row = map.Row(y).data();
  const int width = map.Width();
  LineRun longest;
  for (int x = FindByteInBlocks(row, 0, width, kLabelForeground); x < width;) {
    const int end = SkipByteInBlocks(row, x, width, kLabelForeground);
    if (end - x > longest.length) longest = {end - x, x, end};
    x = FindByteInBlocks(row, end, width, kLabelForeground);
  }
  return longest;
}

// The same down each column of [first, end), all of them at once a row at a time, so that the map
// is read in the order it lies in memory: a column's run starts where its pixel turns foreground
// and ends where it stops being so, which sixteen columns that change nowhere pass over together.
std::vector<LineRun> LongestColumnRuns(const LabelMap& map, int first, int end) {
  const int count = end - first;
  std::vector<LineRun> longest(static_cast<std::size_t>(count));
  std::vector<int> starts(static_cast<std::size_t>(count), kNone);
  const auto closeRun = [&](int i, int y) {
    if (y - starts[i] > longest[i].length) longest[i] = {y - starts[i], starts[i], y};
    starts[i] = kNone;
  };
  // A column's run is open exactly while its pixel in the row above is foreground.
  const auto noteChange = [&](const std::uint8_t* here, int i, int y) {
    const bool foreground = here[i] == kLabelForeground;
    if (foreground == (starts[i] != kNone)) return;
    if (foreground) {
      starts[i] = y;
    } else {
      closeRun(i, y);
    }
  };
  const std::uint8_t* above = nullptr;
  for (int y = 0; y < map.Height(); ++y) {
    const std::uint8_t* const here = map.Row(y).data() + first;
    int i = 0;
    for (; above != nullptr && i + kMaskBytes <= count; i += kMaskBytes) {
      const ByteMask changed = BytesEqualMask(here + i, kMaskBytes, kLabelForeground) ^
                               BytesEqualMask(above + i, kMaskBytes, kLabelForeground);
      ForEachBit(changed, [&](int k) { noteChange(here, i + k, y); });
    }
    for (; i < count; ++i) noteChange(here, i, y);
    above = here;
  }
  for (int i = 0; i < count; ++i) {
    if (starts[i] != kNone) closeRun(i, map.Height());
  }
  return longest;
}

// The run reaches the range from the near side, or leaves it on the far side.
bool LinksTo(const LineRun& run, int lo, int hi) {
  return (run.start < lo && run.end >= lo) || (run.end > hi && run.start <= hi);
}

// The first line that links to a chain's start is only a link; later ones widen the chain.
bool SomeChainSpans(const std::vector<LineRun>& runs, int limit) {
  const int count = static_cast<int>(runs.size());
  int i = 0;
  while (i < count - 1) {
    int lo = runs[i].start;
    int hi = runs[i].end;
    ++i;
    bool linked = LinksTo(runs[i], lo, hi);
    while (linked && i < count - 1) {
      ++i;
      linked = LinksTo(runs[i], lo, hi);
      if (linked) {
        lo = std::min(lo, runs[i].start);
        hi = std::max(hi, runs[i].end);
      }
    }
    if (hi - lo >= limit) return true;
  }
  return false;
}

// ---- Gap-length histograms.

using GapHistogram = std::vector<int>;

void CountGap(GapHistogram& histogram, int length) {
  if (length > 0 && length < std::ssize(histogram)) ++histogram[length];
}

// Background runs between the first and the last content pixel of each row: the stretches
// between one run of content and the next.
void CountRowGaps(const LabelMap& map, GapHistogram& histogram) {
  const int width = map.Width();
  for (int y = 0; y < map.Height(); ++y) {
    const std::uint8_t* const row = map.Row(y).data();
    int previousEnd = kNone;
    for (int x = SkipByteInBlocks(row, 0, width, kLabelBackground); x < width;) {
      if (previousEnd != kNone) CountGap(histogram, x - previousEnd);
      previousEnd = FindByteInBlocks(row, x, width, kLabelBackground);
      x = SkipByteInBlocks(row, previousEnd, width, kLabelBackground);
    }
  }
}

// The same for columns, every column at once a row at a time, so that the map is read in the
// order it lies in memory: a column's gap starts below a content pixel and ends above the next.
void CountColumnGaps(const LabelMap& map, GapHistogram& histogram) {
  const int width = map.Width();
  std::vector<int> gapStarts(static_cast<std::size_t>(width), kNone);
  const auto changeAt = [&](bool content, int x, int y) {
    if (!content) {
      gapStarts[x] = y;
    } else if (gapStarts[x] != kNone) {
      CountGap(histogram, y - gapStarts[x]);
    }
  };
  for (int y = 1; y < map.Height(); ++y) {
    const std::uint8_t* const here = map.Row(y).data();
    const std::uint8_t* const above = map.Row(y - 1).data();
    int x = 0;
    for (; x + kMaskBytes <= width; x += kMaskBytes) {
      const ByteMask changed = BytesEqualMask(here + x, kMaskBytes, kLabelBackground) ^
                               BytesEqualMask(above + x, kMaskBytes, kLabelBackground);
      ForEachBit(changed, [&](int i) { changeAt(here[x + i] != kLabelBackground, x + i, y); });
    }
    for (; x < width; ++x) {
      const bool content = here[x] != kLabelBackground;
      if (content != (above[x] != kLabelBackground)) changeAt(content, x, y);
    }
  }
}

void CountGaps(const LabelMap& map, Axis lines, GapHistogram& histogram) {
  if (lines == Axis::kRows) {
    CountRowGaps(map, histogram);
  } else {
    CountColumnGaps(map, histogram);
  }
}

struct GapMoments {
  std::int64_t count = 0;
  double meanLength = 0;
};

GapMoments Moments(const GapHistogram& histogram) {
  GapMoments moments;
  std::int64_t lengthSum = 0;
  for (int n = 1; n < std::ssize(histogram); ++n) {
    moments.count += histogram[n];
    lengthSum += std::int64_t{histogram[n]} * n;
  }
  if (moments.count != 0) {
    moments.meanLength = static_cast<double>(lengthSum) / static_cast<double>(moments.count);
  }
  return moments;
}

// Ties count as peaks, so a flat stretch is a row of them.
int FirstPeakFrom(const GapHistogram& histogram, int from) {
  const int bins = static_cast<int>(histogram.size());
  for (int n = std::max(from, 1); n <= bins - 2; ++n) {
    if (histogram[n - 1] <= histogram[n] && histogram[n + 1] <= histogram[n]) return n;
  }
  return kNone;
}

struct PeakShares {
  double ofGaps = 0;
  double ofShorter = 0;
  double withShorterOfGaps = 0;
};

// The peak reaches down both flanks as long as they fall.
PeakShares MeasurePeak(const GapHistogram& histogram, int peak, std::int64_t gapCount) {
  const int bins = static_cast<int>(histogram.size());
  int lo = 0;
  for (int n = peak - 1; n >= 0; --n) {
    if (histogram[n] > histogram[n + 1]) {
      lo = n + 1;
      break;
    }
  }
  int hi = bins;
  for (int n = peak + 1; n <= bins - 1; ++n) {
    if (histogram[n] > histogram[n - 1]) {
      hi = n;
      break;
    }
  }
  std::int64_t inPeak = 0;
  std::int64_t shorter = 0;
  for (int n = 0; n < hi; ++n) (n < lo ? shorter : inPeak) += histogram[n];
  PeakShares shares;
  if (gapCount >= 1) {
    shares.ofGaps = static_cast<double>(inPeak) / static_cast<double>(gapCount);
    shares.withShorterOfGaps =
        static_cast<double>(shorter + inPeak) / static_cast<double>(gapCount);
  }
  shares.ofShorter = shorter < 1 ? 1.0 : static_cast<double>(inPeak) / static_cast<double>(shorter);
  return shares;
}

// A gap lies between two content pixels of its line, so it is shorter than the map's longer side.
// From the second bin past the longest gap every bin is an empty peak, so both peaks lie within
// four bins of it and the flanks add nothing there: more bins would only cost memory.
int GapHistogramBins(const LabelMap& labels, const GapClosingDefaults& defaults) {
  const int longestDefault = std::max({1, defaults.rowGapLimit, defaults.columnGapLimit});
  return static_cast<int>(
      std::min(std::int64_t{kHistogramLengthsPerLimit} * longestDefault,
               std::int64_t{std::max(labels.Width(), labels.Height())} + kBinsPastLongestGap));
}

// The gaps of the direction in which they are shorter on average, which is the one read.
struct ShorterGaps {
  bool columns = false;
  GapHistogram histogram;
  std::int64_t count = 0;
};

ShorterGaps ShorterGapsOf(const LabelMap& labels, int bins) {
  GapHistogram rowGaps(bins, 0);
  GapHistogram columnGaps(bins, 0);
  CountGaps(labels, Axis::kRows, rowGaps);
  CountGaps(labels, Axis::kColumns, columnGaps);
  const GapMoments rowMoments = Moments(rowGaps);
  const GapMoments columnMoments = Moments(columnGaps);
  if (columnMoments.meanLength < rowMoments.meanLength) {
    return {true, std::move(columnGaps), columnMoments.count};
  }
  return {false, std::move(rowGaps), rowMoments.count};
}

// The second peak, at least two bins past the first: the gaps between lines or words, past those
// between characters.
int SecondPeak(const GapHistogram& histogram) {
  const int firstPeak = FirstPeakFrom(histogram, 1);
  if (firstPeak == kNone) return kNone;
  return FirstPeakFrom(histogram, firstPeak + 2);
}

bool IsClearPeak(const PeakShares& shares) {
  return shares.ofGaps >= kPeakMinShareOfGaps && shares.ofShorter >= kPeakMinShareOfShorter &&
         shares.withShorterOfGaps >= kPeakAndShorterMinShare;
}

}  // namespace

bool TestBlobMinimumSize(const BlobRecord& blob, int margin, Resolution dpi) {
  const double unit = (dpi.x + dpi.y) / 2.0;
  const int minimum = RoundHalfAway(kMinimumSizeInches * unit) + 2 * margin;
  return blob.m_box.Width() >= minimum && blob.m_box.Height() >= minimum;
}

double MeasureRunShapeCodeShare(const ByteMap& map, const RunShape& shape, Range rows,
                                std::uint8_t mask) {
  std::int64_t total = 0;
  std::int64_t counted = 0;
  ForEachRun(shape, map.BoundsOnRows(rows), [&](int y, Range run) {
    total += run.Length();
    for (const std::uint8_t code : map.Row(y, run)) {
      counted += mask == kLightestBandMask ? code == 0 : (code & mask) != 0;
    }
  });
  return Share(counted, total);
}

bool TestRunShapeDensity(const LabelMap& labels, const RunShape& shape, Range rows,
                         const ByteMap& levelMap, std::uint8_t levelMask, Resolution dpi) {
  std::int64_t total = 0;
  std::int64_t content = 0;
  ForEachRun(shape, labels.BoundsOnRows(rows), [&](int y, Range run) {
    total += run.Length();
    for (const Label label : labels.Row(y, run)) content += label != kLabelBackground;
  });
  double density = 0;
  double contentSquareInches = 0;
  if (total > 0) {
    density = static_cast<double>(content) / static_cast<double>(total);
    const int unit = RoundHalfAway((dpi.x + dpi.y) / 2.0);
    if (unit >= kMinUnit) {
      contentSquareInches = static_cast<double>(content) / (static_cast<double>(unit) * unit);
    }
  }
  if (contentSquareInches < kContainerMinContentSquareInches) return false;
  const double levelShare = MeasureRunShapeCodeShare(levelMap, shape, rows, levelMask);
  return levelShare >= kContainerSureLevelShare ||
         (levelShare >= kContainerLevelShare &&
          (contentSquareInches >= kContainerRichContentSquareInches ||
           density >= kContainerDenseContentShare));
}

bool TestMiddleHalfSpan(const LabelMap& map, Axis lines, Resolution dpi) {
  if (map.Width() < 1 || map.Height() < 1) return false;
  const int limit = std::max(1, RoundHalfAway(dpi.Mean() * kSpanLimitInches));
  const int lineCount = lines == Axis::kRows ? map.Height() : map.Width();
  const int first = lineCount / 4;
  const int end = 3 * lineCount / 4;
  std::vector<LineRun> runs;
  if (lines == Axis::kColumns) {
    runs = LongestColumnRuns(map, first, end);
  } else {
    runs.reserve(std::max(end - first, 0));
    for (int y = first; y < end; ++y) runs.push_back(LongestRowRun(map, y));
  }
  if (std::ranges::any_of(runs, [&](const LineRun& run) { return run.length >= limit; })) {
    return false;
  }
  return !SomeChainSpans(runs, limit);
}

GapClosingLengths EstimateGapClosingLengths(const LabelMap& labels,
                                            const GapClosingDefaults& defaults, Resolution dpi) {
  if (labels.Width() < 1 || labels.Height() < 1) return {};
  const int bins = GapHistogramBins(labels, defaults);
  if (bins < 1) return {};
  const ShorterGaps gaps = ShorterGapsOf(labels, bins);
  const int secondPeak = SecondPeak(gaps.histogram);
  if (secondPeak == kNone || !IsClearPeak(MeasurePeak(gaps.histogram, secondPeak, gaps.count))) {
    return {};
  }
  // Content that already runs across the middle of the page, a rule or a picture, makes the longer
  // gaps meaningless.
  if (!TestMiddleHalfSpan(labels, gaps.columns ? Axis::kRows : Axis::kColumns, dpi)) return {};
  const int defaultLength = gaps.columns ? defaults.columnGapLimit : defaults.rowGapLimit;
  const int length =
      std::min(secondPeak - 2 * defaults.dilationSteps, kEstimateMostDefaults * defaultLength) + 1;
  if (length <= defaultLength) return {};
  GapClosingLengths lengths;
  (gaps.columns ? lengths.columnLength : lengths.rowLength) = length;
  return lengths;
}

}  // namespace vesparol::zoning
