// A blob whose skew lies outside its group's window stays in the group when it sits among much
// larger blobs of its own kind whose skew lies inside: their estimates outweigh its own.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/core/records.h"

namespace vesparol::zoning {

// Clears the outliers of `group` that their neighbours in the window absorb and returns how
// many are left. `lo` and `hi` bound the window in radians; `expectedMembers` is the number of
// supported members the caller counted. Changes nothing, and returns nothing, when the arguments
// disagree with the blobs.
struct SkewWindowMarks {
  std::span<const std::uint8_t> inWindow;
  std::span<std::uint8_t> outlier;
};
std::optional<int> GroupSkewNeighbours(std::span<const BlobRecord> blobs, SkewWindowMarks marks,
                                       int group, std::span<const int> groups,
                                       std::span<const int> support, double lo, double hi,
                                       int expectedMembers, Size image);

// The candidates of blob i's own kind whose boxes overlap a square of its longer side, centred on
// it across its lines and shifted into the image.
std::vector<std::uint8_t> FindNeighboursInSquare(std::span<const BlobRecord> blobs, int i,
                                                 std::span<const std::uint8_t> candidates,
                                                 Size image);

// Whether the neighbours, exactly `expectedCount` of them, outweigh blob i by `factor` in area.
bool TestNeighbourMass(std::span<const BlobRecord> blobs, int i,
                       std::span<const std::uint8_t> neighbours, int expectedCount, double factor);

}  // namespace vesparol::zoning
