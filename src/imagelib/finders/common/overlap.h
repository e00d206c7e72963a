// How many pixels two finds have in common, and which of them gives way.

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

// For rectangles, upright or turned. Of the rows that both boxes share, only those count on which
// each shape has exactly one run. Columns are not clipped.
std::int64_t MeasureSingleRunOverlap(BoxedRuns a, BoxedRuns b);

// The finders' measure: 0 unless the boxes overlap, then the one above for two rectangles and
// MeasureRunShapeOverlap for anything else.
std::int64_t MeasureRecordOverlap(const ShapeRecord& a, const ShapeRecord& b);

// Takes the pairs in list order. pickLoser(earlier, later) returns the address of the one that has
// to go, or nullptr when both may stay.
template <typename Record, typename PickLoser>
void DropLosersOfPairs(std::vector<Record>& records, PickLoser pickLoser) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (std::size_t j = i + 1; j < records.size();) {
      const Record* loser = pickLoser(records[i], records[j]);
      if (loser == nullptr) {
        ++j;
        continue;
      }
      if (loser == &records[i]) j = i + 1;  // The record that moves up has met nobody yet.
      records.erase(records.begin() + (loser - records.data()));
    }
  }
}

// Leaves no two records that share a pixel: the earlier one goes when isWorse(earlier, later), and
// otherwise the later one. onDrop(record, sharedPixels) sees each record just before it goes.
template <typename Record, typename IsWorse, typename OnDrop>
void DropWorseOfOverlapping(std::vector<Record>& records, IsWorse isWorse, OnDrop onDrop) {
  DropLosersOfPairs(records, [&](const Record& earlier, const Record& later) -> const Record* {
    const std::int64_t shared = MeasureRecordOverlap(earlier, later);
    if (shared == 0) return nullptr;
    const Record& loser = isWorse(earlier, later) ? earlier : later;
    onDrop(loser, shared);
    return &loser;
  });
}

template <typename Record, typename IsWorse>
void DropWorseOfOverlapping(std::vector<Record>& records, IsWorse isWorse) {
  DropWorseOfOverlapping(records, isWorse, [](const Record&, std::int64_t) {});
}

}  // namespace vesparol::imagelib
