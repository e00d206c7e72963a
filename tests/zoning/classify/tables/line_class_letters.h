// One letter for each class of a table's lines, so that a row of classes reads like the profile it
// stands for: {S, D, R, R, D, S}.

#pragma once

#include "zoning/classify/tables/table_lines.h"

namespace vesparol::zoning {

inline constexpr LineClass E = LineClass::LINE_EMPTY;
inline constexpr LineClass R = LineClass::LINE_RULE;
inline constexpr LineClass D = LineClass::LINE_DENSE;
inline constexpr LineClass S = LineClass::LINE_SPARSE;

}  // namespace vesparol::zoning
