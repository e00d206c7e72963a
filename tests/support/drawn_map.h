// Label maps written as rows of text: '.' background, '#' foreground, 'o' current, 'x' mark, and a
// digit for that value.

#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::test {

using Picture = std::vector<std::string>;

LabelMap Draw(const Picture& rows);

// The way back, for comparisons that fail legibly.
Picture Rows(const LabelMap& map);

// The runs of '#', holes and all, with the picture's corner at `origin`.
RunShape DrawRuns(const Picture& rows, Point origin = {});

// A filled box as a record.
ShapeRecord BoxShape(const Box& box);

}  // namespace vesparol::test

namespace vesparol {

void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Range& range, std::ostream* out);
void PrintTo(const Box& box, std::ostream* out);

}  // namespace vesparol
