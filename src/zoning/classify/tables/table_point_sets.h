// The two point sets of the table rules. Text without thin rules must pass every test of the
// first set, A; text with thin rules scores points in the second, B, with a bonus for a full grid
// of rules around the text and more for a group of several comparable regions.

#pragma once

#include "zoning/classify/tables/table_measures.h"

namespace vesparol::zoning {

// The points each set needs for a table.
inline constexpr int kRulelessTextThreshold = 9;
inline constexpr int kRuledTextThreshold = 8;

// The tests met, of the set for text without thin rules.
int ScoreRulelessText(const TableMeasures& measures);

// The points of the set for text with thin rules.
int ScoreRuledText(const TableMeasures& measures);

}  // namespace vesparol::zoning
