// A rule split by one weak line is closed; a thin rule whose neighbours carry half its ink is
// widened over them, to no more than the typical thickness. A short rule with a dip of ink inside
// and no more text around it than its own length is two text lines set close.

#include "zoning/classify/tables/rule_widening.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "zoning/classify/tables/class_runs.h"

namespace vesparol::zoning {
namespace {

// Edits the line classes of each family in place, using ink records that share the same index. One
// entry point closes gaps and then widens thin rules, the other turns rule runs back into text.
// Every pass walks the rule runs from the front and rewrites the classes it is walking, so a
// change to one run can alter what the next run finds beside it.
constexpr double kFringeShareOfRule = 0.5;

void BridgeOneLineGaps(std::span<LineClass> classes, int typicalLength) {
  const int lineCount = LineCount(classes);
  Range run = NextRun(classes, 0, LineClass::LINE_RULE);
  while (!run.IsEmpty()) {
    const int gap = run.end;
    // Joining adds at least two lines, so a run without that much room is passed over before the
    // next run is measured. With a typical length of 5, runs [10, 12) and [13, 15) join into five
    // lines; [10, 12) and [13, 16) would make six and stay apart.
    if (run.Length() + 1 < typicalLength && gap < lineCount && gap + 1 < lineCount &&
        classes[gap + 1] == LineClass::LINE_RULE &&
        NextRun(classes, gap + 1, LineClass::LINE_RULE).end - run.start <= typicalLength) {
      classes[gap] = LineClass::LINE_RULE;
      // Measured again from the same start, so the joined run can close a further gap while it
      // still fits.
      run = NextRun(classes, run.start, LineClass::LINE_RULE);
    } else {
      run = NextRun(classes, run.end, LineClass::LINE_RULE);
    }
  }
}

// How far a thin rule may grow: a line to each side whose next line out is no rule.
Range FringeReach(std::span<const LineClass> classes, Range run, int typicalLength) {
  const int lineCount = LineCount(classes);
  Range reach = run;
  if (run.Length() + 1 < typicalLength) {
    const int before = run.start - 2;
    // A rule two lines out blocks growth on this side: taking the line between would fuse two runs
    // that the gap pass left apart.
    if (before >= 1 && classes[before] != LineClass::LINE_RULE) {
      reach.start = run.start - 1;
    } else if (before == 0) {
      // With exactly two lines before the run, the reach takes both of them, so a side at the edge
      // can gain two lines instead of one.
      reach.start = 0;
    }
    const int after = run.end + 1;
    if (after < lineCount - 1 && classes[after] != LineClass::LINE_RULE) {
      reach.end = run.end + 1;
    } else if (after == lineCount - 1) {
      reach.end = lineCount;
    }
  }
  return {std::max(reach.start, 0), std::min(reach.end, lineCount)};
}

// The run must not be empty, since its length is the divisor.
double MeanShare(std::span<const ProfileLineStats> records, Range run) {
  double sum = 0;
  for (int line = run.start; line < run.end; ++line) sum += records[line].m_ratio;
  return sum / run.Length();
}

// The lines next to the run, within reach, that carry at least half the run's mean ink share.
Range InkedFringe(std::span<const ProfileLineStats> records, Range run, Range reach,
                  int typicalLength) {
  // A run with a mean share of 0.8 accepts neighbours from 0.4 up; the first weaker line ends the
  // growth on its side.
  const double cut = kFringeShareOfRule * MeanShare(records, run);
  Range fringe = run;
  while (fringe.start - 1 >= reach.start && records[fringe.start - 1].m_ratio >= cut)
    --fringe.start;
  while (fringe.end < reach.end && records[fringe.end].m_ratio >= cut) ++fringe.end;
  // Each side is capped together with the run but without the other side, so the whole fringe can
  // still be too long.
  if (run.end - fringe.start > typicalLength) fringe.start = run.end - typicalLength;
  if (fringe.end - run.start > typicalLength) fringe.end = run.start + typicalLength;
  return {std::max(fringe.start, 0), std::min(fringe.end, LineCount(records))};
}

std::int64_t InkOfWindow(std::span<const ProfileLineStats> records, int start, int length) {
  std::int64_t ink = 0;
  for (int line = std::max(start, 0); line < std::min(start + length, LineCount(records)); ++line) {
    ink += records[line].m_foreground;
  }
  return ink;
}

// The window of `length` lines starting in [first, last] that holds the most ink.
Range InkiestWindow(std::span<const ProfileLineStats> records, int first, int last, int length) {
  int bestStart = first;
  std::int64_t bestInk = InkOfWindow(records, first, length);
  for (int start = first + 1; start <= last; ++start) {
    const std::int64_t ink = InkOfWindow(records, start, length);
    // On equal ink the earliest window stays.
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
        // For a run [2, 5), a typical length of 5 and a fringe of [0, 6), the windows [0, 5) and
        // [1, 6) compete. Either one still covers the whole run.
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
    // Going on past the reach keeps a widened rule from being widened again. Its new lines do
    // count as rules when the next run looks back, so of two close rules the first takes its
    // fringe first.
    run = NextRun(classes, reach.end, LineClass::LINE_RULE);
  }
}

// ---- Two text lines set close.

struct TextAround {
  int dense = 0;
  int sparse = 0;

  int Lines() const { return dense + sparse; }
  // Whatever is not dense counts as sparse, so callers must check IsTextLine first.
  void Count(LineClass type) { ++(type == LineClass::LINE_DENSE ? dense : sparse); }
};

bool IsTextLine(LineClass type) {
  return type == LineClass::LINE_DENSE || type == LineClass::LINE_SPARSE;
}

// Needs three lines or more and a line strictly weaker than both neighbours: 0.9, 0.4, 0.8 dips,
// while 0.9, 0.4, 0.4, 0.8 does not.
bool HasInkDip(std::span<const ProfileLineStats> records, Range run) {
  for (int m = run.start + 1; m < run.end - 1; ++m) {
    if (records[m].m_ratio < records[m - 1].m_ratio &&
        records[m].m_ratio < records[m + 1].m_ratio) {
      return true;
    }
  }
  return false;
}

// Text is counted outwards until another class or the edge. With a typical length of 10, a run of
// 6 with 3 text lines before and 2 after passes the length tests, as 6 + 3 + 2 reaches 10; 7 lines
// before would keep it a rule.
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
  return before.Lines() <= length && after.Lines() <= length &&
         typicalLength <= length + before.Lines() + after.Lines() && HasInkDip(records, run);
}

void DemoteCloseTextPairs(std::span<const ProfileLineStats> records, std::span<LineClass> classes,
                          int typicalLength) {
  for (Range run = NextRun(classes, 0, LineClass::LINE_RULE); !run.IsEmpty();
       run = NextRun(classes, run.end, LineClass::LINE_RULE)) {
    if (IsTwoTextLines(records, classes, run, typicalLength)) {
      // The demoted lines are dense from here on, so they count as text before the next run if
      // only text lies between.
      SetClass(classes, run, LineClass::LINE_DENSE);
    }
  }
}

}  // namespace

void BridgeClassRunGaps(int typicalLength, std::span<const ProfileLineStats> rows,
                        std::span<LineClass> rowClasses, std::span<const ProfileLineStats> columns,
                        std::span<LineClass> columnClasses) {
  // Gaps go first, so that widening judges the length and mean ink of the joined rule and not of
  // its fragments.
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

}  // namespace vesparol::zoning
