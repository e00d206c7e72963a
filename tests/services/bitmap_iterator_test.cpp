/*
 * Walks rows and columns of a small image whose red values spell out their own coordinates, so an
 * expected list shows which pixels were visited and in what order. A column iterator can be tied
 * to a row iterator, which then supplies its x; such a pair covers a rectangle. The last test uses
 * pairs as the reference for the fast histogram of a rectangle.
 */
#include "services/bitmap_iterator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace vesparol {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// 6 x 5 pixels. Red is 10 y + x, so its digits tell where a pixel lies.
RgbImage NumberedImage() {
  RgbImage image(6, 5);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      image.At(x, y)[0] = static_cast<std::uint8_t>(10 * y + x);
      // The largest product is 7 * 5 * 4 = 140, so green fits a byte without wrapping.
      image.At(x, y)[1] = static_cast<std::uint8_t>(7 * x * y);
    }
  }
  return image;
}

std::vector<int> Walk(BitmapIterator& iterator) {
  std::vector<int> reds;
  for (; iterator.NotAt(iterator.End()); iterator.Next()) reds.push_back(iterator.Pixel()[0]);
  return reds;
}

TEST(BitmapIterator, AWalkVisitsItsBeginButNotItsEnd) {
  const RgbImage image = NumberedImage();
  BitmapRowIterator row(image, 3, {2, 0, 5, 4});
  EXPECT_THAT(Walk(row), ElementsAre(32, 33, 34));
  // Reversing swaps the ends: the walk now begins at x = 5, which the forward walk left out, and
  // stops before x = 2.
  row.Reverse();
  EXPECT_FALSE(row.IsForward());
  EXPECT_THAT(Walk(row), ElementsAre(35, 34, 33));

  BitmapColumnIterator column(image, nullptr, {2, 1, 5, 4}, WalkDirection::kBackward);
  EXPECT_THAT(Walk(column), ElementsAre(40, 30, 20));
}

TEST(BitmapIterator, AColumnFollowsItsOuterIterator) {
  const RgbImage image = NumberedImage();
  const PixelRect rect = {1, 2, 6, 4};
  BitmapRowIterator outer(image, rect.top, rect);
  BitmapColumnIterator inner(image, &outer, rect);
  EXPECT_THAT(Walk(inner), ElementsAre(21, 31));
  outer.Advance(3);
  // The first walk left the inner iterator at its end, so without a reset the second would be
  // empty. The outer one now stands at x = 1 + 3 = 4.
  inner.Reset();
  EXPECT_THAT(Walk(inner), ElementsAre(24, 34));
}

TEST(BitmapIterator, NeverPassesItsEnd) {
  const RgbImage image = NumberedImage();
  BitmapRowIterator row(image, 0, {2, 0, 5, 1});
  // Adding INT_MAX to position 2 would overflow an int; the position must stop at 5 instead.
  row.Advance(INT_MAX);
  row.Next();
  EXPECT_EQ(row.Position(), 5);
  row.Reverse();
  row.Advance(10);
  EXPECT_EQ(row.Position(), 2);
}

TEST(BitmapIterator, AnInvertedRectangleIsEmptyBothWays) {
  const RgbImage image = NumberedImage();
  // Left is 4 and right is 1, so stepping either way moves off from the end and would not meet it.
  BitmapRowIterator row(image, 0, {4, 0, 1, 1});
  EXPECT_THAT(Walk(row), IsEmpty());
  row.Reverse();
  EXPECT_THAT(Walk(row), IsEmpty());
}

TEST(HistogramOfRect, TheFastFormClipsAndAgreesWithAPairOfIterators) {
  const struct {
    PixelRect asked;
    PixelRect inside;
    int pixels;
  } cases[] = {
      {{1, 1, 5, 4}, {1, 1, 5, 4}, 12}, {{-9, 3, 2, 99}, {0, 3, 2, 5}, 4},
      {{4, -1, 7, 3}, {4, 0, 6, 3}, 6}, {{3, 0, 3, 5}, {3, 0, 3, 5}, 0},
      {{0, 4, 6, 1}, {0, 4, 6, 1}, 0},
  };
  const RgbImage image = NumberedImage();
  for (const auto& [asked, inside, pixels] : cases) {
    // The pair gets the clipped rectangle, the fast form the one asked for. For example, -9, 3 to
    // 2, 99 clips to 0, 3 to 2, 5, which is 2 * 2 = 4 pixels.
    BitmapRowIterator outer(image, inside.top, inside);
    BitmapColumnIterator inner(image, &outer, inside);
    const Histogram walked = HistogramOfRect(outer, inner);
    const Histogram fast = HistogramOfRect(image, asked);
    EXPECT_EQ(walked.Total(), pixels);
    EXPECT_EQ(fast.Total(), pixels);
    EXPECT_EQ(fast.Mean(), walked.Mean());
    EXPECT_EQ(fast.StdDev(), walked.StdDev());
    EXPECT_EQ(fast.Entropy(), walked.Entropy());
  }
}

}  // namespace
}  // namespace vesparol
