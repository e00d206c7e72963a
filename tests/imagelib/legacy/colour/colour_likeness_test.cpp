/*
 * Checks how components are scored as photo or drawing from the colours and gray shades of their
 * pixels. Scenes are drawn, loaded into a context and given non-text components, and the scores
 * are read back after one scoring call. Many distinct colours or shades settle the result
 * outright; otherwise the photo score rises with the spread of the pixels about their cluster
 * centres. The expected spreads are worked out by hand from the drawn ramps and patches.
 */
#include "imagelib/legacy/colour/colour_likeness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::Colour;
using test::Gray;
using test::Scene;

constexpr ClassScores kDrawing{
    .junk = 0.1, .text = 0.1, .photo = 0.1, .drawing = 1.1, .table = 0.1};
constexpr ClassScores kPhoto{.junk = 0.1, .text = 0.1, .photo = 1.1, .drawing = 0.1, .table = 0.1};

Colour Rgb(int red, int green, int blue) {
  return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
          static_cast<std::uint8_t>(blue)};
}

// The shape and box agree here; a test that needs them to differ changes the box afterwards.
VardenmorComponent NonText(const Box& box) {
  VardenmorComponent component = ComponentFromShape(test::BoxShape(box));
  component.m_nonText = true;
  return component;
}

// Of one component that covers the image.
ClassScores ScoresOf(VardenmorContext context) {
  // Whatever components the context held are replaced. It is passed by value, so the caller's
  // context keeps its own.
  context.m_components = {NonText(context.ImageSize().Bounds())};
  ScoreColourClusters(context);
  return context.m_components[0].m_scores;
}

ClassScores ScoresOf(const Scene& scene) { return ScoresOf(test::Load(scene)); }

// Patches of 10 x 10 pixels side by side, equally bright and at least six chroma bins apart.
Scene ColourPatches(int count) {
  Scene scene(10 * count, 10);
  for (int i = 0; i < count; ++i) {
    const int red = 8 * (i / 10) - 40;
    const int green = 8 * (i % 10) - 40;
    // The three channels add up to 360 for any i, which keeps the brightness level while the
    // chroma moves in steps of 8.
    scene.Fill({10 * i, 0, 10 * i + 10, 10}, Rgb(120 + red, 120 + green, 120 - red - green));
  }
  return scene;
}

// The gray levels 80 to 169, in columns 0 to 89. They make one shade, centred on their mean.
constexpr double kRampVariance = (90 * 90 - 1) / 12.0;

void DrawRamp(Scene& scene, int top, int bottom, int tint = 0) {
  for (int x = 0; x < 90; ++x) {
    // The tint moves red and blue in opposite directions, so it changes the chroma but not the sum
    // of the channels.
    scene.Fill({x, top, x + 1, bottom}, Rgb(80 + x + tint, 80 + x, 80 + x - tint));
  }
}

// The score rises by 1 over 400 units of spread. The plain ramp's 674.92 gives about 0.416.
double PhotoScoreAtSpread(double spread) { return (spread - 548.45) / 400 + 0.1; }

// For spreads this small PhotoScoreAtSpread is negative, yet the photo score stays at 0.1 and the
// drawing score at 1.1.
TEST(ColourLikeness, AFlatColourIsADrawing) {
  for (const Colour colour : {Gray(0), Gray(255), Rgb(40, 90, 200), Rgb(255, 0, 0), Rgb(0, 255, 0),
                              Rgb(0, 255, 255), Rgb(255, 0, 255)}) {
    EXPECT_EQ(ScoresOf(Scene(30, 30, colour)), kDrawing);
    EXPECT_EQ(ScoresOf(Scene(1, 1, colour)), kDrawing);
  }
}

TEST(ColourLikeness, FourteenColoursMakeAPhoto) {
  EXPECT_EQ(ScoresOf(ColourPatches(13)), kDrawing);
  EXPECT_EQ(ScoresOf(ColourPatches(14)), kPhoto);
  // This is the largest number of patches that still gives a plain photo; 99 give different scores
  // in the last test.
  EXPECT_EQ(ScoresOf(ColourPatches(98)), kPhoto);
}

TEST(ColourLikeness, FifteenShadesMakeAPhotoInGrayInputToo) {
  const auto scoresOfShades = [](int count) {
    std::vector<std::uint8_t> pixels;
    // Each shade fills one row of 100 pixels, 16 levels from the next. The fifteenth is 20 + 16 *
    // 14 = 244, which still fits in a byte.
    for (int i = 0; i < count; ++i) pixels.insert(pixels.end(), 100, 20 + 16 * i);
    VardenmorContext context;
    EXPECT_EQ(InternalizeData(context, {8, {100, count}, {75, 75}, pixels.data()}), VS_OK);
    return ScoresOf(context);
  };
  EXPECT_EQ(scoresOfShades(14), kDrawing);
  EXPECT_EQ(scoresOfShades(15), kPhoto);
}

TEST(ColourLikeness, RisesWithTheSpreadAboutTheCentres) {
  Scene scene(90, 26);
  DrawRamp(scene, 0, 26);
  const ClassScores scores = ScoresOf(scene);
  EXPECT_NEAR(scores.photo, PhotoScoreAtSpread(kRampVariance), 1e-9);
  EXPECT_NEAR(scores.photo + scores.drawing, 1.2, 1e-9);

  // Both tints fill over a quarter of the box, so they weigh the same and every pixel is one chroma
  // bin off the centre. That counts once in the colour spread and twice by itself.
  DrawRamp(scene, 0, 8, 3);
  // The 3 is that one plus two, and adds 3 / 400 = 0.0075 to the score.
  EXPECT_NEAR(ScoresOf(scene).photo, PhotoScoreAtSpread(kRampVariance + 3), 1e-9);
}

TEST(ColourLikeness, NearBlackPixelsCountOnlyBesideExactlyOneBlackShade) {
  // The ramp's 1170 pixels and patches of 130. A flat shade's centre is 3 levels above it.
  const auto photoScoreWith = [](const std::vector<Colour>& patches) {
    Scene scene(90 + 10 * static_cast<int>(patches.size()), 13);
    DrawRamp(scene, 0, 13);
    for (int i = 0; i < std::ssize(patches); ++i) {
      scene.Fill({90 + 10 * i, 0, 100 + 10 * i, 13}, patches[i]);
    }
    return ScoresOf(scene).photo;
  };
  const double ramp = 1170 * kRampVariance;
  // The black patch is left out of both the sum and the pixel count, so the ramp's own variance
  // remains.
  EXPECT_NEAR(photoScoreWith({Gray(8)}), PhotoScoreAtSpread(kRampVariance), 1e-9);
  // Gray(10) makes the one black shade, and the Gray(8) pixels now count too: 8 squared for each
  // of them, 3 squared for each of Gray(10), over 1170 + 260 pixels.
  EXPECT_NEAR(photoScoreWith({Gray(8), Gray(10)}),
              PhotoScoreAtSpread((ramp + 130 * 64 + 130 * 9) / 1430), 1e-9);
  // The third patch makes a second black shade, so Gray(8) drops out again. The 260 pixels are
  // those of the other two patches.
  EXPECT_NEAR(photoScoreWith({Gray(8), Gray(10), Rgb(12, 3, 3)}),
              PhotoScoreAtSpread((ramp + 260 * 9) / 1430), 1e-9);
}

TEST(ColourLikeness, EachNonTextComponentIsJudgedByItsOwnPixelsInsideTheImage) {
  VardenmorContext context = test::Load(ColourPatches(99));
  const ClassScores earlier{.text = 0.7};
  VardenmorComponent narrow = NonText({0, 20, 0, 10});
  // The box now spans all the patches while the shape still covers two. A score taken from the box
  // would not be kDrawing.
  narrow.m_box = {0, 990, 0, 10};
  VardenmorComponent text = NonText({0, 200, 0, 10});
  text.m_nonText = false;
  // The third component reaches past the image and is judged by the 20 patches inside it. The last
  // starts at x = 990, where the image ends, so it has no pixels and keeps its scores.
  context.m_components = {NonText({0, 990, 0, 10}), narrow, NonText({-5, 200, -5, 15}), text,
                          NonText({990, 999, 0, 10})};
  for (VardenmorComponent& component : context.m_components) component.m_scores = earlier;

  ScoreColourClusters(context);

  const ClassScores tooManySummits{0.1, 0.1, 0.36, 0.34, 0.1};
  EXPECT_EQ(context.m_components[0].m_scores, tooManySummits);
  EXPECT_EQ(context.m_components[1].m_scores, kDrawing);
  EXPECT_EQ(context.m_components[2].m_scores, kPhoto);
  EXPECT_EQ(context.m_components[3].m_scores, earlier);
  EXPECT_EQ(context.m_components[4].m_scores, earlier);
}

}  // namespace
}  // namespace vesparol::imagelib
