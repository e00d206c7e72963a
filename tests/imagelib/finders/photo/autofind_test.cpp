// Whole beds, from the loaded image to the regions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "imagelib/finders/photo/skew_agreement.h"
#include "imagelib/imagelib.h"
#include "regiontoolkit/map_rects.h"
#include "services/bitmap_dump.h"
#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/noise.h"
#include "support/sandbox.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::Gray;
using test::PrintKind;
using test::Scene;
using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

constexpr double kDegree = std::numbers::pi / 180;

Scene Bed() { return Scene(638, 877, Gray(240)); }

struct Finding : VardenmorContext {
  double skewConfidence = 0;
};

// With the noise that every real scan has.
Finding Find(Scene scene, int bedStart = 230, int bedEnd = 255) {
  Finding finding{test::Load(scene.AddNoise(3, 1))};
  const AutofindResult result = VardenmorCropToRectangle(finding, bedStart, bedEnd);
  EXPECT_EQ(result.status, VS_OK);
  finding.skewConfidence = result.skewConfidence;
  return finding;
}

// A print that is all detail, so that there are edges throughout.
Scene& BusyPrint(Scene& scene, PixelRect rect) {
  test::Noise noise(2);
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      scene.Fill({x, y, x + 1, y + 1}, Gray(static_cast<std::uint8_t>(noise.Between(40, 170))));
    }
  }
  return scene;
}

Box DrawnBox(const Scene& scene) {
  const PixelRect drawn = scene.DrawnBounds();
  return {drawn.left, drawn.right, drawn.top, drawn.bottom};
}

MATCHER_P2(IsNearBox, box, pixels, "") {
  return std::abs(arg.x0 - box.x0) <= pixels && std::abs(arg.x1 - box.x1) <= pixels &&
         std::abs(arg.y0 - box.y0) <= pixels && std::abs(arg.y1 - box.y1) <= pixels;
}

auto IsPhotoAt(const Box& box, int pixels = 0) {
  return AllOf(Field("box", &VardenmorRegion::m_box, IsNearBox(box, pixels)),
               Field("type", &VardenmorRegion::m_type, VardenmorClass::PHOTO),
               Field("histograms", &VardenmorRegion::m_histograms, testing::SizeIs(4)));
}

auto IsSure() { return Field("confidence", &VardenmorRegion::m_confidence, 1000.0); }

auto IsTurnedClockwise(double degrees) {
  return Field("skew", &VardenmorRegion::m_Skew, DoubleNear(degrees * kDegree, 0.3 * kDegree));
}

TEST(Autofind, NeedsAResolutionButNoPixels) {
  const struct {
    Size size;
    int dpi;
    VardenmorStatus status;
  } cases[] = {
      {{8, 8}, 0, VS_BAD_RESOLUTION}, {{0, 8}, 75, VS_OK},  {{1, 1}, 75, VS_OK},
      {{1, 64}, 75, VS_OK},           {{64, 1}, 75, VS_OK}, {{8, 8}, 1, VS_OK},
  };
  const std::uint8_t black[64] = {};
  for (const auto& [size, dpi, status] : cases) {
    VardenmorContext context;
    ASSERT_EQ(InternalizeData(context, {8, size, {dpi, dpi}, black}), VS_OK);
    EXPECT_EQ(VardenmorCropToRectangle(context, 0, 0).status, status)
        << size.width << " by " << size.height << " at " << dpi;
  }
}

TEST(Autofind, AFlatImageHasNoRegion) {
  for (const std::uint8_t level : {240, 255}) {
    VardenmorContext context = test::Load(Scene(638, 877, Gray(level)));
    EXPECT_EQ(VardenmorCropToRectangle(context, 0, 0).status, VS_OK);
    EXPECT_THAT(context.m_regions, IsEmpty());
  }
}

TEST(Autofind, LargePrintsAreFoundExactlyWithOrWithoutTheBedsLevels) {
  const Scene scene =
      Bed().Print({120, 480, 570, 780}, 1, PrintKind::kGray).Print({60, 70, 510, 370}, 2);
  for (const int bedStart : {0, 230}) {
    SCOPED_TRACE(bedStart);
    const Finding found = Find(scene, bedStart);
    ASSERT_THAT(found.m_regions,
                ElementsAre(IsPhotoAt({60, 510, 70, 370}), IsPhotoAt({120, 570, 480, 780})));
    EXPECT_THAT(found.m_regions, Each(AllOf(IsSure(), Field(&VardenmorRegion::m_Skew, 0.0))));
    EXPECT_TRUE(found.m_regions[0].m_isColour);
    EXPECT_FALSE(found.m_regions[1].m_isColour);
  }
}

TEST(Autofind, ATurnedPrintIsARectangleWithItsSkew) {
  const Scene scene = Bed().Turn(-5).Print({94, 288, 544, 588}, 1);
  const Finding found = Find(scene);
  ASSERT_THAT(found.m_regions,
              ElementsAre(AllOf(IsPhotoAt(DrawnBox(scene), 2), IsSure(), IsTurnedClockwise(5))));
  EXPECT_TRUE(found.m_regions[0].HasRectangleOutline());
}

// Together 14.2 square inches: enough for a mask, but too little to be believed outright.
TEST(Autofind, LikeSizedPrintsAreEachSquaredToTheirOwnSkew) {
  Scene scene = Bed().Print({60, 70, 260, 270}, 1);
  scene.Turn(4, 400, 600).Print({300, 500, 500, 700}, 2);
  EXPECT_THAT(
      Find(scene).m_regions,
      ElementsAre(AllOf(IsPhotoAt({60, 260, 70, 270}), IsSure(), IsTurnedClockwise(0)),
                  AllOf(IsPhotoAt({293, 507, 493, 707}, 2), IsSure(), IsTurnedClockwise(-4))));
}

// Together 15.5 square inches, and one more than twice the other.
TEST(Autofind, UnlikePrintsAreFoundByTheirEdgesButNeverTheBedBesideThem) {
  const PixelRect small{380, 100, 567, 250};
  const PixelRect large{60, 490, 323, 715};
  const auto isLarge = AllOf(IsPhotoAt(DrawnBox(Bed().Turn(-2).Print(large, 1)), 2), Not(IsSure()));
  EXPECT_THAT(Find(Bed().Print(small, 2).Turn(-2).Print(large, 1)).m_regions,
              UnorderedElementsAre(IsPhotoAt({380, 567, 100, 250}, 1), isLarge));

  // Turned alike, their edges also enclose pieces of bare bed.
  const auto isSmall = IsPhotoAt(DrawnBox(Bed().Turn(-2).Print(small, 2)), 2);
  EXPECT_THAT(Find(Bed().Turn(-2).Print(small, 2).Print(large, 1)).m_regions,
              AllOf(Contains(isLarge), Each(AnyOf(isSmall, isLarge))));
}

TEST(Autofind, TheEdgeSearchFindsAPrintTooSmallForTheBackgroundModel) {
  for (const double degrees : {0.0, 4.0}) {
    SCOPED_TRACE(degrees);
    const Scene scene = Bed().Turn(-degrees).Print({200, 300, 425, 450}, 1);
    const Finding found = Find(scene);
    EXPECT_THAT(found.m_regions, ElementsAre(AllOf(IsPhotoAt(DrawnBox(scene), 2),
                                                   IsTurnedClockwise(degrees), Not(IsSure()))));
    EXPECT_NEAR(found.m_Skew, degrees * kDegree, 0.3 * kDegree);
    EXPECT_GT(found.skewConfidence, 0.9);
  }
}

TEST(Autofind, WordsBesideAPrintAreLeftOver) {
  const Finding found = Find(Bed().Print({200, 100, 425, 250}, 1).Words({100, 400, 540, 500}));
  EXPECT_THAT(found.m_regions, ElementsAre(IsPhotoAt({200, 425, 100, 250}, 1)));
  EXPECT_EQ(CountForegroundInRect(found.m_residualMap, {0, 638, 0, 400}), 0);
  EXPECT_GT(CountForeground(found.m_residualMap), 8 * 17 * 100);  // Most of each word's 120.
}

TEST(Autofind, TheSurerSkewWinsAndGainsFromOneWithinTheTolerance) {
  const SkewEstimate words{2 * kDegree, 0.5};
  const struct {
    SkewEstimate edges;
    SkewEstimate page;
  } cases[] = {
      {{2.5 * kDegree, 0.75}, {2.5 * kDegree, 0.875}},
      {{2.5 * kDegree, 0.5}, {2 * kDegree, 0.75}},
      {{2.75 * kDegree, 0.75}, {2.75 * kDegree, 0.75}},
      {{1.25 * kDegree, 0.25}, words},
  };
  for (const auto& [edges, page] : cases) {
    EXPECT_DOUBLE_EQ(CombineSkewEstimates(words, edges).radians, page.radians);
    EXPECT_EQ(CombineSkewEstimates(words, edges).confidence, page.confidence);
  }
}

TEST(Autofind, WordsAloneAreOneRegionThatIsTurnedOnceThereAre260) {
  for (const int wordCount : {259, 260}) {
    SCOPED_TRACE(wordCount);
    Scene scene = Bed().Turn(-3);
    for (int word = 0; word < wordCount; ++word) {
      const Point at{100 + word % 13 * 30, 250 + word / 13 * 14};
      scene.Words({at.x, at.y, at.x + 20, at.y + 6});
    }
    const Finding found = Find(scene);
    ASSERT_THAT(found.m_regions, ElementsAre(AllOf(IsPhotoAt(DrawnBox(scene), 1),
                                                   Field(&VardenmorRegion::m_confidence, 0.0),
                                                   Field(&VardenmorRegion::m_Skew, 0.0))));
    const bool isTurned = wordCount == 260;
    EXPECT_NEAR(found.m_Skew, isTurned ? 3 * kDegree : 0.0, 0.3 * kDegree);
    EXPECT_EQ(found.skewConfidence > 0, isTurned);
    EXPECT_EQ(found.m_regions[0].m_area < found.m_regions[0].m_box.Area(), isTurned);
  }
}

TEST(Autofind, ABlockAgainstTheBorderExplainsTheWholeBed) {
  Scene scene = Bed();
  const Finding found = Find(BusyPrint(scene, {0, 0, 260, 200}));
  EXPECT_THAT(found.m_regions, ElementsAre(AllOf(IsPhotoAt({0, 260, 0, 200}), IsSure())));
  EXPECT_THAT(found.m_components, IsEmpty());
  EXPECT_EQ(found.m_residualMap, LabelMap(found.ImageSize()));
}

TEST(Autofind, DumpsTheEdgeMapOnlyWhenItSearchesIt) {
  const auto dumpsOf = [](const Scene& scene) {
    test::Sandbox sandbox;
    sandbox.SetSwitch("bitmaps");
    EnableMapDumps(true);
    Find(scene);
    EnableMapDumps(false);
    return sandbox.FileNames();
  };
  EXPECT_THAT(dumpsOf(Bed().Print({60, 70, 510, 370}, 1)), ElementsAre("_BkgndMap.bmp"));
  EXPECT_THAT(dumpsOf(Bed().Print({200, 300, 425, 450}, 1)),
              ElementsAre("_BkgndMap.bmp", "_EdgeMap.bmp"));
}

}  // namespace
}  // namespace vesparol::imagelib
