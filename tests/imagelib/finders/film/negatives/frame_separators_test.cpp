#include "imagelib/finders/film/negatives/frame_separators.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "imagelib/finders/film/negatives/profile_runs.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/rounding.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A run of more than 19 holds two frames.
constexpr FrameFormat kFormat{.longSide = 10, .shortSide = 7, .middle = 9};
constexpr Range kFilmLevels{40, 200};

TEST(ProfileRuns, AreCutAtTheirLowestPointsAndTrimmedWhereThePictureEnds) {
  struct Stretch {
    int length;
    int value;
  };
  const struct {
    const char* what;
    std::vector<Stretch> profile;
    std::vector<Range> frames;
  } cases[] = {
      {"short runs stay", {{2, 50}, {1, 0}, {6, 50}}, {{0, 2}, {3, 9}}},
      {"between zeros", {{1, 0}, {3, 10}, {11, 50}, {1, 0}}, {{1, 15}}},
      {"19 are one frame", {{9, 50}, {1, 49}, {9, 50}}, {{0, 19}}},
      {"20 are two", {{9, 50}, {1, 49}, {10, 50}}, {{0, 9}, {10, 20}}},
      {"first of equal lows", {{10, 50}, {1, 5}, {3, 50}, {1, 5}, {9, 50}}, {{0, 10}, {11, 24}}},
      {"steps in the overhangs", {{2, 10}, {12, 50}, {2, 10}}, {{1, 14}}},
      {"no step in the overhangs", {{4, 20}, {8, 50}, {4, 20}}, {{3, 13}}},
      {"9 are a short side", {{2, 10}, {7, 50}}, {{1, 9}}},
      {"10 are a long side", {{2, 10}, {8, 50}}, {{0, 10}}},
  };
  for (const auto& [what, stretches, frames] : cases) {
    std::vector<int> profile;
    for (const auto& [length, value] : stretches) profile.insert(profile.end(), length, value);
    EXPECT_EQ(SplitProfileRuns(profile, kFormat), frames) << what;
  }
}

// The splitting and trimming done flag by flag, as slowly and plainly as possible.
class PlainSplit {
 public:
  PlainSplit(const std::vector<int>& profile, const FrameFormat& format)
      : m_p(profile), m_n(static_cast<int>(profile.size())), m_format(format) {}

  std::vector<Range> Frames() {
    const int longSide = m_format.longSide;
    const int shortSide = m_format.shortSide;
    const int halfway = (longSide + shortSide + 1) / 2;
    std::vector<int> flags(m_n);
    for (int i = 0; i < m_n; ++i) flags[i] = m_p[i] >= 1 ? 1 : 0;
    for (int i = 0; i < m_n;) {
      if (flags[i] == 0) {
        ++i;
        continue;
      }
      int end = i;
      while (end < m_n && flags[end] == 1) ++end;
      const int start = i;
      const int length = end - start;
      if (length <= halfway && length < shortSide / 2) {
        i = end;
        continue;
      }
      if (length > halfway + longSide) {
        int lowest = start;
        for (int p = start; p < end; ++p) lowest = m_p[p] < m_p[lowest] ? p : lowest;
        flags[lowest] = 0;
        continue;  // Again from the same start.
      }
      const int expected = length <= halfway ? shortSide : longSide;
      const int excess = length - expected;
      int lo = excess >= 0 ? start + (excess + 1) / 2 : start;
      int hi = excess >= 0 ? lo + expected : end;
      const int newLo = RefineStart(start, lo, excess);
      hi = RefineEnd(end, hi, excess);
      lo = newLo;
      for (int p = start; p < end; ++p) flags[p] = p >= lo && p < hi ? 1 : 0;
      i = end;
    }
    std::vector<Range> frames;
    for (int p = 0; p < m_n; ++p) {
      if (flags[p] == 0) continue;
      if (p > 0 && flags[p - 1] == 1) {
        frames.back().end = p + 1;
      } else {
        frames.push_back({p, p + 1});
      }
    }
    return frames;
  }

 private:
  int Mean(std::int64_t sum, int count) const {
    return count > 0 ? RoundHalfAway(static_cast<double>(sum) / count) : 0;
  }
  static double Similarity(int a, int b) {
    return a > 0 && b > 0 ? static_cast<double>(std::min(a, b)) / std::max(a, b) : 0;
  }

  int RefineStart(int s, int lo, int excess) const {
    int maxStep = 0;
    int argStep = 0;
    std::int64_t sumA = 0;
    for (int p = s; p < lo; ++p) {
      if (p + 1 >= m_n) continue;
      const int step = std::abs(m_p[p] - m_p[p + 1]);
      if (step > maxStep) {
        maxStep = step;
        argStep = p;
      }
      sumA += m_p[p];
    }
    const int meanA = Mean(sumA, lo - s);
    std::int64_t sumB = 0;
    for (int p = lo; p < lo + 2 * std::abs(excess); ++p) {
      if (p + 1 < m_n) sumB += m_p[p];
    }
    const int meanB = excess != 0 ? Mean(sumB, 2 * std::abs(excess)) : 0;
    const double ratio = meanB > 0 ? static_cast<double>(maxStep) / meanB : 0;
    const double sim = Similarity(meanA, meanB);
    if (s > 0) {
      if (std::abs(m_p[s] - m_p[s - 1]) > maxStep || m_p[s - 1] == 0) return s;
      return 1 - sim < ratio && argStep < lo ? argStep : lo;
    }
    if (1 - sim < ratio && argStep < lo) lo = argStep;
    return ratio < 0.15 && 1 - sim < 0.3 ? s : lo;
  }

  int RefineEnd(int e, int hi, int excess) const {
    int maxStep = 0;
    int argStep = 0;
    std::int64_t sumC = 0;
    for (int p = hi; p < e; ++p) {
      if (p <= 0) continue;
      const int step = std::abs(m_p[p] - m_p[p - 1]);
      if (step > maxStep) {
        maxStep = step;
        argStep = p;
      }
      sumC += m_p[p];
    }
    const int meanC = Mean(sumC, e - hi);
    std::int64_t sumD = 0;
    for (int p = hi - 2 * std::abs(excess); p < hi; ++p) {
      if (p > 0) sumD += m_p[p];
    }
    const int meanD = excess != 0 ? Mean(sumD, 2 * std::abs(excess)) : 0;
    const double ratio = meanD > 0 ? static_cast<double>(maxStep) / meanD : 0;
    const double sim = Similarity(meanC, meanD);
    if (e < m_n) {
      if (std::abs(m_p[e] - m_p[e - 1]) > maxStep || m_p[e] == 0) return e;
      return 1 - sim < ratio && argStep > hi ? argStep : hi;
    }
    if (1 - sim < ratio && argStep > hi) hi = argStep;
    return ratio < 0.15 && 1 - sim < 0.3 ? e : hi;
  }

  const std::vector<int>& m_p;
  int m_n;
  FrameFormat m_format;
};

// Stretches of one value, now and then a dip or a zero: ties, steps and long runs are common.
std::vector<int> DrawnProfile(test::Noise& noise, int length, int highest) {
  std::vector<int> profile;
  while (std::ssize(profile) < length) {
    const int value = noise.Chance(15) ? 0 : noise.Between(1, highest);
    profile.insert(profile.end(), noise.Between(1, 12), value);
    if (noise.Chance(30)) profile.back() = noise.Between(0, highest);
  }
  profile.resize(length);
  return profile;
}

TEST(ProfileRuns, AgreeWithThePlainRuleOnDrawnProfiles) {
  test::Noise noise(5);
  for (const FrameFormat& format : {kFormat, FrameFormat{.longSide = 6, .shortSide = 4}}) {
    for (int trial = 0; trial < 3000; ++trial) {
      const std::vector<int> profile = DrawnProfile(noise, noise.Between(1, 90), 60);
      ASSERT_EQ(SplitProfileRuns(profile, format), PlainSplit(profile, format).Frames())
          << "trial " << trial << " of long side " << format.longSide;
    }
  }
}

// Columns of 60 and 140 in turn, which deviate by about 40.
void PaintStripes(ByteMap& window, Range rows) {
  for (int y = rows.start; y < rows.end; ++y) {
    for (int x = 0; x < window.Width(); ++x) window.At(x, y) = x % 2 == 0 ? 60 : 140;
  }
}

TEST(FrameSeparators, EvenFilmBaseSeparatesPicturesThatLevelsCannot) {
  ByteMap window({8, 21}, 160);
  PaintStripes(window, {0, 10});
  PaintStripes(window, {11, 21});
  const FrameCells cells = FindFrameSeparators(window, kFilmLevels, kFormat);
  EXPECT_THAT(cells.rows, ElementsAre(Range{0, 10}, Range{11, 21}));
  EXPECT_THAT(cells.columns, ElementsAre(Range{0, 8}));
}

TEST(FrameSeparators, ABarSeparatesThoughFilmShowsInTheMargins) {
  for (const Label bar : {39, 200}) {
    ByteMap window({8, 15}, 100);
    ReplaceValueInRect(window, {3, 5, 7, 8}, 100, bar);
    EXPECT_THAT(FindFrameSeparators(window, kFilmLevels, kFormat).rows,
                ElementsAre(Range{0, 7}, Range{8, 15}));
  }
}

TEST(FrameSeparators, APieceSmallerThanAFrameHasNone) {
  EXPECT_THAT(FindFrameSeparators(ByteMap({9, 9}, 100), kFilmLevels, kFormat).rows, IsEmpty());
  EXPECT_THAT(FindFrameSeparators(ByteMap({9, 10}, 100), kFilmLevels, kFormat).rows,
              ElementsAre(Range{0, 10}));
}

TEST(FrameSeparators, OnlyTheStripIsReadAndOnlyItsBoxIsPainted) {
  ShapeRecord strip = test::BoxShape({1, 3, 2, 3});
  strip.m_runs = test::DrawRuns({"#."}, {1, 2});
  EXPECT_THAT(MaskStripWindow(ByteMap({4, 4}, 100), strip).Row(0), ElementsAre(100, 255));

  LabelMap map({5, 3}, kLabelForeground);
  PaintFrameCells(map, {1, 5, 1, 3}, {.rows = {{1, 2}}, .columns = {{0, 1}, {2, 4}}});
  EXPECT_THAT(test::Rows(map), ElementsAre("#####", "#....", "##.##"));
}

}  // namespace
}  // namespace vesparol::imagelib
