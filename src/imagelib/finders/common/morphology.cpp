#include "imagelib/finders/common/morphology.h"

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/map_lines.h"

namespace vesparol::imagelib {
namespace {

void GrowLine(MapLine line, Label value) {
  for (int start = line.Find(value); start < line.Length();) {
    const int end = line.Skip(value, start);
    if (start > 0) line[start - 1] = value;
    if (end < line.Length()) line[end] = value;
    start = line.Find(value, end + 1);  // The pixel just gained must not grow in its turn.
  }
}

void ShrinkLine(MapLine line, Label value) {
  ForEachRunOf(line, value, [line](Range run) {
    line[run.start] = kLabelBackground;
    line[run.end - 1] = kLabelBackground;
  });
}

}  // namespace

void GrowRuns(LabelMap& map, Label value) {
  for (const Axis axis : {Axis::kColumns, Axis::kRows}) {
    ForEachLine(map, axis, map.Bounds(), [value](MapLine line) { GrowLine(line, value); });
  }
}

void ShrinkRuns(LabelMap& map, Label value) {
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    ForEachLine(map, axis, map.Bounds(), [value](MapLine line) { ShrinkLine(line, value); });
  }
}

}  // namespace vesparol::imagelib
