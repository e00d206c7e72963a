// The outline is scan-converted along both axes; the first and last interior pixel of every row
// and column make the four side profiles, and a robust line is fitted to each. The sides' angles
// vote: an angle that at least three sides share within a tolerance is the candidate skew. Small
// shapes get a wider tolerance, since a pixel of jitter turns a short side further. The outline
// passes when its best-supported side agrees, or enough well-supported sides do; the skew is then
// their support-weighted mean. Last, the four fitted lines must enclose nearly the rectangle at
// that skew whose bounding box is the record's box, which rejects shapes with bites out of them.

#include "zoning/core/rectangular_outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/scan_conversion.h"
#include "zoning/core/edge_lines.h"

namespace vesparol::zoning {
namespace {

constexpr double kDegree = 0.017453292519944444;     // In radians.
constexpr double kMediumSquareInches = 4.0;          // Up to this, one more degree of tolerance;
constexpr double kSmallSquareInches = 1.0;           // up to this, another one.
constexpr double kLeastSlope = 1e-6;                 // A flatter side has angle 0.
constexpr double kWellSupported = 0.65;              // Of the box's side that the fit kept.
constexpr int kGoodSidesSmall = 2;                   // Enough for a shape up to 4 square inches,
constexpr int kGoodSidesLarge = 3;                   // and for a larger one.
constexpr int kLeastVotes = 3;                       // Sides that must share one angle.
constexpr double kLeastWeight = 1e-6;                // Anything less is no support.
constexpr double kLeastSkew = 0.008726646259972222;  // Half a degree: below it, upright.
constexpr double kLeastDenominator = 1e-6;
constexpr double kLeastBoxArea = 1e-6;
constexpr double kMaxMissingShare = 0.05;  // Of the rectangle the fitted sides may leave out.

enum Side { kLeft, kRight, kTop, kBottom, kSideCount };

struct FittedSide {
  EdgeLineFit fit;
  double angle = 0;
  double support = 0;  // The share of the box's side that the fit kept.
  bool agrees = false;
};

using Sides = std::array<FittedSide, kSideCount>;

struct Profiles {
  std::vector<int> left;
  std::vector<int> right;
  std::vector<int> top;
  std::vector<int> bottom;
};

// The first and last interior pixel of each of the range's lines that the runs cross.
void TraceLines(const RunShape& runs, Range lines, std::vector<int>& first,
                std::vector<int>& last) {
  const int from = std::max(lines.start, runs.Rows().start);
  const int to = std::min(lines.end, runs.Rows().end);
  for (int line = from; line < to; ++line) {
    const std::span<const Range> crossed = runs.Row(line);
    if (crossed.empty()) continue;
    first[line] = crossed.front().start;
    last[line] = crossed.back().end - 1;
  }
}

Profiles TraceSides(const RunShape& rows, const RunShape& columns, const Box& box, Size image) {
  Profiles sides{std::vector<int>(image.height, kNone), std::vector<int>(image.height, kNone),
                 std::vector<int>(image.width, kNone), std::vector<int>(image.width, kNone)};
  TraceLines(rows, box.Rows(), sides.left, sides.right);
  TraceLines(columns, box.Columns(), sides.top, sides.bottom);
  return sides;
}

// `flips` for a side that runs down the page, whose position is a column.
FittedSide FitSide(std::vector<int>& profile, bool flips, int boxSide, int unit) {
  FittedSide side;
  side.fit = FitEdgeLine(profile, unit);
  if (std::abs(side.fit.slope) >= kLeastSlope) {
    side.angle = flips ? -Arctangent(side.fit.slope) : Arctangent(side.fit.slope);
  }
  if (boxSide > 0) side.support = static_cast<double>(side.fit.used) / boxSide;
  return side;
}

Sides FitSides(Profiles& profiles, const Box& box, int unit) {
  Sides sides;
  sides[kLeft] = FitSide(profiles.left, true, box.Height(), unit);
  sides[kRight] = FitSide(profiles.right, true, box.Height(), unit);
  sides[kTop] = FitSide(profiles.top, false, box.Width(), unit);
  sides[kBottom] = FitSide(profiles.bottom, false, box.Width(), unit);
  return sides;
}

// The angle that the most sides share, the first on ties; none when fewer than three do.
std::optional<double> VoteForAngle(const Sides& sides, double tolerance) {
  int mostVotes = 0;
  double best = 0;
  for (const FittedSide& side : sides) {
    int votes = 0;  // Its own, through the comparison with itself.
    for (const FittedSide& other : sides) {
      if (std::abs(other.angle - side.angle) <= tolerance) ++votes;
    }
    if (votes > mostVotes) {
      mostVotes = votes;
      best = side.angle;
    }
  }
  if (mostVotes < kLeastVotes) return std::nullopt;
  return best;
}

bool IsBestSupported(const Sides& sides, const FittedSide& side) {
  for (const FittedSide& other : sides) {
    if (side.support < other.support) return false;
  }
  return true;
}

// Either the best-supported side agrees, and so do all sides near the candidate angle; or enough
// well-supported sides agree, and only those count.
bool EnoughSidesAgree(Sides& sides, double areaInches) {
  for (const FittedSide& side : sides) {
    if (IsBestSupported(sides, side) && side.agrees && side.support >= kWellSupported) return true;
  }
  int good = 0;
  for (FittedSide& side : sides) {
    if (side.support >= kWellSupported && side.agrees) {
      ++good;
    } else {
      side.agrees = false;
    }
  }
  return (good >= kGoodSidesSmall && areaInches <= kMediumSquareInches) ||
         (good >= kGoodSidesLarge && areaInches > kMediumSquareInches);
}

double MeanAngle(const Sides& sides) {
  double sum = 0;
  double weight = 0;
  for (const FittedSide& side : sides) {
    if (!side.agrees) continue;
    sum += side.angle * side.support;
    weight += side.support;
  }
  if (weight < kLeastWeight) return 0;
  const double skew = sum / weight;
  return std::abs(skew) < kLeastSkew ? 0.0 : skew;
}

// The fitted sides must enclose nearly the rectangle at this skew whose bounding box is the box.
bool FillsBox(const Sides& sides, const Box& box, double skew) {
  const double cosine = std::abs(std::cos(skew));
  const double tangent = std::abs(std::tan(skew));
  const double fitted = ((sides[kRight].fit.intercept - sides[kLeft].fit.intercept) * cosine) *
                        ((sides[kBottom].fit.intercept - sides[kTop].fit.intercept) * cosine);
  const double denominator = (1 - tangent * tangent) * cosine;
  if (denominator < kLeastDenominator) return true;
  const double boxWidth = box.Width();
  const double boxHeight = box.Height();
  const double width = (boxWidth - boxHeight * tangent) / denominator;
  const double height = (boxHeight - boxWidth * tangent) / denominator;
  const double rectangle = width * height;
  return !(fitted < rectangle && rectangle >= kLeastBoxArea &&
           1 - fitted / rectangle > kMaxMissingShare);
}

// A wider tolerance for smaller shapes; with no resolution the area counts as 0.
struct Tolerance {
  double radians = kDegree;
  double areaInches = 0;
};

Tolerance AngleTolerance(std::int64_t area, Resolution dpi) {
  Tolerance tolerance;
  const double pixelsPerSquareInch = static_cast<double>(std::int64_t{dpi.x} * dpi.y);
  if (pixelsPerSquareInch > 0) {
    tolerance.areaInches = area / pixelsPerSquareInch;
    if (tolerance.areaInches <= kMediumSquareInches) tolerance.radians += kDegree;
    if (tolerance.areaInches <= kSmallSquareInches) tolerance.radians += kDegree;
  }
  return tolerance;
}

}  // namespace

RectangleTest TestRectangularOutline(RegionRecord& region, Size image, Resolution dpi) {
  const Tolerance tolerance = AngleTolerance(region.m_area, dpi);
  RunShape rows = ScanConvertPolygon(region.m_outline, image.height);
  const RunShape columns = ScanConvertColumns(region.m_outline, image.width);
  if (rows.IsEmpty() || columns.IsEmpty()) return {ZS_FAILED, false};

  Profiles profiles = TraceSides(rows, columns, region.m_box, image);
  Sides sides = FitSides(profiles, region.m_box, dpi.Mean());
  region.m_skew = 0;
  const std::optional<double> candidate = VoteForAngle(sides, tolerance.radians);
  if (!candidate) return {ZS_OK, false};
  for (FittedSide& side : sides)
    side.agrees = std::abs(side.angle - *candidate) <= tolerance.radians;
  if (!EnoughSidesAgree(sides, tolerance.areaInches)) return {ZS_OK, false};

  region.m_skew = MeanAngle(sides);
  if (!FillsBox(sides, region.m_box, region.m_skew)) return {ZS_OK, false};
  region.m_runs = std::move(rows);
  return {ZS_OK, true};
}

}  // namespace vesparol::zoning
