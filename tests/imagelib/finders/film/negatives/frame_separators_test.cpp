/*
 * Checks how a strip of film is divided into frames, from single profiles up to painted windows.
 * Hand-made profiles pin down the cuts and the trimming in SplitProfileRuns; PlainSplit then
 * repeats those rules one position at a time, so that drawn profiles can be compared with it. The
 * window tests read row and column ranges back from FindFrameSeparators, and the last test covers
 * masking and painting. Ranges are half-open, so {0, 10} and {11, 21} leave position 10 as the
 * separator.
 */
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
  // In "steps in the overhangs" 16 positions exceed the long side by 6, so the first guess is 3 to
  // 13. The start overhang averages 23 against 47 for the picture, a contrast of 0.51; its step of
  // 40 is 0.85 of the picture's mean and outweighs that, so the frame starts at 1. "no step in the
  // overhangs" has the same guess, no step to move to and a contrast of 0.5, too great to pass as
  // picture, so the guess stands.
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
  // An overhang at the end of the profile is picture when its step and its contrast to the
  // picture stay below these.
  static constexpr double kSlightStep = 0.15;
  static constexpr double kSlightContrast = 0.3;
  // The picture is sampled inside the frame over this many times the run's excess length.
  static constexpr int kPictureSampleExcesses = 2;

  PlainSplit(const std::vector<int>& profile, const FrameFormat& format)
      : m_profile(profile), m_length(static_cast<int>(profile.size())), m_format(format) {}

  // Reshapes the flags run by run from left to right and reads the frames off those that remain.
  // The profile is not changed, so the refinements still see the original value where a run was
  // cut.
  std::vector<Range> Frames() {
    const int longSide = m_format.longSide;
    const int shortSide = m_format.shortSide;
    const int halfway = (longSide + shortSide + 1) / 2;
    std::vector<int> flags(m_length);
    for (int i = 0; i < m_length; ++i) flags[i] = m_profile[i] >= 1 ? 1 : 0;
    for (int i = 0; i < m_length;) {
      if (flags[i] == 0) {
        ++i;
        continue;
      }
      int end = i;
      while (end < m_length && flags[end] == 1) ++end;
      const int start = i;
      const int length = end - start;
      // With a short side of 7 this leaves runs of 1 or 2 as they are, since 7 / 2 is 3; they come
      // out as ranges of their own.
      if (length <= halfway && length < shortSide / 2) {
        i = end;
        continue;
      }
      if (length > halfway + longSide) {
        int lowest = start;
        // The strict comparison keeps the first of equal lows. Clearing one flag shortens the run,
        // so the repeated search ends, and the part before the cut may itself be cut again.
        for (int p = start; p < end; ++p) lowest = m_profile[p] < m_profile[lowest] ? p : lowest;
        flags[lowest] = 0;
        continue;  // Again from the same start.
      }
      const int expected = length <= halfway ? shortSide : longSide;
      const int excess = length - expected;
      // An odd excess puts the larger part before the frame: 9 too many give an overhang of 5 at
      // the start and 4 at the end. A run shorter than expected keeps its own bounds and is not
      // widened.
      int frameStart = excess >= 0 ? start + (excess + 1) / 2 : start;
      int frameEnd = excess >= 0 ? frameStart + expected : end;
      const int newFrameStart = RefineStart(start, frameStart, excess);
      frameEnd = RefineEnd(end, frameEnd, excess);
      frameStart = newFrameStart;
      for (int p = start; p < end; ++p) flags[p] = p >= frameStart && p < frameEnd ? 1 : 0;
      i = end;
    }
    std::vector<Range> frames;
    for (int p = 0; p < m_length; ++p) {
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
  static double Similarity(int first, int second) {
    return first > 0 && second > 0
               ? static_cast<double>(std::min(first, second)) / std::max(first, second)
               : 0;
  }

  // Chooses between the run's start, the steepest step in the overhang and the guess passed in. A
  // step is filed under its outer position, so the frame takes in one position from before it:
  // with two 10s followed by 50s it starts at 1, not 2.
  int RefineStart(int runStart, int frameStart, int excess) const {
    int steepest = 0;
    int steepestAt = 0;
    std::int64_t overhangSum = 0;
    for (int p = runStart; p < frameStart; ++p) {
      if (p + 1 >= m_length) continue;
      const int step = std::abs(m_profile[p] - m_profile[p + 1]);
      if (step > steepest) {
        steepest = step;
        steepestAt = p;
      }
      overhangSum += m_profile[p];
    }
    const int overhangMean = Mean(overhangSum, frameStart - runStart);
    std::int64_t pictureSum = 0;
    // The last position and those beyond the profile add nothing, yet the divisor below stays at
    // twice the excess, which lowers the mean. For 19 positions the excess is 9, and 13 values are
    // divided by 18.
    for (int p = frameStart; p < frameStart + kPictureSampleExcesses * std::abs(excess); ++p) {
      if (p + 1 < m_length) pictureSum += m_profile[p];
    }
    const int pictureMean =
        excess != 0 ? Mean(pictureSum, kPictureSampleExcesses * std::abs(excess)) : 0;
    const double ratio = pictureMean > 0 ? static_cast<double>(steepest) / pictureMean : 0;
    const double similarity = Similarity(overhangMean, pictureMean);
    if (runStart > 0) {
      // A zero before the run, or a step into it sharper than those in the overhang, marks an
      // edge, so the whole overhang is kept. After a cut the neighbour is the low itself: 49
      // beside 50 is a step of 1, enough when the overhang is flat.
      if (std::abs(m_profile[runStart] - m_profile[runStart - 1]) > steepest ||
          m_profile[runStart - 1] == 0)
        return runStart;
      return 1 - similarity < ratio && steepestAt < frameStart ? steepestAt : frameStart;
    }
    if (1 - similarity < ratio && steepestAt < frameStart) frameStart = steepestAt;
    return ratio < kSlightStep && 1 - similarity < kSlightContrast ? runStart : frameStart;
  }

  // Mirrors RefineStart, but files a step under its later position. As the end is exclusive, a
  // frame that ends at the step stops exactly before the change.
  int RefineEnd(int runEnd, int frameEnd, int excess) const {
    int steepest = 0;
    int steepestAt = 0;
    std::int64_t overhangSum = 0;
    for (int p = frameEnd; p < runEnd; ++p) {
      if (p <= 0) continue;
      const int step = std::abs(m_profile[p] - m_profile[p - 1]);
      if (step > steepest) {
        steepest = step;
        steepestAt = p;
      }
      overhangSum += m_profile[p];
    }
    const int overhangMean = Mean(overhangSum, runEnd - frameEnd);
    std::int64_t pictureSum = 0;
    for (int p = frameEnd - kPictureSampleExcesses * std::abs(excess); p < frameEnd; ++p) {
      if (p > 0) pictureSum += m_profile[p];
    }
    const int pictureMean =
        excess != 0 ? Mean(pictureSum, kPictureSampleExcesses * std::abs(excess)) : 0;
    const double ratio = pictureMean > 0 ? static_cast<double>(steepest) / pictureMean : 0;
    const double similarity = Similarity(overhangMean, pictureMean);
    if (runEnd < m_length) {
      if (std::abs(m_profile[runEnd] - m_profile[runEnd - 1]) > steepest || m_profile[runEnd] == 0)
        return runEnd;
      return 1 - similarity < ratio && steepestAt > frameEnd ? steepestAt : frameEnd;
    }
    if (1 - similarity < ratio && steepestAt > frameEnd) frameEnd = steepestAt;
    return ratio < kSlightStep && 1 - similarity < kSlightContrast ? runEnd : frameEnd;
  }

  const std::vector<int>& m_profile;
  int m_length;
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
  // The stripes' 60 and 140 and the base's 160 in row 10 are all film levels, so what sets row 10
  // apart is that it does not vary along its length.
  ByteMap window({8, 21}, 160);
  PaintStripes(window, {0, 10});
  PaintStripes(window, {11, 21});
  const FrameCells cells = FindFrameSeparators(window, kFilmLevels, kFormat);
  EXPECT_THAT(cells.rows, ElementsAre(Range{0, 10}, Range{11, 21}));
  EXPECT_THAT(cells.columns, ElementsAre(Range{0, 8}));
}

// Here the columns are the lines, whose spreads are gathered side by side rather than one by one.
TEST(FrameSeparators, EvenFilmBaseSeparatesPicturesAcrossTheColumnsToo) {
  ByteMap window({21, 8}, 160);
  for (int y = 0; y < window.Height(); ++y) {
    for (int x = 0; x < window.Width(); ++x) {
      if (x != 10) window.At(x, y) = y % 2 == 0 ? 60 : 140;
    }
  }
  const FrameCells cells = FindFrameSeparators(window, kFilmLevels, kFormat);
  EXPECT_THAT(cells.rows, ElementsAre(Range{0, 8}));
  EXPECT_THAT(cells.columns, ElementsAre(Range{0, 10}, Range{11, 21}));
}

// The film's levels run from 40 to 199: both ends are film, the levels just beyond are not.
TEST(FrameSeparators, ABarSeparatesThoughFilmShowsInTheMargins) {
  const struct {
    Label film;
    Label bar;
  } cases[] = {{100, 39}, {100, 200}, {40, 39}, {199, 200}};
  for (const auto& [film, bar] : cases) {
    SCOPED_TRACE(testing::Message() << "film " << int{film} << ", bar " << int{bar});
    ByteMap window({8, 15}, film);
    // The bar covers columns 3 and 4 of row 7, while the other six still show film there. A run of
    // 15 rows is too short to be cut for its length, so the split must come from the bar.
    ReplaceValueInRect(window, {3, 5, 7, 8}, film, bar);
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
  // The strip's box holds two pixels but its runs cover just the left one. That one keeps its 100,
  // and the other becomes 255, above the film levels used in these tests.
  ShapeRecord strip = test::BoxShape({1, 3, 2, 3});
  strip.m_runs = test::DrawRuns({"#."}, {1, 2});
  EXPECT_THAT(MaskStripWindow(ByteMap({4, 4}, 100), strip).Row(0), ElementsAre(100, 255));

  LabelMap map({5, 3}, kLabelForeground);
  // Cells count from the box's corner at (1, 1), so row 1 is row 2 of the map and columns 0, 2 and
  // 3 are map columns 1, 3 and 4. The rest of the box is cleared; row 0 and column 0 lie outside
  // it and stay.
  PaintFrameCells(map, {1, 5, 1, 3}, {.rows = {{1, 2}}, .columns = {{0, 1}, {2, 4}}});
  EXPECT_THAT(test::Rows(map), ElementsAre("#####", "#....", "##.##"));
}

}  // namespace
}  // namespace vesparol::imagelib
