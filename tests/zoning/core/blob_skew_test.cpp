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

// A block w x 100 weighs w along its top and bottom and 100 down each side; its lead for the rows
// is 2w - 200 against the limit of the sides with weight. 300 wide, off the border: the limit is
// R(0.9 * R(0.7 * 800)) = 504, above the lead of 400. On the right border the right side is the
// image's, not the block's: the limit of three sides is R(0.9 * R(0.7 * 700)) = 441, below the
// lead of 500. 500 wide: R(0.8 * R(0.7 * 1200)) = 672, below the lead of 800.
TEST(EstimateBlobSkews, TheLeadOfTheRowsMustReachTheLimitOfTheBlobsOwnEdges) {
  struct Case {
    int x0;
    int width;
    bool decided;
  };
  for (const Case& c : {Case{200, 300, false}, Case{300, 300, true}, Case{50, 500, true}}) {
    SCOPED_TRACE(testing::Message() << c.x0 << " + " << c.width);
    ZoningState state = PageState({600, 400});
    AddLevelBlob(state);
    BlobRecord block;
    block.ReplaceShape(test::BoxShape({c.x0, c.x0 + c.width, 150, 250}));
    block.m_parent = 0;
    state.m_blobs.push_back(std::move(block));
    ASSERT_EQ(EstimateBlobSkews(state), ZS_OK);
    EXPECT_EQ(state.m_blobs[1].m_orientationDecided, c.decided);
    EXPECT_TRUE(state.m_blobs[1].m_horizontalText);
  }
}

// The 300 x 100 block's edges are accepted at 0 degrees but do not tell the direction, so its ink
// is measured too: rows of dots turned by `degrees`. An ink angle within 5 degrees of the edges
// is averaged with theirs; one 6 degrees off is outvoted and the edges' level angle stays.
TEST(EstimateBlobSkews, InkFarFromTheEdgeAngleLeavesTheEdgeAngle) {
  for (const double degrees : {6.0, 3.0}) {
    SCOPED_TRACE(degrees);
    ZoningState state = PageState({600, 400});
    state.m_levelMap = ByteMap(state.ImageSize(), 0);  // No level blob around: any code is ink.
    const Box box{200, 500, 100, 200};
    const double angle = Radians(degrees);
    for (int line = 0; line < 4; ++line) {
      for (int k = 0; k < 26; ++k) {
        const double cx = box.x0 + 10 + k * 11 * std::cos(angle);
        const double cy = box.y0 + 15 - 20 * std::tan(angle) + line * 22 + k * 11 * std::sin(angle);
        for (int y = box.y0; y < box.y1; ++y) {
          for (int x = box.x0; x < box.x1; ++x) {
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 2.5) state.m_levelMap.At(x, y) = 0xFF;
          }
        }
      }
    }
    BlobRecord block;
    block.ReplaceShape(test::BoxShape(box));
    state.m_blobs.push_back(std::move(block));
    ASSERT_EQ(EstimateBlobSkews(state), ZS_OK);
    if (degrees > 5) {
      EXPECT_EQ(state.m_blobs[0].m_skew, 0);
    } else {
      EXPECT_GT(state.m_blobs[0].m_skew, Radians(0.5));
      EXPECT_LT(state.m_blobs[0].m_skew, Radians(degrees));
    }
    EXPECT_EQ(state.m_skew, state.m_blobs[0].m_skew);
  }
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
