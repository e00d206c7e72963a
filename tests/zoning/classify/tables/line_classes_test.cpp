#include "zoning/classify/tables/line_classes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zoning/classify/tables/line_class_letters.h"

namespace vesparol::zoning {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

struct Line {
  int pixels;
  double ratio;
};

std::vector<ProfileLineStats> Records(const std::vector<Line>& lines) {
  std::vector<ProfileLineStats> records;
  for (const Line& line : lines) {
    ProfileLineStats record;
    record.m_nonBackground = line.pixels;
    record.m_ratio = line.ratio;
    records.push_back(record);
  }
  return records;
}

std::vector<ProfileLineStats> Shares(const std::vector<double>& ratios) {
  std::vector<Line> lines;
  for (const double ratio : ratios) lines.push_back({10, ratio});
  return Records(lines);
}

struct ThresholdCase {
  const char* name;
  std::vector<double> ratios;
  double threshold;
};

TEST(LineClasses, TheRuleThresholdRisesAboveTightClustersAndFallsIntoGaps) {
  const double cluster = std::sqrt(0.833333);
  const ThresholdCase cases[] = {
      {"nothing full", {0.2, 0.5, 0.833}, 0.833333},
      // Mean 0.87, deviation 0.0082: the cluster lies above 0.833333 throughout.
      {"a tight cluster", {0.86, 0.87, 0.88, 0.3}, cluster},
      // Bins 84, 97 and 99 leave the empty bins 85 to 96.
      {"a gap", {0.84, 0.97, 0.99, 0.1}, 0.91},
      // The gap 86 to 98 would put the threshold at 0.925.
      {"a gap above the cluster's top", {0.84, 0.85, 0.99}, cluster},
      // Bins 83 to 94 are empty and part 0.95 from what lies below 0.83.
      {"a lone full line", {0.95, 0.5}, 0.89},
      // Bins 83 to 92 are full, so the widest gap, 93 to 98, starts too high.
      {"a gap starting too high",
       {0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.89, 0.90, 0.91, 0.92, 0.99},
       0.833333},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(ChooseLineRatioThreshold(Shares(c.ratios)), c.threshold);
  }
}

// Ten column lines, so a row line must cross 7 of them. The faintest row of the span, at 0.02,
// puts the sparse threshold at 0.07 and the dense one at 0.15; the full lines at 0.95 and 0.9
// leave bins 83 to 89 empty, so rules start at 0.865. The eight column lines cross at most 4 of
// the 6 needed: none is classed.
TEST(LineClasses, LinesAreClassedWithinTheSpanOfLongLines) {
  const std::vector<ProfileLineStats> rows = Records(
      {{3, 0.0}, {10, 0.95}, {10, 0.1}, {10, 0.02}, {10, 0.3}, {5, 0.9}, {10, 0.5}, {2, 0.0}});
  const std::vector<ProfileLineStats> columns = Records(std::vector<Line>(10, {4, 0.9}));
  const LineClasses classes = MeasureLineStructure(75, rows, columns);
  EXPECT_THAT(classes.rows, ElementsAre(E, R, S, E, D, E, D, E));
  EXPECT_EQ(classes.columns.size(), 10u);
  EXPECT_THAT(classes.columns, Each(E));
}

// The sparse threshold lies 0.05 above the faintest line of the span, the dense one at least at
// 0.15. Faintest at 0.9, both lie at 0.95; the three full lines cluster tightly (mean 0.9033,
// deviation 0.0047), which lifts the rules to 0.9128707: nothing is classed.
TEST(LineClasses, TheFaintestLineSetsTheSparseAndDenseThresholds) {
  const std::vector<ProfileLineStats> columns = Records(std::vector<Line>(10, {4, 0.9}));
  EXPECT_THAT(MeasureLineStructure(75, Shares({0.0, 0.04, 0.05, 0.14, 0.15}), columns).rows,
              ElementsAre(E, E, S, S, D));
  EXPECT_THAT(MeasureLineStructure(75, Shares({0.9, 0.91, 0.9}), columns).rows,
              ElementsAre(E, E, E));
}

TEST(LineClasses, WithoutLinesAcrossNothingIsClassed) {
  EXPECT_THAT(MeasureLineStructure(75, Shares({0.95, 0.5}), {}).rows, ElementsAre(E, E));
}

}  // namespace
}  // namespace vesparol::zoning
