// The runs of ink and of gaps along every row and every column of a work map, from which the gap
// limit is read.

#pragma once

#include <cstdint>

#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// The runs of one label, in rows and columns together.
struct RunTally {
  std::int64_t runs = 0;
  std::int64_t length = 0;
  std::int64_t shortRuns = 0;  // Of no more than the longest short run.
  std::int64_t shortLength = 0;

  bool operator==(const RunTally&) const = default;
};

struct RunTallies {
  RunTally ink;   // Foreground.
  RunTally gaps;  // Background. Runs of other labels are not counted.

  bool operator==(const RunTallies&) const = default;
};

RunTallies TallyRuns(const LabelMap& map, int longestShortRun);

}  // namespace vesparol::imagelib
