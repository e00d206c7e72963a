// A profile is counted in one pass over the window in memory order, not line by line. Along the
// rows, neighbouring columns with the same entry put a row's pixels on one line side by side, so
// each such piece is counted sixteen bytes at a time. Along the columns, a row meets consecutive
// lines, one in each column, so sixteen lines take a row's sixteen pixels at once. Runs of ink are
// followed in the same pass, each line keeping the length of the run its last piece ended with.

#include "regiontoolkit/slanted_lines.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/byte_words.h"
#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

struct Extent {
  double lowest = 0;
  double highest = 0;
};

// Across the lines: y - x * slope for lines along the rows, x + y * slope along the columns.
Extent DeskewedExtent(Axis axis, const OutlinePolygon& outline, double slope) {
  const auto across = [&](Point vertex) {
    return axis == Axis::kRows ? vertex.y - vertex.x * slope : vertex.x + vertex.y * slope;
  };
  Extent extent{across(outline.front()), across(outline.front())};
  for (const Point vertex : outline) {
    extent.lowest = std::min(extent.lowest, across(vertex));
    extent.highest = std::max(extent.highest, across(vertex));
  }
  return extent;
}

// Accumulated step by step, as the lines were always laid.
std::vector<int> Entries(int count, double first, double step) {
  std::vector<int> entries(std::max(count, 0));
  double position = first;
  for (int& entry : entries) {
    entry = Truncate(position);
    position += step;
  }
  return entries;
}

// Shape and dark pixels among some bytes of a row, sixteen at a time: a byte that matches a label
// becomes 1, and the sums of absolute differences from zero add the ones up.
ProfileBin CountShapeAndDark(std::span<const Label> labels) {
  constexpr std::size_t kBlock = sizeof(__m128i);
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi8(1);
  const __m128i background = _mm_set1_epi8(static_cast<char>(kLabelBackground));
  const __m128i foreground = _mm_set1_epi8(static_cast<char>(kLabelForeground));
  __m128i backgroundSums = zero;
  __m128i foregroundSums = zero;
  std::size_t i = 0;
  for (; i + kBlock <= labels.size(); i += kBlock) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&labels[i]));
    const __m128i isBackground = _mm_and_si128(_mm_cmpeq_epi8(block, background), one);
    const __m128i isForeground = _mm_and_si128(_mm_cmpeq_epi8(block, foreground), one);
    backgroundSums = _mm_add_epi64(backgroundSums, _mm_sad_epu8(isBackground, zero));
    foregroundSums = _mm_add_epi64(foregroundSums, _mm_sad_epu8(isForeground, zero));
  }
  const auto total = [](__m128i sums) {
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
  };
  int backgroundCount = total(backgroundSums);
  ProfileBin counts{.darkCount = total(foregroundSums)};
  for (; i < labels.size(); ++i) {
    backgroundCount += labels[i] == kLabelBackground;
    counts.darkCount += labels[i] == kLabelForeground;
  }
  counts.shapeCount = static_cast<int>(labels.size()) - backgroundCount;
  return counts;
}

// Neighbouring columns with the same entry put the pixels of a row on one line.
struct EntryStretch {
  int start = 0;
  int end = 0;
  int entry = 0;
};

std::vector<EntryStretch> EntryStretches(std::span<const int> entries) {
  std::vector<EntryStretch> stretches;
  for (int start = 0; start < std::ssize(entries);) {
    int end = start + 1;
    while (end < std::ssize(entries) && entries[end] == entries[start]) ++end;
    stretches.push_back({start, end, entries[start]});
    start = end;
  }
  return stretches;
}

// Along the rows, each row meets a line in every stretch of columns that share an entry, so the
// row's pixels of that line lie side by side: calls visit(line, labels) for each such piece.
template <typename Visit>
void ForEachPieceAlongRows(const LabelMap& window, const SlantedLines& lines, Visit visit) {
  const std::vector<EntryStretch> stretches =
      EntryStretches(std::span(lines.entries).first(window.Width()));
  for (int y = 0; y < window.Height(); ++y) {
    const std::span<const Label> row = window.Row(y);
    for (const EntryStretch& stretch : stretches) {
      const std::int64_t line = std::int64_t{y} - stretch.entry;
      if (line < 0 || line >= lines.count) continue;
      visit(static_cast<int>(line), row.subspan(stretch.start, stretch.end - stretch.start));
    }
  }
}

// Along the columns, a row meets consecutive lines, one in each column from its entry on: calls
// visit(firstLine, labels) with the row's pixels on lines, the first of them on `firstLine`.
template <typename Visit>
void ForEachRowAcrossColumns(const LabelMap& window, const SlantedLines& lines, Visit visit) {
  for (int y = 0; y < window.Height(); ++y) {
    const std::int64_t entry = lines.entries[y];
    const int first = static_cast<int>(std::clamp<std::int64_t>(entry, 0, window.Width()));
    const int end =
        static_cast<int>(std::clamp<std::int64_t>(entry + lines.count, first, window.Width()));
    if (first < end) {
      visit(static_cast<int>(first - entry), window.Row(y).subspan(first, end - first));
    }
  }
}

void CountAlongRows(const LabelMap& window, const SlantedLines& lines,
                    std::span<ProfileBin> profile) {
  ForEachPieceAlongRows(window, lines, [&](int line, std::span<const Label> labels) {
    const ProfileBin counts = CountShapeAndDark(labels);
    profile[line].shapeCount += counts.shapeCount;
    profile[line].darkCount += counts.darkCount;
  });
}

// Adds one to counts[i] for each byte of `flags` that is 1, sixteen at a time.
void AddFlags(__m128i flags, int* counts) {
  const __m128i zero = _mm_setzero_si128();
  const auto add = [](int* at, __m128i quarter) {
    auto* block = reinterpret_cast<__m128i*>(at);
    _mm_storeu_si128(block, _mm_add_epi32(_mm_loadu_si128(block), quarter));
  };
  const __m128i low = _mm_unpacklo_epi8(flags, zero);
  const __m128i high = _mm_unpackhi_epi8(flags, zero);
  add(counts, _mm_unpacklo_epi16(low, zero));
  add(counts + 4, _mm_unpackhi_epi16(low, zero));
  add(counts + 8, _mm_unpacklo_epi16(high, zero));
  add(counts + 12, _mm_unpackhi_epi16(high, zero));
}

// The counts go into arrays of their own first, so that the sixteen neighbouring lines that meet
// sixteen pixels of a row are counted at once.
void CountAlongColumns(const LabelMap& window, const SlantedLines& lines,
                       std::span<ProfileBin> profile) {
  constexpr std::size_t kBlock = sizeof(__m128i);
  std::vector<int> shapeCounts(profile.size());
  std::vector<int> darkCounts(profile.size());
  const __m128i one = _mm_set1_epi8(1);
  const __m128i background = _mm_set1_epi8(static_cast<char>(kLabelBackground));
  const __m128i foreground = _mm_set1_epi8(static_cast<char>(kLabelForeground));
  ForEachRowAcrossColumns(window, lines, [&](int firstLine, std::span<const Label> labels) {
    int* shape = &shapeCounts[firstLine];
    int* dark = &darkCounts[firstLine];
    std::size_t i = 0;
    for (; i + kBlock <= labels.size(); i += kBlock) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&labels[i]));
      AddFlags(_mm_andnot_si128(_mm_cmpeq_epi8(block, background), one), shape + i);
      AddFlags(_mm_and_si128(_mm_cmpeq_epi8(block, foreground), one), dark + i);
    }
    for (; i < labels.size(); ++i) {
      shape[i] += labels[i] != kLabelBackground;
      dark[i] += labels[i] == kLabelForeground;
    }
  });
  for (std::size_t line = 0; line < profile.size(); ++line) {
    profile[line].shapeCount = shapeCounts[line];
    profile[line].darkCount = darkCounts[line];
  }
}

// The runs of ink along each line, met piece by piece in memory order. A line's pieces come in
// order along it, or all in reverse order, which gives the same runs.
class InkRunTracker {
 public:
  explicit InkRunTracker(int lineCount) : m_open(lineCount, 0) {}

  void Continue(int line, Label label) {
    if (label == kLabelForeground) {
      ++m_open[line];
    } else {
      Record(std::exchange(m_open[line], 0));
    }
  }

  // `labels` lie side by side on the line, in order along it when `forward`.
  void Continue(int line, std::span<const Label> labels, bool forward) {
    const std::uint8_t* bytes = labels.data();
    const int length = static_cast<int>(labels.size());
    const int left = SkipByte(bytes, 0, length, kLabelForeground);
    if (left == length) {
      m_open[line] += length;
      return;
    }
    const int right = length - 1 - SkipByteBackwards(bytes, length - 1, kLabelForeground);
    Record(m_open[line] + (forward ? left : right));
    const int innerEnd = length - right;
    for (int start = FindByte(bytes, left, innerEnd, kLabelForeground); start < innerEnd;
         start = FindByte(bytes, start, innerEnd, kLabelForeground)) {
      const int end = SkipByte(bytes, start, innerEnd, kLabelForeground);
      Record(end - start);
      start = end;
    }
    m_open[line] = forward ? right : left;
  }

  InkRuns Finish() && {
    for (const int length : m_open) Record(length);
    return m_runs;
  }

 private:
  void Record(int length) {
    if (length == 0) return;
    m_runs.longest = std::max(m_runs.longest, length);
    ++m_runs.count;
    m_runs.total += length;
  }

  std::vector<int> m_open;  // For each line, the run of ink that reaches the last pixel met.
  InkRuns m_runs;
};

// Where the entries shrink, a line's pieces come in memory order from its far end, and each is
// read backwards along it.
void FollowAlongRows(const LabelMap& window, const SlantedLines& lines, InkRunTracker& tracker) {
  const std::span<const int> entries = std::span(lines.entries).first(window.Width());
  const bool forward = entries.empty() || entries.front() <= entries.back();
  ForEachPieceAlongRows(window, lines, [&](int line, std::span<const Label> labels) {
    tracker.Continue(line, labels, forward);
  });
}

void FollowAlongColumns(const LabelMap& window, const SlantedLines& lines, InkRunTracker& tracker) {
  ForEachRowAcrossColumns(window, lines, [&](int firstLine, std::span<const Label> labels) {
    for (const Label label : labels) tracker.Continue(firstLine++, label);
  });
}

}  // namespace

SlantedLines SlantedLinesOver(Axis axis, const Box& box, const OutlinePolygon& outline,
                              double slope) {
  if (outline.empty()) return {.axis = axis, .entries = Entries(0, 0, 0)};
  const Extent extent = DeskewedExtent(axis, outline, slope);
  const int count = RoundHalfAway(extent.highest) - RoundHalfAway(extent.lowest);
  if (axis == Axis::kRows) {
    const double first = (extent.lowest - box.y0) + 0.5 + (box.x0 + 0.5) * slope;
    return {.axis = axis, .count = count, .entries = Entries(box.Width(), first, slope)};
  }
  const double first = (extent.lowest - box.x0) + 0.5 - (box.y0 + 0.5) * slope;
  return {.axis = axis, .count = count, .entries = Entries(box.Height(), first, -slope)};
}

std::vector<ProfileBin> SampleProfile(const LabelMap& window, const SlantedLines& lines) {
  std::vector<ProfileBin> profile(std::max(lines.count, 0));
  if (lines.count > 0) {
    if (lines.axis == Axis::kRows) {
      CountAlongRows(window, lines, profile);
    } else {
      CountAlongColumns(window, lines, profile);
    }
  }
  for (ProfileBin& bin : profile) bin.darkShare = Share(bin.darkCount, bin.shapeCount);
  return profile;
}

InkRunProfile SampleProfileWithInkRuns(const LabelMap& window, const SlantedLines& lines) {
  InkRunTracker tracker(std::max(lines.count, 0));
  if (lines.count > 0) {
    if (lines.axis == Axis::kRows) {
      FollowAlongRows(window, lines, tracker);
    } else {
      FollowAlongColumns(window, lines, tracker);
    }
  }
  return {.bins = SampleProfile(window, lines), .runs = std::move(tracker).Finish()};
}

}  // namespace vesparol
