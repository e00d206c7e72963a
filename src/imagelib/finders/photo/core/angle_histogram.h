// Points that lie along straight edges or lines of text form many pairs of one direction. Each
// pair votes for its angle to the nearer axis, so that all four sides of a rectangle agree.

#pragma once

#include <array>
#include <span>
#include <vector>
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

inline constexpr double kAngleBinRadians = 0.004363323129986111;  // 0.25 degree.
inline constexpr int kAngleBinCount = 361;                        // From -45 to 45 degrees.
inline constexpr int kZeroAngleBin = 180;

// 0.6 degree. What is turned by less counts as upright.
inline constexpr double kSkewToleranceRadians = 0.010471975511966667;

using AngleHistogram = std::array<int, kAngleBinCount>;

inline double AngleOfBin(int bin) { return (bin - kZeroAngleBin) * kAngleBinRadians; }

// The pixel grid decides the angle of two points that are nearer than this.
int LeastPairDistance(Resolution dpi);

// The centres of the first foreground pixel and of every `stride`th after it, `count` at most.
std::vector<RealPoint> SampleForeground(const LabelMap& map, int count, int stride);

// The votes of all pairs that are at least `leastDistance` apart, counting |dx| + |dy|.
AngleHistogram VotePairAngles(std::span<const RealPoint> points, int leastDistance = 0);

// The same for the points of SampleForeground.
AngleHistogram VoteForegroundAngles(const LabelMap& map, int count, int stride, int leastDistance);

// The same for samples of a map `mapWidth` pixels wide, as SampleForeground takes them. Where the
// offsets that the samples span are few enough beside their pairs, the pairs of each offset are
// counted and vote together.
AngleHistogram VoteSampleAngles(std::span<const RealPoint> samples, int mapWidth,
                                int leastDistance);

// The first of them, if several are equal.
int HighestAngleBin(const AngleHistogram& votes);

// The pixel grid lines points up along the axes whatever their skew. Where that makes zero the
// highest bin while another direction clearly stands out too, it is cut down to the mean.
void SuppressZeroAngleSpike(AngleHistogram& votes);

// How far the bin stands out from all but its neighbours, as a probability.
double MeasurePeakSignificance(const AngleHistogram& votes, int peakBin);

}  // namespace vesparol::imagelib
