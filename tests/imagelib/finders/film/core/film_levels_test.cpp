/*
 * Tests the two searches that part a film scan's gray levels into dark holder, film and bright
 * light. FindDarkLevel starts from a low peak and looks for a valley above it, and FindBrightLevel
 * takes a dark level as input, below which nothing counts as film. The histograms are painted from
 * bands of constant height, so the expected levels can be worked out by hand.
 */
#include "imagelib/finders/film/core/film_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vesparol::imagelib {
namespace {

struct Band {
  Range levels;
  int count;
};

// Later bands overwrite earlier ones.
std::vector<int> HistogramOf(const std::vector<Band>& bands) {
  // There are 256 bins, and a band has to stay within them, as the fill does not check.
  std::vector<int> histogram(256);
  for (const auto& [levels, count] : bands) {
    std::fill_n(histogram.begin() + levels.start, levels.Length(), count);
  }
  return histogram;
}

TEST(FilmLevels, DarkLevelMovesFromALowPeakTowardsTheValley) {
  // From a peak that ends at 20 the level moves up by at most 22, to 42, unless the valley is as
  // far as 63 and far ones are taken. A peak ending at 31 still moves to its valley, one ending at
  // 32 does not.
  const struct {
    int peakEnd, valley, ignoringFar, takingFar;
  } cases[] = {
      {20, 30, 30, 30}, {20, 50, 42, 42}, {20, 62, 42, 42},
      {20, 63, 42, 63}, {31, 40, 40, 40}, {32, 40, 32, 32},
  };
  for (const auto& [peakEnd, valley, ignoringFar, takingFar] : cases) {
    SCOPED_TRACE(testing::Message() << "peak to " << peakEnd << ", valley at " << valley);
    // The bands have to be painted in this order: a peak, a low bin of 60 at its end, a plateau of
    // 100 that makes the next level a rise, and a dip to 50 as the valley.
    const std::vector<int> histogram = HistogramOf({{{10, peakEnd}, 1000},
                                                    {{peakEnd - 1, peakEnd}, 60},
                                                    {{peakEnd, 256}, 100},
                                                    {{valley, valley + 1}, 50}});
    EXPECT_EQ(FindDarkLevel(histogram, FarValley::kIgnored), ignoringFar);
    EXPECT_EQ(FindDarkLevel(histogram, FarValley::kTaken), takingFar);
  }
}

// A quarter of a frame is 1777 pixels. The peak searches have windows of 48 and 39 levels.
TEST(FilmLevels, BrightLevelSparesThinFilmAndTakesInDimLight) {
  const Band light{{230, 256}, 1000};
  const Band dimLight{{170, 208}, 10};
  // The light from 208 up covers 48 levels, so 37 a level make 1776 pixels, one too few, and the
  // hill of 18 levels at 98 makes 1764. Film of 60 x 45 = 2700 is 7.1 times the dim light's 38 x
  // 10 = 380, and 60 x 44 = 2640 is 6.9 times. Counting the holder's levels below 40 would tip
  // that last case.
  const struct {
    const char* name;
    std::vector<Band> bands;
    int level;
  } cases[] = {
      {"a hill twice as high as the light", {{{190, 208}, 400}, {{208, 256}, 200}}, 208},
      {"not quite twice", {{{190, 208}, 400}, {{208, 256}, 201}}, 190},
      {"too little light beside it", {{{190, 208}, 400}, {{208, 256}, 37}}, 190},
      {"too small a hill", {{{190, 208}, 98}, {{208, 256}, 40}}, 190},
      {"over seven times as much film as dim light", {{{60, 120}, 45}, dimLight, light}, 169},
      {"the holder is not film", {{{0, 40}, 900}, {{60, 120}, 44}, dimLight, light}, 208},
  };
  for (const auto& [name, bands, level] : cases) {
    EXPECT_EQ(FindBrightLevel(HistogramOf(bands), 40, FrameFormat::At(75)), level) << name;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
