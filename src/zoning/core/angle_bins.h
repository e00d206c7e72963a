// The quarter-degree bin of a direction given by its tangent, as the centroid skew counts it for
// every pair of components. The bin is the rounded arctangent over the bin width; a table of the
// tangents where that value steps finds it without the arctangent, and gives the same bin.

#pragma once

namespace vesparol::zoning {

inline constexpr double kAngleBinRadians = 0.004363323129986111;  // A quarter of a degree.
inline constexpr int kMostAngleBins = 180;                        // 45 degrees.

// RoundHalfAway(atan(tangent) / kAngleBinRadians), for a tangent from 0 to 1.
int AngleBinOfTangent(double tangent);

// The same, worked out directly: the reference the table is made from and tested against.
int AngleBinOfTangentDirectly(double tangent);

}  // namespace vesparol::zoning
