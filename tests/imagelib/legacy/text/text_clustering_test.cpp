#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "imagelib/legacy/text/cluster_gaps.h"
#include "imagelib/legacy/text/cluster_growth.h"
#include "imagelib/legacy/text/clustering.h"
#include "imagelib/legacy/text/line_direction.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using Groups = std::vector<std::vector<int>>;

constexpr int kDpi = 75;

Box Transposed(const Box& box) { return {box.y0, box.y1, box.x0, box.x1}; }

// Its peak widths are its height and its length, as a word's are.
VardenmorComponent Word(const Box& box) {
  VardenmorComponent word = ComponentFromShape(test::BoxShape(box));
  word.m_rowPeakPitch = box.Height();
  word.m_columnPeakPitch = box.Width();
  return word;
}

Groups MembersOf(const std::vector<TextCluster>& clusters) {
  Groups groups;
  for (const TextCluster& cluster : clusters) {
    std::ranges::sort(groups.emplace_back(cluster.members));
  }
  return groups;
}

Groups Cluster(const std::vector<VardenmorComponent>& components) {
  std::vector<Box> boxes;
  for (const VardenmorComponent& component : components) boxes.push_back(component.m_box);
  return MembersOf(ClusterTextComponents(components, boxes, kDpi));
}

TEST(TextClustering, UnitesPlainTextWhoseBoxesMeet) {
  // 0 touches 2, and 1 meets only their union. 3 is a pixel too far.
  std::vector<VardenmorComponent> components{Word({0, 20, 0, 6}),   Word({0, 10, 20, 22}),
                                             Word({20, 40, 6, 30}), Word({41, 60, 0, 6}),
                                             Word({0, 60, 0, 6}),   Word({0, 60, 0, 6})};
  components[4].m_nonText = true;
  components[5].m_structure = Structure::kStrokeRectangle;
  EXPECT_EQ(Cluster(components), (Groups{{0, 1, 2}, {3}}));
}

TEST(TextClustering, StacksLinesIntoParagraphsInEitherDirection) {
  for (const bool sideways : {false, true}) {
    // Lines 4 pixels apart and of very different lengths; 14 pixels between the paragraphs.
    std::vector<VardenmorComponent> components;
    for (int line = 0; line < 14; ++line) {
      const int top = 16 * line + (line < 7 ? 0 : 10);
      const Box box{100 - (line % 2 == 0 ? 20 : 60), 100, top, top + 12};
      components.push_back(Word(sideways ? Transposed(box) : box));
    }
    EXPECT_EQ(Cluster(components), (Groups{{0, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 13}}));
  }
}

TEST(LineDirection, LeansTowardsTheWidthThatTheNeighbourhoodShares) {
  // Of the pair's area all has one height, and three quarters one length: (1 / 1.75 - 0.5) * 1.
  const double lean = 1.0 / 14;
  for (const bool sideways : {false, true}) {
    std::vector<VardenmorComponent> components;
    std::vector<TextCluster> clusters;
    for (const Box& level : {Box{0, 10, 0, 6}, Box{18, 48, 0, 6}, Box{57, 157, 0, 6}}) {
      const Box box = sideways ? Transposed(level) : level;
      clusters.push_back({.box = box, .members = {static_cast<int>(components.size())}});
      components.push_back(Word(box));
    }
    EstimateClusterLineDirection(clusters, components, 8);
    EXPECT_NEAR(clusters[0].weight, sideways ? 0.5 - lean : 0.5 + lean, 1e-12);
    EXPECT_EQ(clusters[1].weight, clusters[0].weight);
    EXPECT_EQ(clusters[2].weight, 0.5) << "out of reach, and alone it cannot tell";
  }
}

// Pairs of boxes, far from each other, with these gaps. The second of a pair is moved sideways.
std::vector<TextCluster> Pairs(const std::vector<std::pair<int, int>>& countsAndGaps, int shift) {
  std::vector<TextCluster> clusters;
  for (const auto& [count, gap] : countsAndGaps) {
    for (int i = 0; i < count; ++i) {
      const Box first = Translated({0, 20, 0, 6}, {50 * static_cast<int>(clusters.size()), 0});
      clusters.push_back({.box = first});
      clusters.push_back({.box = Translated(first, {shift, 6 + gap})});
    }
  }
  return clusters;
}

TEST(ClusterGap, LiesOnTheFarSideOfTheHeaviestPeak) {
  constexpr int kReach = 77;
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> countsAndGaps;
    int shift;
    int expected;
  } cases[] = {
      // Smoothing spreads a spike over two bins either way, so it falls at the third.
      {"one spacing", {{20, 6}}, 0, 9},
      {"the heavier of two", {{15, 4}, {15, 5}, {25, 13}, {25, 14}}, 0, 17},
      {"the first of equals", {{25, 4}, {25, 5}, {25, 13}, {25, 14}}, 0, 8},
      {"a sheer fall counts all before it", {{30, 5}, {10, 13}}, 0, 16},
      {"too light a peak", {{5, 6}}, 0, kReach},
      {"a quarter of an inch is no line gap", {{20, 19}}, 0, kReach},
      {"too few clusters", {{4, 6}}, 0, 0},
      {"the later box ends further right", {{20, 6}}, 20, 9},
      {"the later box ends further left", {{20, 6}}, -1, kReach},
  };
  for (const auto& c : cases) {
    std::vector<TextCluster> clusters = Pairs(c.countsAndGaps, c.shift);
    EXPECT_EQ(EstimateClusterGap(clusters, Axis::kRows, kReach, kDpi), c.expected) << c.name;
    for (TextCluster& cluster : clusters) cluster.box = Transposed(cluster.box);
    EXPECT_EQ(EstimateClusterGap(clusters, Axis::kColumns, kReach, kDpi), c.expected) << c.name;
  }
}

struct Line {
  Box box;
  int height = 0;
};

// Lines take their turns in the order given, and look 10 pixels up and down.
std::vector<TextCluster> Grow(const std::vector<Line>& lines, bool sideways = false) {
  std::vector<TextCluster> clusters;
  for (const Line& line : lines) {
    clusters.push_back(
        {.box = sideways ? Transposed(line.box) : line.box,
         .widths = sideways ? PeakWidths{50, line.height} : PeakWidths{line.height, 50},
         .weight = sideways ? 0.4 : 0.5,
         .members = {static_cast<int>(clusters.size())}});
  }
  return GrowTextClusters(clusters,
                          sideways ? LineGaps{.horizontal = 10} : LineGaps{.vertical = 10});
}

TEST(ClusterGrowth, AbsorbsTypeOfItsOwnSizeAndStopsAtAnyOther) {
  const Line first{{0, 100, 0, 6}, 6};
  const struct {
    const char* name;
    std::vector<Line> lines;
    Groups expected;
  } cases[] = {
      {"from line to line, up to the gap",
       {first, {{0, 100, 16, 22}, 6}, {{0, 100, 32, 38}, 6}, {{0, 100, 49, 55}, 6}},
       {{0, 1, 2}, {3}}},
      {"never along the line", {first, {{101, 200, 0, 6}, 6}}, {{0}, {1}}},
      {"40% smaller matches", {first, {{0, 100, 10, 20}, 10}}, {{0, 1}}},
      {"more does not", {first, {{0, 100, 10, 21}, 11}}, {{0}, {1}}},
      {"no height matches no height", {{first.box, 0}, {{0, 100, 10, 16}, 0}}, {{0, 1}}},
      {"a mark between lines", {first, {{0, 3, 8, 10}, 2}, {{0, 100, 12, 18}, 6}}, {{0, 1, 2}}},
      {"a mark beyond the last line", {first, {{0, 3, 8, 10}, 2}}, {{0}, {1}}},
      {"large type walls off its own side only",
       {first, {{0, 100, 10, 11}, 20}, {{0, 100, 14, 20}, 6}, {{0, 100, -10, -4}, 6}},
       {{0, 3}, {1}, {2}}},
      {"large type on the same line stops all growth, and then takes the line as a mark",
       {first, {{100, 120, -20, 6}, 20}, {{0, 100, 10, 16}, 6}},
       {{0, 1}, {2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MembersOf(Grow(c.lines)), c.expected) << c.name;
    EXPECT_EQ(MembersOf(Grow(c.lines, true)), c.expected) << c.name << ", sideways";
  }
}

TEST(ClusterGrowth, AveragesTheLineHeightByAreaAndForgetsTheOtherWidth) {
  const std::vector<TextCluster> grown = Grow({{{0, 100, 0, 6}, 6}, {{0, 180, 10, 20}, 10}});
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_EQ(grown[0].box, (Box{0, 180, 0, 20}));
  EXPECT_EQ(grown[0].widths, (PeakWidths{9, 0}));  // (600 * 6 + 1800 * 10) / 2400
}

TEST(ClusterGrowth, TheSurestGoesFirstAndAbsorbingAnEarlierOneCostsTheNextItsTurn) {
  const auto square = [](int member, Point corner, double weight) {
    return TextCluster{Translated({0, 6, 0, 6}, corner), {6, 6}, weight, {member}};
  };
  // 0 looks sideways in vain, and is then absorbed by 1. So 2, which would take 3, is passed over.
  std::vector<TextCluster> clusters{square(0, {0, 0}, 0.0), square(1, {0, 10}, 0.9),
                                    square(2, {100, 0}, 0.8), square(3, {100, 10}, 0.3)};
  EXPECT_EQ(MembersOf(GrowTextClusters(clusters, {10, 10})), (Groups{{0, 1}, {2}, {3}}));

  clusters[0].weight = 0.4;
  EXPECT_EQ(MembersOf(GrowTextClusters(clusters, {10, 10})), (Groups{{0, 1}, {2, 3}}));
}

}  // namespace
}  // namespace vesparol::imagelib
