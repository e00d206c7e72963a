#include "zoning/core/span_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "support/noise.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Spans {
  std::vector<double> starts;
  std::vector<double> ends;

  void Add(double start, double end) {
    starts.push_back(start);
    ends.push_back(end);
  }
  SpanIndex Index() const { return SpanIndex(starts, ends); }
};

// The plain search: every entry whose stretch shares a point with the query's, in list order.
// Bounds that are not finite meet everything.
std::vector<int> Meeting(const Spans& spans, double start, double end) {
  const auto finite = [](double a, double b) { return std::isfinite(a) && std::isfinite(b); };
  std::vector<int> meeting;
  for (int i = 0; i < static_cast<int>(spans.starts.size()); ++i) {
    const double low = std::min(spans.starts[i], spans.ends[i]);
    const double high = std::max(spans.starts[i], spans.ends[i]);
    if (!finite(low, high) || !finite(start, end) ||
        (low <= std::max(start, end) && std::min(start, end) <= high)) {
      meeting.push_back(i);
    }
  }
  return meeting;
}

bool IsAscendingWithoutRepeats(const std::vector<int>& list) {
  return std::ranges::adjacent_find(list, std::greater_equal<>()) == list.end();
}

// Positions of both signs, stretches from a point to far beyond the line, some given end first,
// and one in twenty not finite.
double RandomPosition(test::Noise& noise) {
  if (noise.Chance(5)) return noise.Chance(50) ? kNaN : -kInfinity;
  return noise.Between(-200, 1200) + noise.Between(0, 3) / 4.0;
}

TEST(SpanIndex, FindsEveryMeetingEntryOnceInListOrder) {
  test::Noise noise(17);
  for (int trial = 0; trial < 40; ++trial) {
    Spans spans;
    const int count = noise.Between(0, 300);
    for (int i = 0; i < count; ++i) {
      const double start = RandomPosition(noise);
      const double length = noise.Chance(10) ? noise.Between(-100, 1500) : noise.Between(0, 12);
      spans.Add(start, start + length);
    }
    const SpanIndex index = spans.Index();
    for (int query = 0; query < 50; ++query) {
      const double start = RandomPosition(noise);
      const double end = noise.Chance(20) ? RandomPosition(noise) : start + noise.Between(0, 40);
      const std::vector<int> near = index.Near(start, end);
      EXPECT_TRUE(IsAscendingWithoutRepeats(near));
      EXPECT_THAT(near, IsSupersetOf(Meeting(spans, start, end)))
          << "trial " << trial << ", query " << start << " to " << end;
    }
  }
}

// Stretches that only touch meet, whichever end a stretch is given by first.
TEST(SpanIndex, StretchesThatTouchMeet) {
  Spans spans;
  spans.Add(0, 10);
  spans.Add(20, 10);
  spans.Add(990, 1000);
  const SpanIndex index = spans.Index();
  EXPECT_THAT(index.Near(10, 10), IsSupersetOf({0, 1}));
  EXPECT_THAT(index.Near(20, 990), IsSupersetOf({1, 2}));
  EXPECT_THAT(index.Near(1000, 0), ElementsAre(0, 1, 2));
}

// Unit stretches a unit apart: a search finds its own few neighbours, not the whole line.
TEST(SpanIndex, SearchLooksOnlyNearTheStretch) {
  Spans spans;
  for (int i = 0; i < 1000; ++i) spans.Add(2 * i, 2 * i + 1);
  const SpanIndex index = spans.Index();
  const std::vector<int> near = index.Near(1000, 1001);
  EXPECT_THAT(near, IsSupersetOf({500}));
  EXPECT_LE(near.size(), 4U);
}

TEST(SpanIndex, WhatIsNotFiniteMeetsEverything) {
  Spans spans;
  spans.Add(0, 10);
  spans.Add(kNaN, 5);
  spans.Add(500, 510);
  const SpanIndex index = spans.Index();
  EXPECT_THAT(index.Near(500, 505), ElementsAre(1, 2));
  EXPECT_THAT(index.Near(kNaN, 0), ElementsAre(0, 1, 2));
  EXPECT_THAT(index.Near(0, kInfinity), ElementsAre(0, 1, 2));
  EXPECT_TRUE(Spans().Index().Near(0, 10).empty());
}

}  // namespace
}  // namespace vesparol::zoning
