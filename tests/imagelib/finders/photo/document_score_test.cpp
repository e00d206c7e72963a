/*
 * Tests the score that tells whether an image holds a document, from 0 for no evidence towards 1.
 * The first group draws whole scenes and runs VardenmorScoreDocumentContent on them, in most cases
 * after VardenmorCropToRectangle has made its find. The second feeds hand-made components to the
 * two partial scores, one counting lines of text and the other square inches of pictures. In both
 * partial scores n units of evidence give 1 - 1 / 2^n, which a double holds exactly, so the tests
 * compare for equality.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imagelib/finders/photo/page_evidence.h"
#include "imagelib/imagelib.h"
#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/noise.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::Gray;
using test::Scene;

constexpr double kLimit = 0.95;
// At 75 dpi this is about 8.5 by 11.7 inches, and 75 x 75 pixels make a square inch.
constexpr Size kImage{638, 877};

Scene Bed() { return Scene(kImage.width, kImage.height, Gray(240)); }

// Words of one length would line up both ways and hide which way the lines run.
Scene BedWithParagraph(PixelRect rect) {
  Scene scene = Bed();
  test::Noise noise(1);
  for (int top = rect.top; top + 6 <= rect.bottom; top += 12) {
    // The condition reserves room for the widest word, so whatever width is drawn, no word crosses
    // the right side.
    for (int left = rect.left; left + 34 <= rect.right;) {
      const int width = noise.Between(12, 34);
      scene.Words({left, top, left + width, top + 6}, {.wordWidth = width});
      left += width + 5;
    }
  }
  return scene;
}

// Crops first and scores afterwards, on the same context. The number of finds is checked on both
// sides of the scoring, which must neither add nor drop one.
DocumentScore ScoreSingleFind(Scene scene) {
  VardenmorContext context = test::Load(scene.AddNoise(3, 1));
  EXPECT_EQ(VardenmorCropToRectangle(context, 230, 255).status, VS_OK);
  EXPECT_EQ(context.m_regions.size(), 1U);
  const DocumentScore score = VardenmorScoreDocumentContent(context, kLimit);
  EXPECT_EQ(score.status, VS_OK);
  EXPECT_EQ(context.m_regions.size(), 1U);
  return score;
}

TEST(DocumentContent, APrintAloneHasNoText) {
  const DocumentScore large = ScoreSingleFind(Bed().Print({60, 70, 510, 370}, 1));
  EXPECT_FALSE(large.hasText);
  EXPECT_EQ(large.score, 0);

  // The edge search leaves nothing over, so the print's own six square inches are scored.
  const DocumentScore small = ScoreSingleFind(Bed().Print({200, 300, 425, 450}, 1));
  EXPECT_FALSE(small.hasText);
  // The print measures 225 x 150 pixels, or 3 x 2 inches, and six halvings of the doubt leave
  // 1/64.
  EXPECT_EQ(small.score, 1 - 1.0 / 64);
}

TEST(DocumentContent, TextIsAPageWhetherItIsTheFindOrLiesBesideIt) {
  const Scene beside = Bed().Print({200, 100, 425, 250}, 1).Words({100, 400, 540, 550});
  for (const Scene& scene : {BedWithParagraph({100, 400, 540, 600}), beside}) {
    const DocumentScore score = ScoreSingleFind(scene);
    EXPECT_TRUE(score.hasText);
    // The second scene does hold a print, yet once text has decided the matter no pictures are
    // reported.
    EXPECT_FALSE(score.hasPictures);
    EXPECT_GT(score.score, 0.999);
  }
}

// Three square inches of each: a photo has many levels, and a drawing two.
TEST(DocumentContent, ScoresAnImageThatNoFinderHasSeen) {
  VardenmorContext context = test::Load(
      Bed().Print({100, 100, 325, 175}, 1).Fill({100, 400, 325, 475}, Gray(30)).AddNoise(3, 1));
  // Nothing was cropped before, so the context has no components yet, and the scoring has to find
  // them itself.
  const DocumentScore score = VardenmorScoreDocumentContent(context, kLimit);
  EXPECT_FALSE(score.hasText);
  EXPECT_TRUE(score.hasPictures);
  EXPECT_EQ(score.score, 1 - 1.0 / 64);
  ASSERT_EQ(context.m_components.size(), 2U);
  EXPECT_GT(context.m_components[0].m_scores.photo, 0.4);
  EXPECT_NEAR(context.m_components[1].m_scores.drawing, 0.7, 1e-9);
}

TEST(DocumentContent, NeedsPixelsAndAResolution) {
  const std::uint8_t black[4] = {};
  // One image has pixels but no resolution, the other a resolution but no width. Both are accepted
  // on loading and refused only by the scoring, with the same status.
  for (const InputImage& image :
       {InputImage{8, {2, 2}, {0, 0}, black}, InputImage{8, {0, 2}, {75, 75}, black}}) {
    VardenmorContext context;
    ASSERT_EQ(InternalizeData(context, image), VS_OK);
    EXPECT_EQ(VardenmorScoreDocumentContent(context, kLimit).status, VS_BAD_RESOLUTION);
  }
}

VardenmorComponent Scored(const Box& box, const ClassScores& scores) {
  VardenmorComponent component = ComponentFromShape(test::BoxShape(box));
  component.m_scores = scores;
  return component;
}

// The default score of 0.4 is just enough to count as text; 0.39 is not, as a case below shows.
VardenmorComponent Text(const Box& box, int rows, int columns = 0, double score = 0.4) {
  VardenmorComponent text = Scored(box, {.text = score});
  text.m_rowPeakCount = rows;
  text.m_columnPeakCount = columns;
  return text;
}

struct EvidenceCase {
  const char* what;
  std::vector<VardenmorComponent> components;
  double score;
};

// Five lines give 1 - 1/32 = 0.96875, while a block of two adds nothing. The larger of the row and
// column counts is used, not their sum: 1 and 5 count as five. Lines add up across blocks, so
// three blocks of three leave 1/512. At the border, a height of 120 over three rows is 40 to a
// width of 10 and does not count, but 123 gives 41 and does.
TEST(PageEvidence, EachLineOfABlockOfTextHalvesTheDoubt) {
  const Box inside{50, 250, 50, 110};
  const EvidenceCase cases[] = {
      {"nothing", {}, 0},
      {"two lines", {Text(inside, 2)}, 0},
      {"five lines", {Text(inside, 5)}, 0.96875},
      {"on its side", {Text(inside, 1, 5)}, 0.96875},
      {"hardly text", {Text(inside, 5, 0, 0.39)}, 0},
      {"three blocks", {Text(inside, 3), Text(inside, 3), Text(inside, 3)}, 0.998046875},
      {"at the border, 4.0 to 1", {Text({0, 10, 50, 170}, 3)}, 0},
      {"at the border, 4.1 to 1", {Text({0, 10, 50, 173}, 3)}, 0.875},
      {"the same on its side", {Text({50, 173, 867, 877}, 0, 3)}, 0.875},
  };
  for (const auto& [what, components, score] : cases) {
    EXPECT_EQ(ScoreComponentLines(components, kImage), score) << what;
  }
}

// A component of 225 x 75 pixels has three square inches, hence 0.875. A square inch of photo at
// the border, or of junk inside, is subtracted and leaves two, hence 0.75. Junk that covers the
// whole image subtracts nothing. The largest photo has over 73 square inches, but no more than ten
// are counted. A component with enough text does not count as a picture at all.
TEST(PageEvidence, PicturesWithinThePageCountForItAndTheRestAgainst) {
  const ClassScores photo{.junk = 0.1, .photo = 0.7};
  const ClassScores junk{.junk = 0.3, .photo = 0.3, .drawing = 0.3};
  const VardenmorComponent picture = Scored({50, 275, 50, 125}, photo);  // 3 square inches.
  const EvidenceCase cases[] = {
      {"a photo", {picture}, 0.875},
      {"a drawing", {Scored(picture.m_box, {.junk = 0.1, .drawing = 0.7})}, 0.875},
      {"text", {Scored(picture.m_box, {.text = 0.4, .photo = 0.6})}, 0},
      {"at the border", {Scored({0, 225, 50, 125}, photo)}, 0},
      {"and a square inch there", {picture, Scored({563, 638, 50, 125}, photo)}, 0.75},
      {"and one of junk", {picture, Scored({300, 375, 50, 125}, junk)}, 0.75},
      {"and junk all over", {picture, Scored(kImage.Bounds(), junk)}, 0.875},
      {"ten at most", {Scored({50, 600, 50, 800}, photo)}, 1 - 1.0 / 1024},
  };
  for (const auto& [what, components, score] : cases) {
    EXPECT_EQ(ScoreComponentAreas(components, kImage, {75, 75}), score) << what;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
