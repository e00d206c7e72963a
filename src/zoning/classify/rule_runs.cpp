// Rules of one table are drawn with one pen, so their runs cluster at one thickness: the peak of
// the histogram of run lengths, with its flanks, gives the typical thickness once most runs lie
// in it. Lines of text set at an even pitch make groups of non-empty lines of equal height at
// equal spacing; a rule line found inside such groups is the heavy middle of a text line. A rule
// split by one weak line is closed; a thin rule whose neighbours carry half its ink is widened
// over them, to no more than the typical thickness. A short rule with a dip of ink inside is two
// text lines set close.

#include "zoning/classify/rule_runs.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

// Lengths in inches become line counts by multiplying with the unit. At 300 lines to the inch a
// thin run is 12 lines, and the default typical thickness, twice that, is 24.
constexpr double kThinRunInches = 0.04;
constexpr double kRunLengthLimitShare = 0.125;  // Of the shorter family's line count.
constexpr double kRunLengthLimitInches = 0.125;
constexpr int kMinRunsForEstimate = 6;
// The margin is runs inside the peak minus runs outside it. With 20 runs, 13 in the peak give 13 -
// 7 = 6 and pass at a share of only 0.65. Small samples such as 5 of 6 runs have a margin of 4 and
// pass by the share of 0.8 instead.
constexpr int kMinExcessRunsInPeak = 6;
constexpr double kMinPeakShareOfRuns = 0.8;

// Both limits are compared with Spread(), the difference as a share of the largest value: 22 and
// 30 lines give 8 / 30 = 0.267, just regular.
constexpr double kRegularSpread = 0.27;
constexpr double kLooseSpread = 0.4;

constexpr double kFringeShareOfRule = 0.5;

// Raising both the unit and the result to 1 keeps every thickness derived from this positive, even
// for a unit of zero.
int ThinRunLines(int unit) {
  return std::max(1, RoundHalfAway(std::max(unit, 1) * kThinRunInches));
}

int LineCount(std::span<const LineClass> classes) { return static_cast<int>(classes.size()); }
int LineCount(std::span<const ProfileLineStats> records) {
  return static_cast<int>(records.size());
}

// The run of `type` that starts at the first line of that type from `from` on; empty at the end.
Range NextRun(std::span<const LineClass> classes, int from, LineClass type) {
  // When no such line is left, both loops stop at the end and the result has start equal to end,
  // which is what ends the callers' loops. `from` must not be negative, but may equal the line
  // count.
  const int n = LineCount(classes);
  int start = from;
  while (start < n && classes[start] != type) ++start;
  int end = start;
  while (end < n && classes[end] == type) ++end;
  return {start, end};
}

// The range is clipped to the classes because a window from InkiestWindow() may reach past the
// last line.
void SetClass(std::span<LineClass> classes, Range lines, LineClass type) {
  const int start = std::max(lines.start, 0);
  const int end = std::min(lines.end, LineCount(classes));
  for (int line = start; line < end; ++line) classes[line] = type;
}

// Runs of both families are pooled, since one pen draws the horizontal and the vertical rules
// alike. An empty family adds nothing.
std::vector<int> RuleRunLengths(std::span<const LineClass> rows,
                                std::span<const LineClass> columns) {
  std::vector<int> lengths;
  for (const std::span<const LineClass> classes : {rows, columns}) {
    for (Range run = NextRun(classes, 0, LineClass::LINE_RULE); !run.IsEmpty();
         run = NextRun(classes, run.end, LineClass::LINE_RULE)) {
      lengths.push_back(run.Length());
    }
  }
  return lengths;
}

// The bins [lo, hi) of the histogram's highest bin in [0, limit] and its falling flanks.
Range PeakWithFlanks(const std::vector<int>& histogram, int limit) {
  // `limit` must be a valid index of the histogram. Bin 0 is empty because a run has at least one
  // line, so it wins only when no run is as short as the limit; the peak then holds no runs and
  // the estimate falls back to the default. On a tie the shorter length stays the peak.
  int peak = 0;
  for (int length = 1; length <= limit; ++length) {
    if (histogram[length] > histogram[peak]) peak = length;
  }
  Range flanks{peak, peak + 1};
  // A flank goes on only while the counts fall strictly, so a plateau or a second rise ends it.
  // Counts of 4, 9, 5, 5 at lengths 4 to 7 put the peak at 5; the upper flank takes 6 and stops at
  // 7, because 5 is not less than 5.
  for (int j = peak - 1; j >= 0 && histogram[j] < histogram[j + 1]; --j) flanks.start = j;
  for (int j = peak + 1; j <= limit && histogram[j] < histogram[j - 1]; ++j) flanks.end = j + 1;
  return flanks;
}

// ---- Rules inside text blocks.

// A stretch of lines that are not empty.
struct LineGroup {
  // The lines are [start, end). Both rule positions stay kNone exactly as long as ruleLines is 0,
  // so check the count before using them.
  int start = 0;
  int end = 0;
  int firstRule = kNone;  // Line of its first rule line.
  int lastRule = kNone;
  int ruleLines = 0;

  int Length() const { return end - start; }
};

std::vector<LineGroup> FindLineGroups(std::span<const LineClass> classes) {
  std::vector<LineGroup> groups;
  const int n = LineCount(classes);
  for (int line = 0; line < n;) {
    // Empty lines separate groups and belong to none, so each group holds at least one line and no
    // two groups touch.
    if (classes[line] == LineClass::LINE_EMPTY) {
      ++line;
      continue;
    }
    LineGroup group{.start = line};
    for (; line < n && classes[line] != LineClass::LINE_EMPTY; ++line) {
      if (classes[line] != LineClass::LINE_RULE) continue;
      if (group.firstRule == kNone) group.firstRule = line;
      group.lastRule = line;
      ++group.ruleLines;
    }
    group.end = line;
    groups.push_back(group);
  }
  return groups;
}

// A largest value of zero gives the worst spread, 1.0, so degenerate figures never count as
// regular.
double Spread(int smallest, int largest) {
  return largest > 0 ? static_cast<double>(largest - smallest) / largest : 1.0;
}

double LengthSpread(const std::vector<LineGroup>& groups) {
  // The result is dereferenced without a check, so the list must not be empty.
  const auto [shortest, longest] = std::minmax_element(
      groups.begin(), groups.end(),
      [](const LineGroup& a, const LineGroup& b) { return a.Length() < b.Length(); });
  return Spread(shortest->Length(), longest->Length());
}

// Both the end-to-end and the start-to-start distances of consecutive groups.
double PitchSpread(const std::vector<LineGroup>& groups) {
  // At least two groups are needed, or there are no distances to compare. Groups [0,10), [15,25)
  // and [30,42) give end distances 15 and 17 and start distances 15 and 15, a spread of 2 / 17 =
  // 0.12.
  std::vector<int> gaps;
  for (std::size_t g = 0; g + 1 < groups.size(); ++g)
    gaps.push_back(groups[g + 1].end - groups[g].end);
  for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
    gaps.push_back(groups[g + 1].start - groups[g].start);
  }
  const auto [smallest, largest] = std::minmax_element(gaps.begin(), gaps.end());
  return Spread(*smallest, *largest);
}

// The counts overlap: with a thin length of 12 and a typical length of 24, a group of 18 lines
// with a rule in it is both thin and thick. Lengths are those of the whole group, text included,
// not of the rule lines in it.
struct RuleGroupCounts {
  int thin = 0;        // Groups with rules no longer than a typical rule.
  int thick = 0;       // Groups with rules longer than a thin rule.
  int thickChain = 0;  // The most consecutive groups with rules longer than a typical rule.
};

RuleGroupCounts CountRuleGroups(const std::vector<LineGroup>& groups, int typicalLength,
                                int thinLength) {
  RuleGroupCounts counts;
  int chain = 0;
  for (const LineGroup& group : groups) {
    const bool hasRules = group.ruleLines > 0;
    if (hasRules && group.Length() <= typicalLength) ++counts.thin;
    if (hasRules && group.Length() > thinLength) ++counts.thick;
    // A group without rules, or one no longer than a typical rule, breaks the chain.
    chain = hasRules && group.Length() > typicalLength ? chain + 1 : 0;
    counts.thickChain = std::max(counts.thickChain, chain);
  }
  return counts;
}

// Demoted lines become dense text, not empty, so the group keeps its extent.
void DemoteRulesOf(std::span<LineClass> classes, const LineGroup& group) {
  for (int line = group.start; line < group.end; ++line) {
    if (classes[line] == LineClass::LINE_RULE) classes[line] = LineClass::LINE_DENSE;
  }
}

// A lone block taller than a rule whose rule lines border on text.
bool IsRuleInsideTextBlock(std::span<const LineClass> classes, const LineGroup& group,
                           int typicalLength) {
  // The rule count is tested before firstRule and lastRule are used, since both are kNone without
  // rules. Only the outer neighbours of the first and last rule line are looked at, and only
  // inside the group.
  if (group.Length() <= typicalLength || group.ruleLines == 0) return false;
  const auto isDense = [&](int line) {
    return line >= group.start && line < group.end && classes[line] == LineClass::LINE_DENSE;
  };
  return isDense(group.firstRule - 1) || isDense(group.lastRule + 1);
}

struct Demotion {
  bool all = false;
  bool thick = false;
};

// Even pitch and even height together point to lines of text, so all rules go. As either gets
// looser, only groups longer than a thin rule lose theirs, and a pitch spread above 0.4 demotes
// nothing.
Demotion ChooseDemotion(double pitchSpread, double lengthSpread, const RuleGroupCounts& counts) {
  Demotion demote;
  const bool moreThick = counts.thick > counts.thin;
  if (pitchSpread <= kRegularSpread) {
    if (lengthSpread <= kRegularSpread) {
      demote = {true, true};
    } else if (lengthSpread <= kLooseSpread) {
      if (moreThick) demote = {true, true};
      if (counts.thickChain > 1) demote.thick = true;
    } else {
      demote.thick = true;
    }
  }
  // This also runs for a regular pitch, but it can only add the demotion of thick groups, never
  // take one back. For a looser pitch with loosely alike heights, a chain must be three groups
  // long, not two.
  if (pitchSpread <= kLooseSpread) {
    if (lengthSpread <= kRegularSpread) {
      demote.thick = true;
    } else if (lengthSpread <= kLooseSpread && (moreThick || counts.thickChain > 2)) {
      demote.thick = true;
    }
  }
  return demote;
}

// ---- Bridging and widening.

void BridgeOneLineGaps(std::span<LineClass> classes, int typicalLength) {
  const int n = LineCount(classes);
  Range run = NextRun(classes, 0, LineClass::LINE_RULE);
  while (!run.IsEmpty()) {
    const int gap = run.end;
    if (run.Length() + 1 < typicalLength && gap < n && gap + 1 < n &&
        classes[gap + 1] == LineClass::LINE_RULE &&
        NextRun(classes, gap + 1, LineClass::LINE_RULE).end - run.start <= typicalLength) {
      classes[gap] = LineClass::LINE_RULE;
      // The grown run is read again from its old start, so it can bridge a further gap if the sum
      // still fits. The loop ends because each pass either fills a line or moves past the run.
      run = NextRun(classes, run.start, LineClass::LINE_RULE);
    } else {
      run = NextRun(classes, run.end, LineClass::LINE_RULE);
    }
  }
}

// How far a thin rule may grow: a line to each side whose next line out is no rule.
Range FringeReach(std::span<const LineClass> classes, Range run, int typicalLength) {
  const int n = LineCount(classes);
  Range reach = run;
  if (run.Length() + 1 < typicalLength) {
    const int before = run.start - 2;
    if (before >= 1 && classes[before] != LineClass::LINE_RULE) {
      reach.start = run.start - 1;
    } else if (before == 0) {
      reach.start = 0;
    }
    const int after = run.end + 1;
    if (after < n - 1 && classes[after] != LineClass::LINE_RULE) {
      reach.end = run.end + 1;
    } else if (after == n - 1) {
      reach.end = n;
    }
  }
  return {std::max(reach.start, 0), std::min(reach.end, n)};
}

// The run must not be empty, as its length is the divisor.
double MeanShare(std::span<const ProfileLineStats> records, Range run) {
  double sum = 0;
  for (int line = run.start; line < run.end; ++line) sum += records[line].m_ratio;
  return sum / run.Length();
}

// The lines next to the run, within reach, that carry at least half the run's mean ink share.
Range InkedFringe(std::span<const ProfileLineStats> records, Range run, Range reach,
                  int typicalLength) {
  // The cut is taken from the run as it was, so faint lines added to the fringe do not lower the
  // bar for the next one.
  const double cut = kFringeShareOfRule * MeanShare(records, run);
  Range fringe = run;
  while (fringe.start - 1 >= reach.start && records[fringe.start - 1].m_ratio >= cut)
    --fringe.start;
  while (fringe.end < reach.end && records[fringe.end].m_ratio >= cut) ++fringe.end;
  // Each side alone is held to the typical length together with the run. A window of that length
  // starting at the fringe therefore still covers the whole run.
  if (run.end - fringe.start > typicalLength) fringe.start = run.end - typicalLength;
  if (fringe.end - run.start > typicalLength) fringe.end = run.start + typicalLength;
  return {std::max(fringe.start, 0), std::min(fringe.end, LineCount(records))};
}

// A window that reaches past the last line is summed only up to it.
std::int64_t InkOfWindow(std::span<const ProfileLineStats> records, int start, int length) {
  std::int64_t ink = 0;
  for (int line = std::max(start, 0); line < std::min(start + length, LineCount(records)); ++line) {
    ink += records[line].m_foreground;
  }
  return ink;
}

// The window of `length` lines starting in [first, last] that holds the most ink.
Range InkiestWindow(std::span<const ProfileLineStats> records, int first, int last, int length) {
  // Only a strictly larger sum replaces the best, so the earliest window wins a tie.
  int bestStart = first;
  std::int64_t bestInk = InkOfWindow(records, first, length);
  for (int start = first + 1; start <= last; ++start) {
    const std::int64_t ink = InkOfWindow(records, start, length);
    if (ink > bestInk) {
      bestInk = ink;
      bestStart = start;
    }
  }
  return {bestStart, bestStart + length};
}

void WidenThinRules(std::span<const ProfileLineStats> records, std::span<LineClass> classes,
                    int typicalLength) {
  for (Range run = NextRun(classes, 0, LineClass::LINE_RULE); !run.IsEmpty();) {
    const Range reach = FringeReach(classes, run, typicalLength);
    if (reach.start < run.start || reach.end > run.end) {
      const Range fringe = InkedFringe(records, run, reach, typicalLength);
      const bool grows = fringe.start < run.start;
      const bool extends = fringe.end > run.end;
      if (grows && extends) {
        // Both sides together can exceed the typical length only where an edge puts two lines
        // within reach. With a typical length of 4, a run [2, 4) and a fringe [0, 5), the windows
        // [0, 4) and [1, 5) compete by ink.
        SetClass(classes,
                 fringe.Length() > typicalLength
                     ? InkiestWindow(records, fringe.start, run.start - 1, typicalLength)
                     : fringe,
                 LineClass::LINE_RULE);
      } else if (grows) {
        SetClass(classes, {fringe.start, run.start}, LineClass::LINE_RULE);
      } else if (extends) {
        SetClass(classes, {run.end, fringe.end}, LineClass::LINE_RULE);
      }
    }
    // The search goes on after the reach, not after the old run; otherwise a line just added would
    // be found as a new rule and widened again.
    run = NextRun(classes, reach.end, LineClass::LINE_RULE);
  }
}

// ---- Two text lines set close.

struct TextAround {
  int dense = 0;
  int sparse = 0;

  int Lines() const { return dense + sparse; }
  void Count(LineClass type) { ++(type == LineClass::LINE_DENSE ? dense : sparse); }
};

bool IsTextLine(LineClass type) {
  return type == LineClass::LINE_DENSE || type == LineClass::LINE_SPARSE;
}

// A dip is one line strictly lighter than both its neighbours, so the run needs three lines.
// Shares 0.6, 0.4, 0.5 have one; 0.6, 0.3, 0.3, 0.6 do not.
bool HasInkDip(std::span<const ProfileLineStats> records, Range run) {
  for (int m = run.start + 1; m < run.end - 1; ++m) {
    if (records[m].m_ratio < records[m - 1].m_ratio &&
        records[m].m_ratio < records[m + 1].m_ratio) {
      return true;
    }
  }
  return false;
}

bool IsTwoTextLines(std::span<const ProfileLineStats> records, std::span<const LineClass> classes,
                    Range run, int typicalLength) {
  TextAround before;
  for (int line = run.start - 1; line >= 0 && IsTextLine(classes[line]); --line) {
    before.Count(classes[line]);
  }
  TextAround after;
  for (int line = run.end; line < LineCount(classes) && IsTextLine(classes[line]); ++line) {
    after.Count(classes[line]);
  }
  const int length = run.Length();
  // The adjoining text may be no taller than the run on either side, yet all of it together must
  // reach the typical length. With a typical length of 8, a run of 4 with 2 text lines on each
  // side just qualifies, if it has a dip.
  return before.Lines() <= length && after.Lines() <= length &&
         typicalLength <= length + before.Lines() + after.Lines() && HasInkDip(records, run);
}

void DemoteCloseTextPairs(std::span<const ProfileLineStats> records, std::span<LineClass> classes,
                          int typicalLength) {
  for (Range run = NextRun(classes, 0, LineClass::LINE_RULE); !run.IsEmpty();
       run = NextRun(classes, run.end, LineClass::LINE_RULE)) {
    if (IsTwoTextLines(records, classes, run, typicalLength)) {
      // The run now counts as text, so it can add to the text before a later run that adjoins the
      // same stretch. Going from front to back is therefore part of the result.
      SetClass(classes, run, LineClass::LINE_DENSE);
    }
  }
}

}  // namespace

int EstimateTypicalRunLength(int unit, std::span<const LineClass> rowClasses,
                             std::span<const LineClass> columnClasses) {
  const int raisedUnit = std::max(unit, 1);
  const int typical = 2 * ThinRunLines(raisedUnit);
  const std::vector<int> lengths = RuleRunLengths(rowClasses, columnClasses);
  const int runCount = static_cast<int>(lengths.size());
  const int longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
  // Without a run longer than the default there is nothing to correct, so the default stands.
  if (runCount < kMinRunsForEstimate || longest < 1 || longest <= typical) return typical;

  std::vector<int> histogram(longest + 1, 0);
  for (const int length : lengths) ++histogram[length];

  const int shorterFamily = std::min(LineCount(rowClasses), LineCount(columnClasses));
  // At 300 lines to the inch and 1000 rows by 800 columns the limits are 100 and 38 lines, and 38
  // holds. Longer runs are kept out of the peak but still count in the total it must outweigh.
  int limit = std::min(RoundHalfAway(shorterFamily * kRunLengthLimitShare),
                       RoundHalfAway(raisedUnit * kRunLengthLimitInches));
  if (limit <= typical) return typical;
  // The histogram ends at the longest run, so the limit must not pass it.
  limit = std::min(limit, longest);

  const Range peak = PeakWithFlanks(histogram, limit);
  int inPeak = 0;
  for (int length = peak.start; length < peak.end; ++length) inPeak += histogram[length];
  const int excess = 2 * inPeak - runCount;
  if (excess > 0 && (excess >= kMinExcessRunsInPeak ||
                     static_cast<double>(inPeak) / runCount >= kMinPeakShareOfRuns)) {
    // The peak's end is exclusive, so this is the longest length within it.
    return peak.end - 1;
  }
  return typical;
}

void MeasureLineRuns(int unit, int typicalLength, std::span<LineClass> classes) {
  // The cap matters when the estimate is lower than the thin length: a group may not be called
  // thin when it is longer than a typical rule.
  const int thinLength = std::max(1, std::min(ThinRunLines(unit), typicalLength));
  const std::vector<LineGroup> groups = FindLineGroups(classes);
  if (groups.empty()) return;

  // One group has no pitch, and PitchSpread() needs two, so a lone block is judged by the text
  // next to its rules.
  if (groups.size() == 1) {
    if (IsRuleInsideTextBlock(classes, groups.front(), typicalLength)) {
      DemoteRulesOf(classes, groups.front());
    }
    return;
  }
  // All figures are taken before the first demotion, so the order of the groups does not affect
  // the choice.
  const Demotion demote = ChooseDemotion(PitchSpread(groups), LengthSpread(groups),
                                         CountRuleGroups(groups, typicalLength, thinLength));
  for (const LineGroup& group : groups) {
    if (demote.all || (demote.thick && group.Length() > thinLength)) DemoteRulesOf(classes, group);
  }
}

void BridgeClassRunGaps(int typicalLength, std::span<const ProfileLineStats> rows,
                        std::span<LineClass> rowClasses, std::span<const ProfileLineStats> columns,
                        std::span<LineClass> columnClasses) {
  // Bridging comes first so that widening measures a split rule as one run. Away from the edges,
  // widening would leave the gap open, because the line beyond it is a rule. Each family's records
  // must match its classes line for line.
  BridgeOneLineGaps(rowClasses, typicalLength);
  WidenThinRules(rows, rowClasses, typicalLength);
  BridgeOneLineGaps(columnClasses, typicalLength);
  WidenThinRules(columns, columnClasses, typicalLength);
}

void ReclassifyRunByNeighbours(int typicalLength, std::span<const ProfileLineStats> rows,
                               std::span<LineClass> rowClasses,
                               std::span<const ProfileLineStats> columns,
                               std::span<LineClass> columnClasses) {
  DemoteCloseTextPairs(rows, rowClasses, typicalLength);
  DemoteCloseTextPairs(columns, columnClasses, typicalLength);
}

// Despite its name, ruleLineCount counts runs. With a typical length of 5, runs of 3, 4 and 9
// lines give a count of 3, a longest run of 9 and a total of 16, but a thin count of 2 and a thin
// total of 7. The ink of thicker runs is not added up.
RuleFigures MeasureClassRuns(int typicalLength, std::span<const LineClass> classes,
                             std::span<const ProfileLineStats> records) {
  RuleFigures figures;
  for (Range run = NextRun(classes, 0, LineClass::LINE_RULE); !run.IsEmpty();
       run = NextRun(classes, run.end, LineClass::LINE_RULE)) {
    ++figures.ruleLineCount;
    figures.longestRun = std::max(figures.longestRun, run.Length());
    figures.ruleTotal += run.Length();
    if (run.Length() > typicalLength) continue;
    ++figures.thinCount;
    figures.thinTotal += run.Length();
    for (int line = run.start; line < run.end; ++line)
      figures.thinInk += records[line].m_foreground;
  }
  return figures;
}

}  // namespace vesparol::zoning
