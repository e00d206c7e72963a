#include "zoning/core/blob_skew.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleNear;

constexpr double kBinRadians = 0.004363323129986111;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

ZoningState PageState(Size size) {
  ZoningState state;
  state.m_gray = ByteMap(size);
  state.m_resolution = {75, 75};
  state.m_levelCount = 8;
  state.m_levelMap = ByteMap(size, 0x7F);  // Level 2 everywhere.
  return state;
}

// A level blob of level 2 over the whole page, the parent of all others.
void AddLevelBlob(ZoningState& state) {
  BlobRecord level;
  level.ReplaceShape(test::BoxShape(state.ImageSize().Bounds()));
  level.m_isLevelBlob = true;
  level.m_level = 2;
  level.m_parent = 0;
  state.m_blobs.push_back(std::move(level));
}

TEST(CountBlobBorderPixels, CountsWholeEndRowsAndOnePixelASide) {
  ZoningState state = PageState({6, 5});
  BlobRecord blob;
  blob.m_runs = test::DrawRuns({"###...",  //
                                "##....",  //
                                ".#....",  //
                                "##....",  //
                                "###..."});
  blob.m_box = {0, 3, 0, 5};
  state.m_blobs.push_back(blob);
  // Three on the top row, three on the bottom row, and rows 1 and 3 on the left side.
  EXPECT_EQ(CountBlobBorderPixels(state, 0), 8);
  EXPECT_EQ(CountBlobBorderPixels(state, 1), 0);
  state.m_blobs[0].m_box = {1, 3, 1, 4};  // Off the border, whatever the runs say.
  EXPECT_EQ(CountBlobBorderPixels(state, 0), 0);
}

TEST(EstimateBlobSkews, DoesNothingWithoutBlobsOrImage) {
  ZoningState state = PageState({0, 0});
  state.m_skew = 1;
  EXPECT_EQ(EstimateBlobSkews(state), ZS_OK);
  EXPECT_EQ(state.m_skew, 1);
}

// The turned rectangle of a photo keeps its angle, weighed by its perimeter, and sets the page's.
TEST(EstimateBlobSkews, APhotoRectangleKeepsItsAngle) {
  ZoningState state = PageState({600, 400});
  AddLevelBlob(state);
  const double angle = Radians(-3);
  const double c = std::cos(angle), s = std::sin(angle);
  const auto corner = [&](double x, double y) {
    return Point{RoundHalfAway(300 + x * c - y * s), RoundHalfAway(200 + x * s + y * c)};
  };
  BlobRecord photo;
  photo.ReplaceShape(*ShapeFromOutline(
      Quadrilateral(corner(-150, -100), corner(150, -100), corner(150, 100), corner(-150, 100)),
      state.ImageSize()));
  photo.m_isPhotoBlob = true;
  photo.m_skew = angle;
  state.m_blobs.push_back(std::move(photo));

  ASSERT_EQ(EstimateBlobSkews(state), ZS_OK);
  EXPECT_DOUBLE_EQ(state.m_blobs[1].m_skew, angle);
  EXPECT_TRUE(state.m_blobs[1].m_skewValid);
  EXPECT_DOUBLE_EQ(state.m_skew, angle);
}

// Lines of dark dots on a level-2 page, turned by `degrees`; the blob is the dots.
void AddTextBlob(ZoningState& state, double degrees) {
  constexpr int kLines = 7;
  constexpr int kDotsPerLine = 30;
  const double angle = Radians(degrees);
  LabelMap dots(state.ImageSize());
  test::Noise noise(3);
  for (int line = 0; line < kLines; ++line) {
    const double shift = noise.Between(0, 10) / 2.0;
    for (int k = 0; k < kDotsPerLine; ++k) {
      const double along = 40 + shift + k * 11 + noise.Between(-2, 2) / 2.0;
      const double across = 60 + line * 34;
      const double cx = 20 + along * std::cos(angle) - across * std::sin(angle);
      const double cy = 20 + along * std::sin(angle) + across * std::cos(angle);
      for (int y = 0; y < dots.Height(); ++y) {
        for (int x = 0; x < dots.Width(); ++x) {
          if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 2.5) dots.At(x, y) = kLabelForeground;
        }
      }
    }
  }
  for (int y = 0; y < dots.Height(); ++y) {
    for (int x = 0; x < dots.Width(); ++x) {
      if (dots.At(x, y) == kLabelForeground) state.m_levelMap.At(x, y) = 0xFF;
    }
  }
  // The text's blob fills the space between its outermost dots, along the rows and then down
  // the columns.
  LabelMap block = dots;
  FillSpansInRect(block, block.Bounds(), kLabelForeground);
  BlobRecord text;
  text.ReplaceShape(TraceRegions(block).at(0));
  text.m_parent = 0;
  state.m_blobs.push_back(std::move(text));
}

TEST(EstimateBlobSkews, TextBlobsFindTheirTurnOfEitherSign) {
  for (const double degrees : {2.0, -2.5}) {
    SCOPED_TRACE(degrees);
    ZoningState state = PageState({480, 340});
    AddLevelBlob(state);
    AddTextBlob(state, degrees);
    ASSERT_EQ(EstimateBlobSkews(state), ZS_OK);
    EXPECT_THAT(state.m_blobs[1].m_skew, DoubleNear(Radians(degrees), 2 * kBinRadians));
    EXPECT_THAT(state.m_skew, DoubleNear(Radians(degrees), 2 * kBinRadians));
    EXPECT_TRUE(state.m_blobs[1].m_orientationDecided);
    EXPECT_TRUE(state.m_blobs[1].m_horizontalText);
  }
}

}  // namespace
}  // namespace vesparol::zoning
