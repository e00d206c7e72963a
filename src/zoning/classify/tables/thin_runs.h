// A ruling line one or two lines thick spreads its ink into the neighbouring lines, which then
// pass for text. Thin rules are widened to the sharpest rise and fall of the ink share within
// that halo, and a thin run of dense lines whose ink stands clearly above the lines around it
// is taken for a rule.

#pragma once

#include <span>

#include "regiontoolkit/geometry.h"
#include "zoning/classify/tables/table_lines.h"

namespace vesparol::zoning {

// The records of both families and the span of each: the lines [start, end) that were classed.
struct ClassedLines {
  std::span<const ProfileLineStats> rows = {};
  Range rowSpan = {};
  std::span<const ProfileLineStats> columns = {};
  Range columnSpan = {};
};

// `unit` is the length of an inch in pixels; one class for each record.

// Moves the borders of every thin rule run to the sharpest edges of the ink share in its halo.
void RefineThinLineRuns(int unit, const ClassedLines& lines, std::span<LineClass> rowClasses,
                        std::span<LineClass> columnClasses);

// Promotes the thin dense runs whose ink stands out from the lines around them to rules. Nothing
// happens unless both spans reach an inch.
void ScoreRunBoundaries(int unit, const ClassedLines& lines, std::span<LineClass> rowClasses,
                        std::span<LineClass> columnClasses);

// Whether the lines `run` stand out enough from the rest of `outer` around them to be a rule;
// both are clipped to `span`.
bool ScoreBoundaryCandidate(std::span<const ProfileLineStats> records, Range span, Range run,
                            Range outer);

}  // namespace vesparol::zoning
