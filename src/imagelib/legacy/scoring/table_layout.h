// Whether the rulings and the text found in the two directions add up to a table.

#pragma once

#include "imagelib/legacy/scoring/table_lines.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

struct TableDirection {
  int rulings = 0;
  TextLineRuns text;
};

struct TableLayout {
  TableDirection rows;
  TableDirection columns;

  int RulingCount() const { return rows.rulings + columns.rulings; }
  int TextRunCount() const { return rows.text.count + columns.text.count; }
};

// Asked only of a layout with a ruling; without one, nothing is a table.
bool IsTableLayout(const TableLayout& layout);

// The direction that says less for a table; the columns in a tie.
Axis WeakerDirection(const TableLayout& layout);

}  // namespace vesparol::imagelib
