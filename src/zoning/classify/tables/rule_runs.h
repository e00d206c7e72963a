// The rule runs of a table candidate are consolidated before they are counted. A typical rule
// thickness is learnt from the runs themselves, and rules inside regularly spaced blocks of text
// are text after all. What is left once the runs are tidied is summed up for the table rules.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "zoning/classify/tables/table_lines.h"

namespace vesparol::zoning {

// The rule runs of one family of lines.
struct RuleFigures {
  int ruleLineCount = 0;     // Runs of rule lines.
  int longestRun = 0;        // In lines.
  int ruleTotal = 0;         // Lines in all runs.
  int thinTotal = 0;         // Lines in the runs no longer than the typical rule thickness.
  int thinCount = 0;         // Those runs.
  std::int64_t thinInk = 0;  // The ink of their lines.
};

// The typical thickness of a rule, in lines, over the rule runs of both families. `unit` is the
// length of an inch in pixels.
int EstimateTypicalRunLength(int unit, std::span<const LineClass> rowClasses,
                             std::span<const LineClass> columnClasses);

// Demotes to dense the rule lines that sit inside regularly spaced blocks of text, in one family.
void MeasureLineRuns(int unit, int typicalLength, std::span<LineClass> classes);

// The rule runs of one family; a run no longer than `typicalLength` is thin.
RuleFigures MeasureClassRuns(int typicalLength, std::span<const LineClass> classes,
                             std::span<const ProfileLineStats> records);

}  // namespace vesparol::zoning
