/*
 * Runs a scored candidate through a table of predicates and turns it down as soon as one of them
 * holds. Each predicate reads only the verdict and changes nothing, so their order does not affect
 * the answer. Most compare rule counts with peak counts or gaps; two also weigh how far the points
 * exceeded the threshold.
 */
#include "zoning/classify/tables/table_vetoes.h"

#include <algorithm>
#include <array>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

constexpr double kHundredthsPerInch = 100.0;
constexpr double kMaxTextHeightHundredths = 50;
constexpr double kMaxHeightDeviationHundredths = 25;
constexpr int kAlikeTextHeightHundredths = 25;
constexpr double kAlikeTextHeightPerShare = 50;
constexpr double kMaxWidthDeviationShare = 0.5;
constexpr double kTextScoreMargin = 1e-6;

bool AllMembersText(const TableVerdict& verdict) {
  bool allText = true;
  ForEachMember(verdict.state, verdict.candidate, [&](int j) {
    allText = allText && verdict.state.m_regions[j].m_type == RegionClass::TEXT;
  });
  // The candidate's own region is tested by its index, which EvaluateTableRules has checked
  // against m_regions.
  return allText && verdict.state.m_regions[verdict.candidate.index].m_type == RegionClass::TEXT;
}

bool RulesOnlyAcrossTheText(const TableVerdict& verdict) {
  const bool rulesOnlyAcross = verdict.measures.along.rules.ruleLineCount == 0 &&
                               verdict.measures.across.rules.ruleLineCount > 0;
  // A single region is vetoed whatever its class, but one member of another class lifts this veto
  // from a group.
  return rulesOnlyAcross && (!verdict.candidate.isGroup || AllMembersText(verdict));
}

bool NoAlongRulesAndCloseColumns(const TableVerdict& verdict) {
  return verdict.measures.along.rules.ruleLineCount == 0 &&
         verdict.measures.across.peaks.meanGap < verdict.measures.steps.u24;
}

int HundredthsOfInch(const TableMeasures& measures, int lines) {
  // A unit of zero or less yields 0, so the height tests then veto nothing.
  return measures.unit > 0 ? RoundHalfAway(lines * kHundredthsPerInch / measures.unit) : 0;
}

bool TextTooTallOrUneven(const TableVerdict& verdict) {
  const int height = HundredthsOfInch(verdict.measures, verdict.measures.along.peaks.meanWidth);
  const int deviation =
      HundredthsOfInch(verdict.measures, verdict.measures.along.peaks.widthDeviation);
  // The limit grows with the share of similar lines: 0.8 allows a height of 40, while 0.5 or less
  // leaves the floor of 25.
  const int alikeLimit =
      std::max(kAlikeTextHeightHundredths,
               RoundHalfAway(kAlikeTextHeightPerShare * verdict.measures.alongSimilarShare));
  return height > kMaxTextHeightHundredths || deviation > kMaxHeightDeviationHundredths ||
         height > alikeLimit;
}

bool AlongWidthsSpread(const TableVerdict& verdict) {
  const PeakFigures& along = verdict.measures.along.peaks;
  return Quotient(along.widthDeviation, along.meanWidth) > kMaxWidthDeviationShare;
}

bool AcrossLinesTooClose(const TableVerdict& verdict) {
  const int gap = verdict.measures.across.peaks.meanGap;
  const bool close = gap < verdict.measures.steps.u24;
  // The mean gap is also 0 with fewer than two peaks. Three or more close peaks pass if a rule
  // lies across.
  return gap == 0 || (close && verdict.measures.across.peaks.peakCount == 2) ||
         (close && verdict.measures.across.rules.ruleLineCount == 0);
}

bool TextRunsPastTheRules(const TableVerdict& verdict) {
  const int acrossRules = verdict.measures.across.rules.ruleLineCount;
  // With a threshold of 8, ten peaks against two rules give 8 and veto; nine peaks pass.
  return verdict.measures.along.rules.ruleLineCount == 0 && acrossRules > 0 &&
         verdict.measures.along.peaks.peakCount - acrossRules >= verdict.threshold;
}

constexpr int kFirmConfidenceCount = 2;

bool OneRuleUnderManyLines(const TableVerdict& verdict) {
  if (verdict.confidenceCount >= kFirmConfidenceCount) return false;
  // With no spare points two peaks are enough to veto; with one spare point it takes three.
  return verdict.measures.along.rules.ruleLineCount == 1 &&
         verdict.measures.across.rules.ruleLineCount == 0 &&
         verdict.measures.along.peaks.peakCount - 1 - verdict.confidenceCount >= 1;
}

bool RuledDrawing(const TableVerdict& verdict) {
  if (verdict.confidenceCount >= kFirmConfidenceCount) return false;
  const RegionRecord& region = verdict.state.m_regions[verdict.candidate.index];
  const int alongRules = verdict.measures.along.rules.ruleLineCount;
  // For a group, only the indexed region's scores count, and equal scores do not veto.
  return alongRules > 1 && verdict.measures.across.rules.ruleLineCount == 0 &&
         alongRules >= verdict.measures.along.peaks.peakCount &&
         region.m_scores[RegionClass::TEXT] + kTextScoreMargin <
             region.m_scores[RegionClass::DRAWING];
}

using Veto = bool (*)(const TableVerdict&);

// Keep the size equal to the number of entries: a larger one would leave null pointers that
// IsTableVetoed calls.
constexpr std::array<Veto, 8> kVetoes{
    RulesOnlyAcrossTheText, NoAlongRulesAndCloseColumns, TextTooTallOrUneven,   AlongWidthsSpread,
    AcrossLinesTooClose,    TextRunsPastTheRules,        OneRuleUnderManyLines, RuledDrawing,
};

}  // namespace

bool IsTableVetoed(const TableVerdict& verdict) {
  return std::any_of(kVetoes.begin(), kVetoes.end(), [&](Veto veto) { return veto(verdict); });
}

}  // namespace vesparol::zoning
