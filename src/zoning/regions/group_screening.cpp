// Before any seed is taken, each blob's own bands settle along which axes it may group. A blob
// whose row bands are many and even is not a column of text, and the other way round, unless its
// bands across are even too and it is long along them. A thin strip of at most one band is a rule
// rather than text: it leaves the other axis, and when very long the grouping altogether. A blob
// far taller than its bands account for holds something else between them. A blob whose text
// direction is already decided groups only along its lines.

#include "zoning/regions/group_screening.h"

#include <algorithm>
#include <array>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

// A regularity score this high, and this far above the other axis's, rules the other axis out.
constexpr double kDominantRegularity = 5;
constexpr double kDominantRegularityLead = 5;
// Cross bands this even keep their axis all the same: evenly wide marks pass for vertical lines.
constexpr double kEvenBandRatio = 0.4;
constexpr int kEvenBandDifference = 4;
// Strips thinner than twice this are rules.
constexpr double kStripUnitInches = 0.02;
constexpr int kStripElongation = 5;
constexpr int kRuleElongation = 25;
constexpr int kLimitRuleElongation = 50;
constexpr double kStripTolerance = 1e-6;
// Taller than this many times its bands: something else lies between them.
constexpr double kMaxBandFill = 4.92;
constexpr double kNoBandExtent = 1e-6;

const std::array<const GroupAxis*, 2> kAxes{&kRowAxis, &kColumnAxis};

// (bands − 1) × evenness: high for many bands of one size.
double RegularityScore(const BlobGroupFeatures& f, const GroupAxis& axis) {
  const int count = axis.BandCount(f);
  if (count <= 0) return 0;
  const int minBand = axis.MinBand(f);
  const double ratio = minBand > 0 ? static_cast<double>(axis.MaxBand(f)) / minBand - 1 : 0;
  return (count - 1) * (1 - ratio);
}

bool HasEvenBands(const BlobGroupFeatures& f, const GroupAxis& axis) {
  const int minBand = axis.MinBand(f);
  const double ratio = minBand > 0 ? static_cast<double>(axis.MaxBand(f)) / minBand - 1 : 0;
  return ratio <= kEvenBandRatio || axis.MaxBand(f) - minBand <= kEvenBandDifference;
}

// The regular axis rules out the other one, unless the other one's bands are even and the blob
// is long enough along them.
void RuleOutIrregularAxis(const BlobGroupFeatures& f, const GroupAxis& regular,
                          std::array<bool, 2>& allowed) {
  const GroupAxis& other = OtherAxis(regular);
  const double regularScore = RegularityScore(f, regular);
  const double otherScore = RegularityScore(f, other);
  if (regularScore >= kDominantRegularity && regularScore - otherScore >= kDominantRegularityLead) {
    allowed[other.index] = false;
  }
  if (regular.BandCount(f) * regular.CrossExtent(f) < other.BandCount(f) * regular.Extent(f) &&
      HasEvenBands(f, other)) {
    allowed[other.index] = true;
  }
}

// A strip of at most one band along `axis` and thin across it is a rule: it leaves the other
// axis, and when very long also this one and the candidates.
void RuleOutStrip(BlobGroupFeatures& f, const GroupAxis& axis, int stripLimit,
                  std::array<bool, 2>& allowed) {
  const int thickness = axis.Extent(f);
  const int length = axis.CrossExtent(f);
  if (!(axis.BandCount(f) < 2 && length >= kStripElongation * thickness)) return;
  const int other = OtherAxis(axis).index;
  if (thickness < stripLimit - kStripTolerance) {
    allowed[other] = false;
    if (length >= kRuleElongation * thickness) {
      allowed[axis.index] = false;
      f.m_inGrouping = false;
    }
  } else if (thickness < stripLimit + kStripTolerance) {
    if (length >= kRuleElongation * thickness) allowed[other] = false;
    if (length >= kLimitRuleElongation * thickness) {
      allowed[axis.index] = false;
      f.m_inGrouping = false;
    }
  }
}

double BandFill(const BlobGroupFeatures& f, const GroupAxis& axis) {
  const double bandExtent = axis.BandCount(f) * axis.MeanBand(f);
  return bandExtent >= kNoBandExtent ? axis.Extent(f) / bandExtent : 0;
}

}  // namespace

void ScreenBlob(const BlobRecord& blob, BlobGroupFeatures& f, const GroupScale& scale,
                GroupingWork& work, int j) {
  std::array<bool, 2> allowed{true, true};
  if (RegularityScore(f, kColumnAxis) <= RegularityScore(f, kRowAxis)) {
    RuleOutIrregularAxis(f, kRowAxis, allowed);
  } else {
    RuleOutIrregularAxis(f, kColumnAxis, allowed);
  }
  if (f.RowBandCount() < 2 || f.ColumnBandCount() < 2) {
    const int stripLimit = 2 * std::max(1, RoundHalfAway(kStripUnitInches * scale.unit));
    RuleOutStrip(f, kRowAxis, stripLimit, allowed);
    RuleOutStrip(f, kColumnAxis, stripLimit, allowed);
  }
  if (blob.m_orientationDecided) {
    allowed[blob.m_horizontalText ? kColumnAxis.index : kRowAxis.index] = false;
  }
  if (allowed[0] || allowed[1]) {
    for (const GroupAxis* axis : kAxes) {
      if (BandFill(f, *axis) > kMaxBandFill) allowed[axis->index] = false;
    }
    if (!allowed[0] && !allowed[1]) f.m_inGrouping = false;
  }
  for (const GroupAxis* axis : kAxes) work.allowed[axis->index][j] = allowed[axis->index];
}

}  // namespace vesparol::zoning
