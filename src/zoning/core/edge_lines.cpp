// Cleaning works on a copy of the profile. Isolated jumps go first, on the raw positions; the
// holes between the surviving points are then bridged by straight interpolation and the result
// smoothed with a short moving mean, so that the later tests see the trend of the edge rather than
// pixel noise. On the smoothed copy, jumps and steep monotonic ramps of three to five entries are
// dropped, all but the longest unbroken stretch is cut away, and where that stretch bends
// sharply its shorter side goes. Only then is the caller's profile touched: a point survives
// exactly where the copy still holds a value, and it keeps its raw position.
//
// The fit is ordinary least squares, repeated while it still rejects points: everything further
// from the line than 1.96 standard deviations of the residuals (but never closer than a floor) is
// dropped and the line fitted again.

#include "zoning/core/edge_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

constexpr int kMinPoints = 10;           // Fewer points are not cleaned,
constexpr int kMinSpan = 10;             // nor are points within fewer entries.
constexpr int kMinStretch = 10;          // A shorter clean stretch gives no edge at all.
constexpr double kWorkingInches = 0.03;  // The working length, in inches.
constexpr int kJumpLengths = 2;          // A longer step between neighbours is a jump.
constexpr int kBendSpanLengths = 4;      // A bend is looked for over this many working lengths,
constexpr int kBendSpanExtra = 2;        // and this many entries more.
constexpr int kBendLeastSpans = 3;       // Only a stretch longer than this many spans can bend.
constexpr double kBendContrast = 2.58;   // A bend is this much steeper than both its sides.
constexpr int kShortestRamp = 3;         // Entries; a ramp of n rising more than n working
constexpr int kLongestRamp = 5;          // lengths is too steep for an edge.
constexpr double kBandSigmas = 1.96;     // The fit keeps points within this many deviations.
constexpr double kBandFactor = kBandSigmas * kBandSigmas;
constexpr double kLeastBand = 0.5;  // Squared pixels: the band is never narrower.

bool IsPoint(int value) { return value != kNone; }

std::int64_t Distance(int a, int b) { return std::abs(std::int64_t{b} - a); }

int CountPoints(std::span<const int> profile) {
  return static_cast<int>(std::ranges::count_if(profile, IsPoint));
}

// The working length in pixels, from one inch in pixels.
int WorkingLength(int unit) { return std::max(Truncate(kWorkingInches * unit + 0.5), 1); }

// Scanning downwards, a neighbouring pair further apart than `limit` goes, and the scan resumes
// below it. With `pointsOnly` only pairs of points are compared.
void RemoveJumpPairs(std::vector<int>& work, int from, int to, std::int64_t limit,
                     bool pointsOnly) {
  for (int i = to - 1; i >= from;) {
    const bool bothPoints = IsPoint(work[i]) && IsPoint(work[i + 1]);
    if ((bothPoints || !pointsOnly) && Distance(work[i], work[i + 1]) > limit) {
      work[i] = kNone;
      work[i + 1] = kNone;
      i -= 2;
    } else {
      --i;
    }
  }
}

// Lowest and highest index holding a point; {n - 1, 0} when there is none.
Range PointSpan(std::span<const int> work) {
  const int n = static_cast<int>(work.size());
  const auto first = std::ranges::find_if(work, IsPoint);
  if (first == work.end()) return {n - 1, 0};
  const auto last = std::find_if(work.rbegin(), work.rend(), IsPoint);
  return {static_cast<int>(first - work.begin()), static_cast<int>(work.rend() - last) - 1};
}

// Bridges each hole between first and last by a straight line from its lower to its upper
// neighbour, stepping the running value once per entry.
void FillGaps(std::vector<int>& work, Range span) {
  for (int i = span.start; i < span.end;) {
    if (IsPoint(work[i])) {
      ++i;
      continue;
    }
    const int start = i;
    int end = start + 1;
    while (!IsPoint(work[end])) ++end;
    const int before = work[start - 1];
    const double step = (static_cast<double>(work[end]) - before) / (end - start + 1);
    double value = before;
    for (int k = start; k < end; ++k) {
      value += step;
      work[k] = Truncate(value + 0.5);
    }
    i = end + 1;
  }
}

// The mean over a window of `radius` entries on either side, clipped to first and last.
void Smooth(std::vector<int>& work, Range span, int radius) {
  const std::vector<int> source = work;
  std::int64_t sum = 0;
  for (int j = span.start; j <= std::min(span.end, span.start + radius - 1); ++j) sum += source[j];
  for (int i = span.start; i <= span.end; ++i) {
    if (i + radius <= span.end) sum += source[i + radius];
    if (i - radius - 1 >= span.start) sum -= source[i - radius - 1];
    const int from = std::max(span.start, i - radius);
    const int to = std::min(span.end, i + radius);
    const double mean = static_cast<double>(sum) / (to - from + 1);
    work[i] = Truncate(mean + 0.5);
  }
}

bool IsStrictlyMonotonic(std::span<const int> values) {
  const auto rising = [](int a, int b) { return a < b; };
  const auto falling = [](int a, int b) { return a > b; };
  return std::ranges::adjacent_find(values, std::not_fn(rising)) == values.end() ||
         std::ranges::adjacent_find(values, std::not_fn(falling)) == values.end();
}

// Scanning downwards, `length` strictly monotonic entries whose ends lie further apart than
// `limit` go. Entries already removed compare as kNone.
void RemoveRamps(std::vector<int>& work, Range span, int length, std::int64_t limit) {
  for (int i = span.end - (length - 1); i >= span.start;) {
    const std::span<int> ramp(work.data() + i, length);
    if (Distance(ramp.front(), ramp.back()) > limit && IsStrictlyMonotonic(ramp)) {
      std::ranges::fill(ramp, kNone);
      i -= 2;
    } else {
      --i;
    }
  }
}

// The first of the longest runs of consecutive points in the span, end exclusive.
Range LongestStretch(const std::vector<int>& work, Range span) {
  Range longest{span.start, span.start};
  for (int i = span.start; i <= span.end;) {
    if (!IsPoint(work[i])) {
      ++i;
      continue;
    }
    const int start = i;
    while (i <= span.end && IsPoint(work[i])) ++i;
    if (i - start > longest.Length()) longest = {start, i};
  }
  return longest;
}

void Clear(std::vector<int>& work, int from, int to) {
  std::fill(work.begin() + from, work.begin() + to, kNone);
}

double MeanStep(const std::vector<int>& work, int from, int to) {
  if (to <= from) return 0;
  std::int64_t sum = 0;
  for (int j = from; j < to; ++j) sum += Distance(work[j], work[j + 1]);
  return static_cast<double>(sum) / (to - from);
}

// Where the stretch turns sharply, one side of the turn cannot be the edge: the shorter side goes,
// together with the turn. The turn is sought only where a full span of the edge lies before it
// and two after it.
void CutAtBend(std::vector<int>& work, Range stretch, int workingLength) {
  const int bendSpan = kBendSpanLengths * workingLength + kBendSpanExtra;
  if (stretch.Length() <= kBendLeastSpans * bendSpan) return;
  std::int64_t steepest = 0;
  int bend = kNone;
  for (int k = stretch.start + bendSpan; k < stretch.end - 2 * bendSpan; ++k) {
    const std::int64_t rise = Distance(work[k], work[k + bendSpan]);
    if (rise > steepest) {
      steepest = rise;
      bend = k;
    }
  }
  if (steepest <= kJumpLengths * std::int64_t{workingLength}) return;
  const double before = MeanStep(work, stretch.start, bend);
  const double after = MeanStep(work, bend + bendSpan, stretch.end - 1);
  const double across = MeanStep(work, bend, bend + bendSpan);
  if (!(kBendContrast * after < across && kBendContrast * before < across)) return;
  const int stepsBefore = bend - stretch.start;
  const int stepsAfter = stretch.end - 1 - (bend + bendSpan);
  if (stepsAfter > stepsBefore) {
    Clear(work, stretch.start, bend + bendSpan);
  } else {
    Clear(work, bend, stretch.end);
  }
}

// Rejects in the profile what the work copy rejected, and counts the survivors.
int WriteBack(std::span<int> profile, const std::vector<int>& work) {
  int count = 0;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    if (!IsPoint(profile[i])) continue;
    if (IsPoint(work[i])) {
      ++count;
    } else {
      profile[i] = kNone;
    }
  }
  return count;
}

struct Pass {
  double slope = 0;
  double intercept = 0;
  int used = 0;
  double band = 0;  // Squared residual beyond which a point goes.
  int dropped = 0;
};

// The points still in the fit, in index order: the passes visit them alone, in the order a walk
// along the profile would meet them, so every sum adds the same terms in the same order.
struct FitPoint {
  int index;
  int position;
};

std::vector<FitPoint> ListPoints(std::span<const int> profile) {
  std::vector<FitPoint> points;
  for (int i = 0; i < static_cast<int>(profile.size()); ++i) {
    if (IsPoint(profile[i])) points.push_back({i, profile[i]});
  }
  return points;
}

// The least-squares line through the points, about their means; when they all share one index
// the slope of the pass before stands.
void FitLine(std::span<const FitPoint> points, double previousSlope, Pass& pass) {
  std::int64_t indexSum = 0;
  std::int64_t positionSum = 0;
  for (const FitPoint& point : points) {
    indexSum += point.index;
    positionSum += point.position;
    ++pass.used;
  }
  const double meanIndex = pass.used > 0 ? static_cast<double>(indexSum) / pass.used : 0.0;
  const double meanPosition = pass.used > 0 ? static_cast<double>(positionSum) / pass.used : 0.0;
  double indexSquares = 0;
  double indexPositionProducts = 0;
  for (const FitPoint& point : points) {
    indexSquares += (point.index - meanIndex) * (point.index - meanIndex);
    indexPositionProducts += (point.index - meanIndex) * (point.position - meanPosition);
  }
  pass.slope = indexSquares != 0 ? indexPositionProducts / indexSquares : previousSlope;
  pass.intercept = meanPosition - pass.slope * meanIndex;
}

// Each point's distance from the line, and the band of squared distances that the points must
// keep within: a multiple of their variance, never narrower than the least band.
void MeasureResiduals(std::span<const FitPoint> points, Pass& pass,
                      std::vector<double>& residuals) {
  residuals.clear();
  double squares = 0;
  for (const FitPoint& point : points) {
    residuals.push_back(pass.slope * point.index + pass.intercept - point.position);
    squares += residuals.back() * residuals.back();
  }
  const double variance = pass.used != 1 ? squares / (pass.used - 1) : squares;
  pass.band = variance * kBandFactor;
  if (pass.band < kLeastBand) pass.band = kLeastBand;
}

void DropOutsideBand(std::span<int> profile, std::vector<FitPoint>& points,
                     const std::vector<double>& residuals, Pass& pass) {
  std::size_t kept = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (residuals[k] * residuals[k] > pass.band) {
      profile[points[k].index] = kNone;
      ++pass.dropped;
    } else {
      points[kept++] = points[k];
    }
  }
  points.resize(kept);
}

// Fits a line through the points, keeping the slope of `previous` when they all share one index,
// and rejects those outside the band.
Pass FitOnce(std::span<int> profile, std::vector<FitPoint>& points, const Pass& previous,
             std::vector<double>& residuals) {
  Pass pass;
  FitLine(points, previous.slope, pass);
  MeasureResiduals(points, pass, residuals);
  DropOutsideBand(profile, points, residuals, pass);
  return pass;
}

}  // namespace

int CleanEdgeProfile(std::span<int> profile, int unit) {
  const int pointCount = CountPoints(profile);
  if (pointCount < kMinPoints) return pointCount;

  const int workingLength = WorkingLength(unit);
  const std::int64_t jump = kJumpLengths * std::int64_t{workingLength};
  std::vector<int> work(profile.begin(), profile.end());
  RemoveJumpPairs(work, 0, static_cast<int>(work.size()) - 1, jump, true);

  const Range span = PointSpan(work);  // Both ends inclusive.
  if (span.end < span.start + kMinSpan || span.end - jump <= span.start) return pointCount;

  FillGaps(work, span);
  Smooth(work, span, workingLength);
  RemoveJumpPairs(work, span.start, span.end, jump, false);
  for (int ramp = kShortestRamp; ramp <= kLongestRamp; ++ramp) {
    RemoveRamps(work, span, ramp, ramp * std::int64_t{workingLength});
  }

  const Range stretch = LongestStretch(work, span);  // End exclusive.
  if (stretch.Length() > 0) {
    Clear(work, span.start, stretch.start);
    Clear(work, stretch.end, span.end + 1);
  }
  if (stretch.Length() < kMinStretch) return 0;
  CutAtBend(work, stretch, workingLength);
  return WriteBack(profile, work);
}

EdgeLineFit FitEdgeLine(std::span<int> profile, int unit) {
  Pass pass;
  pass.dropped = CleanEdgeProfile(profile, unit);
  std::vector<FitPoint> points = ListPoints(profile);
  std::vector<double> residuals;
  do {
    if (pass.dropped == 0) break;
    pass = FitOnce(profile, points, pass, residuals);
  } while (pass.used > 2);
  return {pass.slope, pass.intercept, pass.used, pass.band / kBandFactor};
}

}  // namespace vesparol::zoning
