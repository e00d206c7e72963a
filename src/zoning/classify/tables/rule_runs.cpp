// Rules of one table are drawn with one pen, so their runs cluster at one thickness: the peak of
// the histogram of run lengths, with its flanks, gives the typical thickness once most runs lie
// in it. Lines of text set at an even pitch make groups of non-empty lines of equal height at
// equal spacing; a rule line found inside such groups is the heavy middle of a text line.

#include "zoning/classify/tables/rule_runs.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/classify/tables/class_runs.h"

namespace vesparol::zoning {
namespace {

constexpr double kThinRunInches = 0.04;
constexpr double kRunLengthLimitShare = 0.125;  // Of the shorter family's line count.
constexpr double kRunLengthLimitInches = 0.125;
constexpr int kMinRunsForEstimate = 6;
constexpr int kMinExcessRunsInPeak = 6;
constexpr double kMinPeakShareOfRuns = 0.8;

constexpr double kRegularSpread = 0.27;
constexpr double kLooseSpread = 0.4;

int ThinRunLines(int unit) {
  return std::max(1, RoundHalfAway(std::max(unit, 1) * kThinRunInches));
}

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
  int peak = 0;
  for (int length = 1; length <= limit; ++length) {
    if (histogram[length] > histogram[peak]) peak = length;
  }
  Range flanks{peak, peak + 1};
  for (int j = peak - 1; j >= 0 && histogram[j] < histogram[j + 1]; --j) flanks.start = j;
  for (int j = peak + 1; j <= limit && histogram[j] < histogram[j - 1]; ++j) flanks.end = j + 1;
  return flanks;
}

// ---- Rules inside text blocks.

// A stretch of lines that are not empty.
struct LineGroup {
  int start = 0;
  int end = 0;
  int firstRule = kNone;  // Line of its first rule line.
  int lastRule = kNone;
  int ruleLines = 0;

  int Length() const { return end - start; }
};

std::vector<LineGroup> FindLineGroups(std::span<const LineClass> classes) {
  std::vector<LineGroup> groups;
  const int lineCount = LineCount(classes);
  for (int line = 0; line < lineCount;) {
    if (classes[line] == LineClass::LINE_EMPTY) {
      ++line;
      continue;
    }
    LineGroup group{.start = line};
    for (; line < lineCount && classes[line] != LineClass::LINE_EMPTY; ++line) {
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

double Spread(int smallest, int largest) {
  return largest > 0 ? static_cast<double>(largest - smallest) / largest : 1.0;
}

double LengthSpread(const std::vector<LineGroup>& groups) {
  const auto [shortest, longest] = std::minmax_element(
      groups.begin(), groups.end(),
      [](const LineGroup& a, const LineGroup& b) { return a.Length() < b.Length(); });
  return Spread(shortest->Length(), longest->Length());
}

// Both the end-to-end and the start-to-start distances of consecutive groups.
double PitchSpread(const std::vector<LineGroup>& groups) {
  std::vector<int> gaps;
  for (std::size_t g = 0; g + 1 < groups.size(); ++g)
    gaps.push_back(groups[g + 1].end - groups[g].end);
  for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
    gaps.push_back(groups[g + 1].start - groups[g].start);
  }
  const auto [smallest, largest] = std::minmax_element(gaps.begin(), gaps.end());
  return Spread(*smallest, *largest);
}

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
    chain = hasRules && group.Length() > typicalLength ? chain + 1 : 0;
    counts.thickChain = std::max(counts.thickChain, chain);
  }
  return counts;
}

void DemoteRulesOf(std::span<LineClass> classes, const LineGroup& group) {
  for (int line = group.start; line < group.end; ++line) {
    if (classes[line] == LineClass::LINE_RULE) classes[line] = LineClass::LINE_DENSE;
  }
}

// A lone block taller than a rule whose rule lines border on text.
bool IsRuleInsideTextBlock(std::span<const LineClass> classes, const LineGroup& group,
                           int typicalLength) {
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
  if (pitchSpread <= kLooseSpread) {
    if (lengthSpread <= kRegularSpread) {
      demote.thick = true;
    } else if (lengthSpread <= kLooseSpread && (moreThick || counts.thickChain > 2)) {
      demote.thick = true;
    }
  }
  return demote;
}

}  // namespace

int EstimateTypicalRunLength(int unit, std::span<const LineClass> rowClasses,
                             std::span<const LineClass> columnClasses) {
  const int raisedUnit = std::max(unit, 1);
  const int typical = 2 * ThinRunLines(raisedUnit);
  const std::vector<int> lengths = RuleRunLengths(rowClasses, columnClasses);
  const int runCount = static_cast<int>(lengths.size());
  const int longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
  if (runCount < kMinRunsForEstimate || longest < 1 || longest <= typical) return typical;

  std::vector<int> histogram(longest + 1, 0);
  for (const int length : lengths) ++histogram[length];

  const int shorterFamily = std::min(LineCount(rowClasses), LineCount(columnClasses));
  int limit = std::min(RoundHalfAway(shorterFamily * kRunLengthLimitShare),
                       RoundHalfAway(raisedUnit * kRunLengthLimitInches));
  if (limit <= typical) return typical;
  limit = std::min(limit, longest);

  const Range peak = PeakWithFlanks(histogram, limit);
  int inPeak = 0;
  for (int length = peak.start; length < peak.end; ++length) inPeak += histogram[length];
  const int excess = 2 * inPeak - runCount;
  if (excess > 0 && (excess >= kMinExcessRunsInPeak ||
                     static_cast<double>(inPeak) / runCount >= kMinPeakShareOfRuns)) {
    return peak.end - 1;
  }
  return typical;
}

void MeasureLineRuns(int unit, int typicalLength, std::span<LineClass> classes) {
  const int thinLength = std::max(1, std::min(ThinRunLines(unit), typicalLength));
  const std::vector<LineGroup> groups = FindLineGroups(classes);
  if (groups.empty()) return;

  if (groups.size() == 1) {
    if (IsRuleInsideTextBlock(classes, groups.front(), typicalLength)) {
      DemoteRulesOf(classes, groups.front());
    }
    return;
  }
  const Demotion demote = ChooseDemotion(PitchSpread(groups), LengthSpread(groups),
                                         CountRuleGroups(groups, typicalLength, thinLength));
  for (const LineGroup& group : groups) {
    if (demote.all || (demote.thick && group.Length() > thinLength)) DemoteRulesOf(classes, group);
  }
}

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
