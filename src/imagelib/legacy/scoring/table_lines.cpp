// A sharp ruling fills its lines almost completely. One that wanders between two lines fills
// neither, and is believed only if there is paper on both sides of the pair.

#include "imagelib/legacy/scoring/table_lines.h"

#include <algorithm>
#include <cstddef>

#include "imagelib/legacy/profiles/peak_scan.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kRulingMaxInches = 0.05;
constexpr double kSharpRulingMinShare = 0.833333;
constexpr double kSplitRulingMinShare = 0.7;
constexpr double kPaperMaxShare = 0.2;

// At least one line, so that at a very low resolution a ruling one line thick still passes.
int MaxRulingLines(Resolution dpi) { return std::max(dpi.Pixels(kRulingMaxInches), 1); }

// The maximal runs of the lines for which holds(line) is true.
template <typename Predicate>
std::vector<Range> RunsWhere(std::size_t lineCount, Predicate holds) {
  std::vector<Range> runs;
  for (int line = 0; line < static_cast<int>(lineCount); ++line) {
    if (!holds(line)) continue;
    if (runs.empty() || runs.back().end != line) runs.push_back({line, line});
    ++runs.back().end;
  }
  return runs;
}

// Clipped to the profile.
void Mark(std::span<LineMark> marks, Range lines, LineMark mark) {
  const int end = std::min(lines.end, static_cast<int>(marks.size()));
  std::fill(marks.begin() + std::max(lines.start, 0), marks.begin() + end, mark);
}

// Everything beyond the ends of the profile counts as paper.
bool IsPaper(std::span<const ProfileBin> profile, int line) {
  // The range tests must come before the lookup, since a pair at either end of the profile asks
  // about lines outside it.
  return line < 0 || line >= std::ssize(profile) || profile[line].darkShare <= kPaperMaxShare;
}

bool IsSharp(const ProfileBin& bin) { return bin.darkShare >= kSharpRulingMinShare; }

// Shares of 0.1, 0.75, 0.5 and 0.1 start a pair at the second line. The line before a start must
// be paper, so two neighbouring lines can never both be starts.
bool StartsSplitRuling(std::span<const ProfileBin> profile, int line) {
  return profile[line].darkShare >= kSplitRulingMinShare && !IsSharp(profile[line]) &&
         IsPaper(profile, line - 1) && IsPaper(profile, line + 2);
}

}  // namespace

Rulings FindRulings(std::span<const ProfileBin> profile, Resolution dpi) {
  Rulings rulings{.marks = std::vector(profile.size(), LineMark::kNothing)};
  const auto add = [&](Range lines) {
    Mark(rulings.marks, lines, LineMark::kRuling);
    ++rulings.count;
  };
  for (const Range& run : RunsWhere(profile.size(), [&](int i) { return IsSharp(profile[i]); })) {
    if (run.Length() <= MaxRulingLines(dpi)) add({run.start - 1, run.end + 1});
  }
  for (int line = 0; line < std::ssize(profile); ++line) {
    if (StartsSplitRuling(profile, line)) add({line, line + 2});
  }
  return rulings;
}

void MarkTextLineRuns(std::span<const std::uint8_t> peakMask, std::span<LineMark> marks,
                      Resolution dpi) {
  // The rulings must be marked beforehand: they split a run of peaks, and each part then has to
  // exceed the limit by itself. The mask needs an entry for each mark.
  const auto isPeak = [&](int line) {
    return peakMask[line] != 0 && marks[line] != LineMark::kRuling;
  };
  for (const Range& run : RunsWhere(marks.size(), isPeak)) {
    if (run.Length() > MaxRulingLines(dpi)) Mark(marks, run, LineMark::kText);
  }
}

TextLineRuns MeasureTextLineRuns(std::span<const ProfileBin> profile,
                                 std::span<const LineMark> marks) {
  const auto isText = [&](int line) { return marks[line] == LineMark::kText; };
  std::int64_t textInk = 0;
  std::int64_t allInk = 0;
  for (int line = 0; line < std::ssize(profile); ++line) {
    // Ink on rulings and unmarked lines counts here too, so 900 dark pixels on text lines out of
    // 1000 give a share of 0.9.
    allInk += profile[line].darkCount;
    if (isText(line)) textInk += profile[line].darkCount;
  }
  const PeakRuns runs = SummarisePeakRuns(RunsWhere(marks.size(), isText));
  return {.count = runs.count,
          .shortest = runs.narrowest,
          .longest = runs.widest,
          .inkShare = Share(textInk, allInk)};
}

}  // namespace vesparol::imagelib
