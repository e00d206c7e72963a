#include "control/interframe_gaps.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <string>

#include "services/log.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::HasSubstr;

class InterframeGapsTest : public ::testing::Test {
 protected:
  InterframeGapsTest() { ParameterStore::Clear(); }
  ~InterframeGapsTest() override { ParameterStore::Clear(); }

  // Frames in scan pixels, on a scan twice as large as the image when `scale` is 0.5.
  InterframeGaps Sample(const RgbImage& image, std::initializer_list<PixelRect> frames,
                        double scale = 1) {
    ResultList list;
    list.Reset({image.Width(), image.Height(), 1000, 1000, scale}, kColourTypeColour);
    for (const PixelRect frame : frames) {
      list.Add({frame.left, frame.top, frame.right, frame.bottom, 0.0, 0, kColourTypeColour});
    }
    InterframeGaps gaps{};
    SampleInterframeGaps(image, list, gaps);
    EXPECT_EQ(ParameterStore::GetAddress<InterframeGap>(param::interframeGaps), gaps.data());
    return gaps;
  }

  test::Sandbox m_sandbox;
};

void PaintBase(RgbImage& image, PixelRect rect) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const auto pixel = image.At(x, y);
      pixel[0] = 200;
      pixel[1] = 120;
      pixel[2] = 60;
    }
  }
}

// Film base in columns 30 to 49 of rows 41 to 50, and white beside it.
RgbImage BaseBetweenColumns30And50() {
  RgbImage image(100, 100, 9);
  FillRect24(image, {0, 41, 100, 51}, 255);
  PaintBase(image, {30, 41, 50, 51});
  return image;
}

TEST_F(InterframeGapsTest, TheMiddleHalfOfAGapOfUpToFourRowsIsSampled) {
  const RgbImage image = BaseBetweenColumns30And50();
  const PixelRect upper{20, 10, 60, 40};
  const struct {
    int lowerTop;
    int red, green, blue;
  } cases[] = {{44, 200, 120, 60}, {46, 200, 120, 60}, {30, 0, 0, 0}};
  for (const auto& [lowerTop, red, green, blue] : cases) {
    const InterframeGaps gaps = Sample(image, {upper, {20, lowerTop, 60, 90}});
    EXPECT_THAT(gaps[0], FieldsAre(20, 60, red, green, blue)) << lowerTop;
  }
  // Five rows are too many.
  EXPECT_THAT(Sample(image, {upper, {20, 47, 60, 90}})[0], FieldsAre(0, 0, 0, 0, 0));
}

TEST_F(InterframeGapsTest, IsMeasuredInAnalysisPixelsAndLoggedInScanPixels) {
  SetLogFileName("_AnalysisLog.txt");
  ParameterStore::Set(param::logEnabled, 1);
  const InterframeGaps gaps =
      Sample(BaseBetweenColumns30And50(), {{40, 20, 120, 80}, {40, 90, 120, 150}}, 0.5);
  EXPECT_THAT(gaps[0], FieldsAre(40, 120, 200, 120, 60));
  EXPECT_THAT(m_sandbox.ReadText("_AnalysisLog.txt"),
              HasSubstr("Interframe Gap - Left: 40, Top: 82, Right: 120,Bottom: 88, R->200, "
                        "G->120, B->60\n"));
}

TEST_F(InterframeGapsTest, AWindowOffTheImageIsClipped) {
  // Read without clipping, the columns left of the image would be the end of the row above.
  RgbImage image(100, 100, 9);
  PaintBase(image, {0, 41, 100, 51});
  EXPECT_THAT(Sample(image, {{-60, 10, 100, 40}, {-60, 44, 100, 90}})[0],
              FieldsAre(-60, 100, 200, 120, 60));
  EXPECT_THAT(Sample(image, {{150, 300, 400, 380}, {150, 382, 400, 500}})[0],
              FieldsAre(150, 400, 0, 0, 0));
}

TEST_F(InterframeGapsTest, EachOfTheFirstFiveColumnsGivesItsFirstNarrowGap) {
  const RgbImage image(100, 100, 50);
  const InterframeGaps gaps = Sample(image, {// Its first gap is too wide, and its third too late.
                                             {0, 0, 10, 10},
                                             {1, 20, 10, 30},
                                             {2, 34, 10, 40},
                                             {3, 42, 10, 50},
                                             // No narrow gap here.
                                             {20, 0, 30, 10},
                                             {20, 30, 30, 40},
                                             {40, 0, 50, 10},
                                             {41, 14, 50, 20},
                                             {60, 0, 65, 10},
                                             {60, 14, 65, 20},
                                             {70, 0, 75, 10},
                                             {70, 14, 75, 20},
                                             {80, 0, 85, 10},
                                             {80, 14, 85, 20},
                                             // A sixth column.
                                             {90, 0, 95, 10},
                                             {90, 14, 95, 20}});
  EXPECT_THAT(gaps, ElementsAre(FieldsAre(1, 10, 50, 50, 50), FieldsAre(40, 50, 50, 50, 50),
                                FieldsAre(60, 65, 50, 50, 50), FieldsAre(70, 75, 50, 50, 50),
                                FieldsAre(80, 85, 50, 50, 50)));
}

TEST_F(InterframeGapsTest, TheRecordsArePublishedAlsoWhenNothingWasSampled) {
  EXPECT_THAT(Sample(RgbImage(10, 10), {}), ElementsAre(FieldsAre(0, 0, 0, 0, 0), testing::_,
                                                        testing::_, testing::_, testing::_));
}

}  // namespace
}  // namespace vesparol
