#include "zoning/classify/tables/line_classes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/classify/tables/stepped_rules.h"
#include "zoning/classify/tables/thin_runs.h"

namespace vesparol::zoning {
namespace {

constexpr double kSpanShareOfLine = 0.666666;  // A line shorter than this crosses a corner only.
constexpr double kSparseMargin = 0.05;         // Above the faintest line.
constexpr double kDenseFloor = 0.15;

// A line this full may be a rule. Full lines whose shares stay below its square root are alike,
// text set close or rules of one kind; above it a gap among their shares parts text from rules.
constexpr double kRuleRatio = 0.833333;
constexpr int kShareBinCount = 100;
constexpr int kFirstGapBin = 83;        // The bin of kRuleRatio.
constexpr int kLatestGapStartBin = 91;  // A gap starting higher leaves too few rules above it.

double ClusterRatio() { return std::sqrt(kRuleRatio); }

struct LineThresholds {
  double rule = 0;
  double dense = 0;
  double sparse = 0;
};

struct FullLines {
  double mean = 0;
  double deviation = 0;
  double largest = 0;
  int count = 0;
};

// Of the ink shares from kRuleRatio up.
FullLines MeasureFullLines(std::span<const ProfileLineStats> records) {
  FullLines full;
  double sum = 0;
  for (const ProfileLineStats& record : records) {
    if (record.m_ratio < kRuleRatio) continue;
    ++full.count;
    if (record.m_ratio > full.largest) full.largest = record.m_ratio;
    sum += record.m_ratio;
  }
  if (full.count < 1) return full;
  full.mean = sum / full.count;
  double squares = 0;
  for (const ProfileLineStats& record : records) {
    if (record.m_ratio < kRuleRatio) continue;
    squares += (record.m_ratio - full.mean) * (record.m_ratio - full.mean);
  }
  full.deviation = std::sqrt(squares / full.count);
  return full;
}

// Full lines that cluster below the square root are text set close, or rules all alike.
double ThresholdOfCluster(const FullLines& full) {
  const double cluster = ClusterRatio();
  double threshold = kRuleRatio;
  if (full.mean + full.deviation >= cluster) threshold = cluster;
  if (full.mean + full.deviation < 1.0) {
    if (full.mean - full.deviation >= kRuleRatio) threshold = cluster;
  } else if (kRuleRatio + cluster >= 2 * full.mean) {
    threshold = (kRuleRatio + cluster) / 2;
  }
  return threshold;
}

// The widest run of empty percent bins among the full lines parts text from rules.
double ThresholdInGap(std::span<const ProfileLineStats> records) {
  std::array<int, kShareBinCount> bins{};
  for (const ProfileLineStats& record : records) {
    ++bins[std::clamp(RoundHalfAway(100 * record.m_ratio), 0, kShareBinCount - 1)];
  }
  Range widest{kNone, kNone};
  for (int bin = kFirstGapBin; bin < kShareBinCount;) {
    if (bins[bin] != 0) {
      ++bin;
      continue;
    }
    const int start = bin;
    while (bin < kShareBinCount && bins[bin] == 0) ++bin;
    if (widest.start == kNone || bin - start > widest.Length()) widest = {start, bin};
  }
  if (widest.start == kNone || widest.start >= kLatestGapStartBin) return kRuleRatio;
  const double threshold = (widest.start + widest.end) / 200.0;
  return std::clamp(threshold, kRuleRatio, ClusterRatio());
}

// From the first to the last line that crosses enough of the candidate.
Range SpanOfLongLines(std::span<const ProfileLineStats> records, int leastPixels) {
  Range span{0, 0};
  bool found = false;
  for (int line = 0; line < static_cast<int>(records.size()); ++line) {
    if (records[line].m_nonBackground < leastPixels) continue;
    if (!found) span.start = line;
    span.end = line + 1;
    found = true;
  }
  return span;
}

LineThresholds ThresholdsOf(std::span<const ProfileLineStats> records, Range span) {
  double faintest = 1.0;
  for (int line = span.start; line < span.end; ++line) {
    faintest = std::min(faintest, records[line].m_ratio);
  }
  LineThresholds thresholds;
  thresholds.sparse = faintest + kSparseMargin;
  thresholds.dense = std::max(kDenseFloor, thresholds.sparse);
  thresholds.rule = ChooseLineRatioThreshold(records);
  return thresholds;
}

LineClass ClassOf(double ratio, const LineThresholds& thresholds) {
  if (ratio >= thresholds.rule) return LineClass::LINE_RULE;
  if (ratio >= thresholds.dense) return LineClass::LINE_DENSE;
  if (ratio >= thresholds.sparse) return LineClass::LINE_SPARSE;
  return LineClass::LINE_EMPTY;
}

struct FamilyClasses {
  std::vector<LineClass> classes;
  Range span;
};

FamilyClasses ClassifyFamily(std::span<const ProfileLineStats> records, int acrossLineCount) {
  const int leastPixels = RoundHalfAway(acrossLineCount * kSpanShareOfLine);
  FamilyClasses family{std::vector<LineClass>(records.size(), LineClass::LINE_EMPTY),
                       SpanOfLongLines(records, leastPixels)};
  const LineThresholds thresholds = ThresholdsOf(records, family.span);
  for (int line = family.span.start; line < family.span.end; ++line) {
    if (records[line].m_nonBackground < leastPixels) continue;
    family.classes[line] = ClassOf(records[line].m_ratio, thresholds);
  }
  return family;
}

}  // namespace

double ChooseLineRatioThreshold(std::span<const ProfileLineStats> records) {
  const FullLines full = MeasureFullLines(records);
  if (full.count < 1) return kRuleRatio;
  if (full.largest <= ClusterRatio()) return ThresholdOfCluster(full);
  return ThresholdInGap(records);
}

LineClasses MeasureLineStructure(int unit, std::span<const ProfileLineStats> rows,
                                 std::span<const ProfileLineStats> columns) {
  const int rowCount = static_cast<int>(rows.size());
  const int columnCount = static_cast<int>(columns.size());
  if (rowCount < 1 || columnCount < 1) {
    return {std::vector<LineClass>(rows.size(), LineClass::LINE_EMPTY),
            std::vector<LineClass>(columns.size(), LineClass::LINE_EMPTY)};
  }
  FamilyClasses rowFamily = ClassifyFamily(rows, columnCount);
  FamilyClasses columnFamily = ClassifyFamily(columns, rowCount);
  ScanSteppedLines(unit, rows, columns, rowFamily.classes, columnFamily.classes);
  const ClassedLines classed{rows, rowFamily.span, columns, columnFamily.span};
  RefineThinLineRuns(unit, classed, rowFamily.classes, columnFamily.classes);
  ScoreRunBoundaries(unit, classed, rowFamily.classes, columnFamily.classes);
  return {std::move(rowFamily.classes), std::move(columnFamily.classes)};
}

}  // namespace vesparol::zoning
