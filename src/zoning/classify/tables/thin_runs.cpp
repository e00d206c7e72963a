// A thin rule is found by its ink share, which is smeared over the lines next to it. Its halo is
// the stretch of dense lines, and beyond them sparse lines, that touch it, taken no further than
// a rule's thickness away. Within the halo the rule's true borders are the steepest rise and the
// steepest fall of the ink share. A thin dense run is scored against the sparse and empty lines
// around it: its ink must be high, and high against theirs.

#include "zoning/classify/tables/thin_runs.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

constexpr double kThinRunInches = 0.04;

constexpr double kInsideShareHigh = 0.45;
constexpr double kInsideShareLow = 0.3;
constexpr double kInsidePeakHigh = 0.5;
constexpr double kInsidePeakLow = 0.4;
constexpr double kInsideSumHigh = 0.8;
constexpr double kInsideSumLow = 0.6;
constexpr double kRelativeShareHigh = 0.375;
constexpr double kRelativeShareLow = 0.5;
constexpr double kRelativePeakHigh = 0.4;
constexpr double kRelativePeakLow = 0.5;
constexpr double kMinRelativeDivisor = 1e-6;
constexpr int kAcceptedPoints = 6;

// The lines of one family in their span.
struct Family {
  std::span<const ProfileLineStats> records;
  std::span<LineClass> classes;
  Range span;

  double Share(int line) const { return records[line].m_ratio; }
  bool Is(int line, LineClass type) const {
    return line >= span.start && line < span.end && classes[line] == type;
  }
};

int ThinRunLines(int unit) {
  return std::max(1, RoundHalfAway(std::max(unit, 1) * kThinRunInches));
}
int InchLines(int unit) { return std::max(1, RoundHalfAway(std::max(unit, 1) * 1.0)); }

// The stretch of lines of `type` from `start` on while they last.
int RunEnd(const Family& family, int start, LineClass type) {
  int end = start;
  while (family.Is(end, type)) ++end;
  return end;
}

// The lines of `type` that touch `core` on either side.
Range HaloAround(const Family& family, Range core, LineClass type) {
  Range halo = core;
  while (family.Is(halo.start - 1, type)) --halo.start;
  halo.end = RunEnd(family, core.end, type);
  return halo;
}

// A halo reaches no further than a thin rule's thickness from the run.
Range LimitHalo(Range halo, Range run, int step) {
  if (halo.end - run.start > step) halo.end = std::max(run.end, run.start + step);
  if (run.end - halo.start > step) halo.start = std::min(run.start, run.end - step);
  return halo;
}

// The line after the steepest rise of the ink share from just inside the halo up to the run's
// start; the run's start when nothing rises. The family's first line counts as a rise from
// nothing when the halo reaches it.
int SharpestRise(const Family& family, Range run, Range halo) {
  const int first = family.span.start;
  const int riseFrom = std::max(halo.start - 1, first);
  const int riseTo = std::min(run.start, family.span.end - 1);
  double bestRise = 0;
  int rise = run.start;
  if (riseFrom == first) {
    bestRise = family.Share(first);
    rise = first;
  }
  for (int line = riseFrom; line < riseTo; ++line) {
    const double step = family.Share(line + 1) - family.Share(line);
    if (step > bestRise) {
      bestRise = step;
      rise = line + 1;
    }
  }
  return rise;
}

// The line after the steepest fall from the run's end to just past the halo; the run's end when
// nothing falls. The family's last line counts as a fall to nothing when the halo reaches it.
int SharpestFall(const Family& family, Range run, Range halo) {
  const int first = family.span.start;
  const int last = family.span.end - 1;
  const int fallFrom = run.end <= first ? first + 1 : run.end;
  const int fallTo = std::min(halo.end + 1, last);
  double bestFall = 0;
  int fall = run.end;
  if (fallTo == last) {
    bestFall = family.Share(last);
    fall = last;
  }
  for (int line = fallFrom; line <= fallTo; ++line) {
    const double step = family.Share(line - 1) - family.Share(line);
    if (step > bestFall) {
      bestFall = step;
      fall = line;
    }
  }
  return fall;
}

// The run's start moves back to the steepest rise of the ink share within the halo, its end on
// to the steepest fall.
Range MoveToSharpestEdges(const Family& family, Range run, Range halo) {
  Range moved = run;
  const int rise = SharpestRise(family, run, halo);
  if (rise < run.start) moved.start = rise;
  const int fall = SharpestFall(family, run, halo);
  if (fall > run.end) moved.end = fall;
  return moved;
}

// Of two touching rules at a border, the pair (first, first + 1), the one with less ink is
// text; on a tie the first.
void DemoteWeakerOfPair(const Family& family, int first) {
  const auto foreground = [&](int line) { return family.records[line].m_foreground; };
  const int weaker = foreground(first + 1) < foreground(first) ? first + 1 : first;
  family.classes[weaker] = LineClass::LINE_DENSE;
}

void MarkRule(const Family& family, Range run) {
  std::fill(family.classes.begin() + run.start, family.classes.begin() + run.end,
            LineClass::LINE_RULE);
  if (run.start > 0 && family.classes[run.start - 1] == LineClass::LINE_RULE) {
    DemoteWeakerOfPair(family, run.start - 1);
  }
  if (run.end < family.span.end && family.classes[run.end] == LineClass::LINE_RULE) {
    DemoteWeakerOfPair(family, run.end - 1);
  }
}

// The next line to look at after a rule and its halo: a rule widened past the halo is not
// looked at again.
int WalkOnAfterRule(Range run, Range sparseHalo) { return std::max(sparseHalo.end, run.end); }

void RefineThinRulesOf(const Family& family, int step) {
  int line = family.span.start;
  while (line < family.span.end) {
    if (family.classes[line] != LineClass::LINE_RULE) {
      ++line;
      continue;
    }
    Range run{line, RunEnd(family, line, LineClass::LINE_RULE)};
    const Range denseFound = HaloAround(family, run, LineClass::LINE_DENSE);
    const Range sparse =
        LimitHalo(HaloAround(family, denseFound, LineClass::LINE_SPARSE), run, step);
    const Range dense = LimitHalo(denseFound, run, step);
    if (run.Length() <= step) {
      if (run.Length() < dense.Length()) {
        run = MoveToSharpestEdges(family, run, dense.Length() < sparse.Length() ? sparse : dense);
      }
      MarkRule(family, run);
    }
    line = WalkOnAfterRule(run, sparse);
  }
}

// The sparse lines and then the empty lines that lie next to the run on each side.
Range ExtendRunBoundary(const Family& family, Range run) {
  const int firstLine = std::max(family.span.start, 0);
  const int endLine = std::min(family.span.end, static_cast<int>(family.classes.size()));
  const auto isType = [&](int line, LineClass type) {
    return line >= firstLine && line < endLine && family.classes[line] == type;
  };
  Range outer = run;
  if (run.start > firstLine) {
    if (isType(outer.start - 1, LineClass::LINE_SPARSE)) {
      while (isType(outer.start - 1, LineClass::LINE_SPARSE)) --outer.start;
      while (isType(outer.start - 1, LineClass::LINE_EMPTY)) --outer.start;
    } else {
      while (isType(outer.start - 1, LineClass::LINE_EMPTY)) --outer.start;
    }
  }
  if (run.end < endLine) {
    if (isType(outer.end, LineClass::LINE_SPARSE)) {
      while (isType(outer.end, LineClass::LINE_SPARSE)) ++outer.end;
      while (isType(outer.end, LineClass::LINE_EMPTY)) ++outer.end;
    } else {
      while (isType(outer.end, LineClass::LINE_EMPTY)) ++outer.end;
    }
  }
  return outer;
}

void PromoteStandoutDenseRunsOf(const Family& family, int step) {
  int line = family.span.start;
  while (line < family.span.end) {
    if (family.classes[line] != LineClass::LINE_DENSE) {
      ++line;
      continue;
    }
    Range run{line, RunEnd(family, line, LineClass::LINE_DENSE)};
    const Range sparse = LimitHalo(HaloAround(family, run, LineClass::LINE_SPARSE), run, step);
    if (run.Length() <= step) {
      if (run.Length() < sparse.Length()) run = MoveToSharpestEdges(family, run, sparse);
      const Range outer = ExtendRunBoundary(family, run);
      if (ScoreBoundaryCandidate(family.records, family.span, run, outer)) MarkRule(family, run);
    }
    // A dense line that the widened run took in but that lies past the halo starts a run of
    // its own.
    line = sparse.end;
  }
}

int LineCount(std::span<const ProfileLineStats> records) {
  return static_cast<int>(records.size());
}

Range ClipToLines(Range span, int lineCount) {
  return {std::max(span.start, 0), std::min(span.end, lineCount)};
}

struct InkOfLines {
  std::int64_t foreground = 0;
  std::int64_t nonBackground = 0;
  double peak = 0;

  void Add(const ProfileLineStats& record) {
    foreground += record.m_foreground;
    nonBackground += record.m_nonBackground;
    peak = std::max(peak, record.m_ratio);
  }
  double Share() const { return vesparol::Share(foreground, nonBackground); }
};

double Relative(double outside, double inside) {
  return inside >= kMinRelativeDivisor ? outside / inside : 0.0;
}

int AtLeastPoints(double value, double high, double low) {
  return value >= high ? 2 : value >= low ? 1 : 0;
}

int AtMostPoints(double value, double high, double low) {
  return value <= high ? 2 : value <= low ? 1 : 0;
}

}  // namespace

void RefineThinLineRuns(int unit, const ClassedLines& lines, std::span<LineClass> rowClasses,
                        std::span<LineClass> columnClasses) {
  const int step = ThinRunLines(unit);
  RefineThinRulesOf({lines.rows, rowClasses, ClipToLines(lines.rowSpan, LineCount(lines.rows))},
                    step);
  RefineThinRulesOf(
      {lines.columns, columnClasses, ClipToLines(lines.columnSpan, LineCount(lines.columns))},
      step);
}

void ScoreRunBoundaries(int unit, const ClassedLines& lines, std::span<LineClass> rowClasses,
                        std::span<LineClass> columnClasses) {
  const Range rowSpan = ClipToLines(lines.rowSpan, LineCount(lines.rows));
  const Range columnSpan = ClipToLines(lines.columnSpan, LineCount(lines.columns));
  const int inch = InchLines(unit);
  if (rowSpan.Length() < inch || columnSpan.Length() < inch) return;
  const int step = ThinRunLines(unit);
  PromoteStandoutDenseRunsOf({lines.rows, rowClasses, rowSpan}, step);
  PromoteStandoutDenseRunsOf({lines.columns, columnClasses, columnSpan}, step);
}

bool ScoreBoundaryCandidate(std::span<const ProfileLineStats> records, Range span, Range run,
                            Range outer) {
  const Range lines = ClipToLines(span, LineCount(records));
  const int runStart = std::max(run.start, lines.start);
  const int runEnd = std::min(run.end, lines.end);
  const int outerStart = std::max(outer.start, lines.start);
  const int outerEnd = std::min(outer.end, lines.end);

  InkOfLines inside;
  for (int line = runStart; line < runEnd; ++line) inside.Add(records[line]);
  InkOfLines outside;
  for (int line = outerStart; line < runStart; ++line) outside.Add(records[line]);
  for (int line = runEnd; line < outerEnd; ++line) outside.Add(records[line]);

  const double insideShare = inside.Share();
  const double relativeShare = Relative(outside.Share(), insideShare);
  const double relativePeak = Relative(outside.peak, inside.peak);
  const int points = AtLeastPoints(insideShare, kInsideShareHigh, kInsideShareLow) +
                     AtLeastPoints(inside.peak, kInsidePeakHigh, kInsidePeakLow) +
                     AtLeastPoints(insideShare + inside.peak, kInsideSumHigh, kInsideSumLow) +
                     AtMostPoints(relativeShare, kRelativeShareHigh, kRelativeShareLow) +
                     AtMostPoints(relativePeak, kRelativePeakHigh, kRelativePeakLow);
  return points >= kAcceptedPoints;
}

}  // namespace vesparol::zoning
