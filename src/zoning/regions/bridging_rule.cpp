// A vertical rule between two text columns can pass for a member that bridges them. So when the
// narrowest of the blobs is thin, stands alone between two parts much wider than itself, and the
// text is small or the parts are about equally wide, the blobs are two columns and not one line.

#include "zoning/regions/bridging_rule.h"

#include <algorithm>
#include <cmath>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

constexpr double kThinMemberInches = 0.05;
constexpr double kThinMemberMinPixels = 1;
constexpr double kPartsMinThinWidths = 25;
constexpr double kEqualPartsTolerance = 0.1;
constexpr double kSideTolerance = 1e-6;

struct RuleCheck {
  const ZoningState& state;
  const BlobFeatureList& features;
  const GroupAxis& axis;
  double bandSize;
};

struct Part {
  bool found = false;
  Interval span;

  void Take(const Interval& piece) {
    if (!found) {
      span = piece;
      found = true;
    } else {
      span.start = std::min(span.start, piece.start);
      span.end = std::max(span.end, piece.end);
    }
  }
  double Width() const { return span.end - span.start; }
};

// The first of the narrowest.
int Narrowest(const RuleCheck& c, const std::vector<int>& blobs) {
  int thin = kNone;
  for (const int k : blobs) {
    if (thin == kNone || c.axis.CrossExtent(c.features[k]) < c.axis.CrossExtent(c.features[thin])) {
      thin = k;
    }
  }
  return thin;
}

// The blobs other than the thin one, gathered into the part that ends before its far side and the
// part that starts after its near side.
struct PartsBeside {
  Part before;
  Part after;
};

PartsBeside GatherParts(const RuleCheck& c, const std::vector<int>& blobs, int thin,
                        const Interval& thinSpan) {
  PartsBeside parts;
  for (const int k : blobs) {
    if (k == thin) continue;
    const Interval piece{c.axis.CrossStart(c.features[k]), c.axis.CrossEnd(c.features[k])};
    if (piece.end < thinSpan.end) parts.before.Take(piece);
    if (piece.start > thinSpan.start) parts.after.Take(piece);
  }
  return parts;
}

bool StandsAloneBetween(const PartsBeside& parts, const Interval& thinSpan) {
  return parts.before.found && parts.before.span.end <= thinSpan.start + kSideTolerance &&
         parts.after.found && parts.after.span.start >= thinSpan.end - kSideTolerance;
}

// A rule is thin and much narrower than the parts beside it; beside small text any such member
// divides, beside larger text only one between parts of about equal width.
bool IsDividingRule(const RuleCheck& c, int thinWidth, const PartsBeside& parts) {
  const Resolution dpi = c.state.m_resolution;
  const double thinLimit =
      2 * c.state.m_dilationSteps + std::max(kThinMemberMinPixels, kThinMemberInches * dpi.Mean());
  if (thinWidth > thinLimit) return false;
  const double larger = std::max(parts.before.Width(), parts.after.Width());
  const double smaller = std::min(parts.before.Width(), parts.after.Width());
  if (!(larger > kPartsMinThinWidths * thinWidth)) return false;
  const int textSize =
      dpi.x < 1 || dpi.y < 1 ? 0 : RoundHalfAway(100 * c.bandSize / ((dpi.x + dpi.y) / 2.0));
  if (textSize < kSmallTextSize) return true;
  const double ratio = larger <= 0 ? 1 : smaller / larger;
  return std::fabs(ratio - 1) < kEqualPartsTolerance;
}

}  // namespace

bool SplitByThinMember(const ZoningState& state, const BlobFeatureList& features,
                       const GroupAxis& axis, double bandSize, const std::vector<int>& blobs) {
  const RuleCheck c{state, features, axis, bandSize};
  const int thin = Narrowest(c, blobs);
  const BlobGroupFeatures& member = c.features[thin];
  const Interval thinSpan{c.axis.CrossStart(member), c.axis.CrossEnd(member)};
  const PartsBeside parts = GatherParts(c, blobs, thin, thinSpan);
  return StandsAloneBetween(parts, thinSpan) &&
         IsDividingRule(c, c.axis.CrossExtent(member), parts);
}

}  // namespace vesparol::zoning
