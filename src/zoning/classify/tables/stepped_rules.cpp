#include "zoning/classify/tables/stepped_rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

constexpr double kStepInches = 0.04;  // How far a staircase may reach beyond its seeds.
constexpr double kSeedShareOfLine = 0.1;
// A line beside a new staircase that is already a rule shares its ink; the weaker of the two
// stays a rule only when it is nearly full.
constexpr double kTidyKeepRatio = 0.666666;
constexpr double kLoneRuleShare = 0.666666;  // One run that alone covers this much is a rule.

// A staircase is a rule when it covers this share of a line, or a smaller share over so many
// inches.
struct CoverRung {
  double share;
  int inches;
};
constexpr CoverRung kCoverRungs[] = {{0.666666, 0}, {0.6, 2}, {0.533333, 3}, {0.466666, 4}};

struct Lengths {
  int inch = 1;
  int step = 1;
};

Lengths LengthsFor(int unit) {
  const int inchUnit = std::max(unit, 1);
  return {.inch = std::max(RoundHalfAway(inchUnit * 1.0), 1),
          .step = std::max(RoundHalfAway(inchUnit * kStepInches), 1)};
}

enum class Slope { kRising, kFalling };

// The lines lo .. lo + length - 1 of one family, by position from lo.
struct LineWindow {
  std::span<const ProfileLineStats> records;
  int lo = 0;
  int length = 0;

  int Start(int k) const { return records[lo + k].m_longestRunStart; }
  int Length(int k) const { return records[lo + k].m_longestRun; }
  int End(int k) const { return Start(k) + Length(k); }

  // Both ends of the longest run move the same way from position k - 1 to k.
  bool Steps(Slope slope, int k) const {
    if (slope == Slope::kRising) return Start(k - 1) < Start(k) && End(k - 1) < End(k);
    return Start(k) < Start(k - 1) && End(k) < End(k - 1);
  }
};

using Flags = std::vector<std::uint8_t>;

std::vector<Range> FlagRuns(const Flags& flags) {
  std::vector<Range> runs;
  const int count = static_cast<int>(flags.size());
  for (int k = 0; k < count;) {
    if (!flags[k]) {
      ++k;
      continue;
    }
    const int start = k;
    while (k < count && flags[k]) ++k;
    runs.push_back({start, k});
  }
  return runs;
}

void SetFlags(Flags& flags, Range range, std::uint8_t value) {
  std::fill(flags.begin() + range.start, flags.begin() + range.end, value);
}

int Overlap(Range piece, Range seeds) {
  return std::min(seeds.end, piece.end) - std::max(seeds.start, piece.start);
}

void FlagSteps(const LineWindow& window, Flags& rising, Flags& falling) {
  for (int k = 1; k < window.length; ++k) {
    if (window.Steps(Slope::kRising, k)) {
      rising[k - 1] = rising[k] = 1;
    } else if (window.Steps(Slope::kFalling, k)) {
      falling[k - 1] = falling[k] = 1;
    }
  }
}

void ClearRunsAwayFromSeeds(Flags& flags, Range seeds) {
  for (const Range run : FlagRuns(flags)) {
    if (run.start >= seeds.end || run.end <= seeds.start) SetFlags(flags, run, 0);
  }
}

// A staircase that turns back is no straight rule: the first run that does is cut where it turns,
// and the piece that holds most of the seeds becomes the only run of its slope.
void KeepStraightPiece(const LineWindow& window, Slope slope, Flags& flags, Range seeds) {
  for (const Range run : FlagRuns(flags)) {
    std::vector<Range> pieces{{run.start, run.end}};
    for (int i = run.start; i + 1 < run.end; ++i) {
      if (window.Steps(slope, i + 1)) continue;
      pieces.back().end = i + 1;
      pieces.push_back({i + 1, run.end});
    }
    if (pieces.size() < 2) continue;
    int bestOverlap = 0;
    std::optional<Range> best;
    for (const Range piece : pieces) {
      if (piece.start >= seeds.end || piece.end <= seeds.start) continue;
      if (Overlap(piece, seeds) > bestOverlap) {
        bestOverlap = Overlap(piece, seeds);
        best = piece;
      }
    }
    if (!best) continue;
    std::fill(flags.begin(), flags.end(), 0);
    SetFlags(flags, *best, 1);
    return;
  }
}

struct Staircase {
  Range run;
  std::int64_t lengthSum = 0;
};

Staircase BestRun(const LineWindow& window, const Flags& flags) {
  Staircase best;
  for (const Range run : FlagRuns(flags)) {
    std::int64_t sum = 0;
    for (int k = run.start; k < run.end; ++k) sum += window.Length(k);
    if (sum > best.lengthSum) best = {run, sum};
  }
  return best;
}

// The length along the line that the steps cover together, overlaps counted once.
int CoveredLength(const LineWindow& window, Slope slope, Range run) {
  int covered = window.Length(run.start);
  for (int k = run.start + 1; k < run.end; ++k) {
    if (slope == Slope::kRising) {
      covered += window.Start(k) < window.End(k - 1) ? window.End(k) - window.End(k - 1)
                                                     : window.Length(k);
    } else {
      covered += window.Start(k - 1) < window.End(k) ? window.Start(k - 1) - window.Start(k)
                                                     : window.Length(k);
    }
  }
  return covered;
}

bool CoversEnough(int covered, int acrossLineCount, int inch) {
  const double share = acrossLineCount > 0 ? static_cast<double>(covered) / acrossLineCount : 0;
  return std::ranges::any_of(kCoverRungs, [&](const CoverRung& rung) {
    return share >= rung.share && covered >= rung.inches * inch;
  });
}

// Without a staircase a seed may still be a rule on its own, by its longest run.
std::optional<Range> LoneRule(const LineWindow& window, Range seeds, int acrossLineCount) {
  int longest = 0;
  int at = kNone;
  for (int k = std::max(seeds.start, 0); k < std::min(seeds.end, window.length); ++k) {
    if (window.Length(k) > longest) {
      longest = window.Length(k);
      at = k;
    }
  }
  if (at == kNone || acrossLineCount <= 0) return std::nullopt;
  if (static_cast<double>(longest) / acrossLineCount < kLoneRuleShare) return std::nullopt;
  return Range{window.lo + at, window.lo + at + 1};
}

// The lines of the staircase around the seed lines [start, end), searched in the lines [lo, hi).
std::optional<Range> EvaluateSteppedLine(std::span<const ProfileLineStats> records, Range seedLines,
                                         Range search, int acrossLineCount, int inch) {
  const Range seeds{seedLines.start - search.start, seedLines.end - search.start};
  const int lo = std::max(search.start, 0);
  const int hi = std::min(search.end, static_cast<int>(records.size()));
  const LineWindow window{records, lo, hi - lo};
  if (window.length < 1) return std::nullopt;

  Flags rising(window.length, 0);
  Flags falling(window.length, 0);
  FlagSteps(window, rising, falling);
  ClearRunsAwayFromSeeds(rising, seeds);
  ClearRunsAwayFromSeeds(falling, seeds);
  KeepStraightPiece(window, Slope::kRising, rising, seeds);
  KeepStraightPiece(window, Slope::kFalling, falling, seeds);

  const Staircase up = BestRun(window, rising);
  const Staircase down = BestRun(window, falling);
  if (up.lengthSum > 0 || down.lengthSum > 0) {
    const bool takeFalling = up.lengthSum < down.lengthSum;
    const Range run = takeFalling ? down.run : up.run;
    const int covered = CoveredLength(window, takeFalling ? Slope::kFalling : Slope::kRising, run);
    if (CoversEnough(covered, acrossLineCount, inch)) {
      return Range{run.start + lo, run.end + lo};
    }
  }
  return LoneRule(window, seeds, acrossLineCount);
}

// Of two neighbouring rules, the one with less ink gives way unless it is nearly full. The line
// outside the new staircase decides whether there is a pair, whatever became of the line inside.
void TidyRulePair(std::span<const ProfileLineStats> records, std::vector<LineClass>& classes,
                  int outside, int weaker) {
  if (classes[outside] != LineClass::LINE_RULE) return;
  if (records[weaker].m_ratio < kTidyKeepRatio) classes[weaker] = LineClass::LINE_DENSE;
}

void MarkStaircase(std::span<const ProfileLineStats> records, std::vector<LineClass>& classes,
                   Range lines) {
  const int count = static_cast<int>(classes.size());
  for (int k = lines.start; k < lines.end; ++k) classes[k] = LineClass::LINE_RULE;
  const int a = lines.start;
  const int b = lines.end;
  if (a > 0) {
    TidyRulePair(records, classes, a - 1,
                 records[a].m_foreground < records[a - 1].m_foreground ? a : a - 1);
  }
  if (b < count) {
    TidyRulePair(records, classes, b,
                 records[b].m_foreground < records[b - 1].m_foreground ? b : b - 1);
  }
}

void ScanFamily(std::span<const ProfileLineStats> records, std::vector<LineClass>& classes,
                int acrossLineCount, Lengths lengths) {
  const int count = static_cast<int>(records.size());
  const int seedLength =
      std::max(std::max(RoundHalfAway(acrossLineCount * kSeedShareOfLine), 1), lengths.inch);
  const auto isSeed = [&](int line) { return records[line].m_longestRun >= seedLength; };
  for (int line = 0; line < count;) {
    if (!isSeed(line)) {
      ++line;
      continue;
    }
    Range seeds{line, line + 1};
    for (int next = line + 2; next < std::min(count, line + 2 + lengths.step); ++next) {
      if (isSeed(next)) seeds.end = next;
    }
    const Range search{std::max(0, seeds.start - lengths.step),
                       std::min(count, seeds.end + lengths.step)};
    const std::optional<Range> staircase =
        EvaluateSteppedLine(records, seeds, search, acrossLineCount, lengths.inch);
    if (!staircase) {
      line = seeds.end;
      continue;
    }
    MarkStaircase(records, classes, *staircase);
    line = std::max(staircase->end, line + 1);
  }
}

}  // namespace

void ScanSteppedLines(int unit, std::span<const ProfileLineStats> rows,
                      std::span<const ProfileLineStats> columns, std::vector<LineClass>& rowClasses,
                      std::vector<LineClass>& columnClasses) {
  const Lengths lengths = LengthsFor(unit);
  ScanFamily(rows, rowClasses, static_cast<int>(columns.size()), lengths);
  ScanFamily(columns, columnClasses, static_cast<int>(rows.size()), lengths);
}

}  // namespace vesparol::zoning
