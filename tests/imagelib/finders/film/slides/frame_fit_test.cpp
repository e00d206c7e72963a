#include "imagelib/finders/film/slides/frame_fit.h"

#include <gtest/gtest.h>

#include "regiontoolkit/painting.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

const FrameFormat kFormat = FrameFormat::At(75);

// A mount of level 10, and a frame of level 20 in which only `seen` is bright.
ByteMap DarkSlide(const Box& frame, const Box& seen, Size image = {300, 300}) {
  ByteMap gray(image, 10);
  PaintRunShape(gray, test::BoxShape(frame).m_runs, 20);
  PaintRunShape(gray, test::BoxShape(seen).m_runs, 100);
  return gray;
}

Box Mirrored(const Box& box) { return {box.y0, box.y1, box.x0, box.x1}; }

TEST(SlideFrameFit, CompletesWhatIsSeenEitherWayUp) {
  const Box frame{100, 203, 100, 169};
  for (const Box& seen :
       {frame, Box{120, 203, 100, 169}, Box{100, 203, 130, 160}, Box{115, 190, 110, 150},
        Box{100, 140, 129, 169}, Box{130, 165, 100, 169}}) {
    SCOPED_TRACE(testing::PrintToString(seen));
    EXPECT_EQ(FitSlideFrame(DarkSlide(frame, seen), seen, kFormat).box, frame);
    EXPECT_EQ(
        FitSlideFrame(DarkSlide(Mirrored(frame), Mirrored(seen)), Mirrored(seen), kFormat).box,
        Mirrored(frame));
  }
}

// The long fit adds lines of 60 and leaves lines of 30; the short one leaves 34 lines of 60 too.
TEST(SlideFrameFit, ScoresBothLengthsAndKeepsTheWorseAsAnAlternative) {
  const Box seen{100, 140, 100, 140};
  const ByteMap gray = DarkSlide({100, 203, 100, 169}, seen);
  const auto fit = [&](Range search, SideLength side) {
    return FitSlideExtent(gray, seen, Axis::kRows, search, side, kFormat);
  };

  const ExtentFit both = fit({66, 203}, SideLength::kEither);
  EXPECT_EQ(both.extent, (Range{100, 203}));
  EXPECT_EQ(both.alternative, (Range{100, 169}));
  EXPECT_DOUBLE_EQ(both.longScore, 60.0 / 30);
  EXPECT_DOUBLE_EQ(both.shortScore, 60.0 / 45);

  const ExtentFit onlyShort = fit({90, 192}, SideLength::kEither);
  EXPECT_EQ(onlyShort.extent, (Range{100, 169}));
  EXPECT_FALSE(onlyShort.alternative);
  EXPECT_EQ(onlyShort.longScore, 0);

  EXPECT_EQ(fit({90, 192}, SideLength::kLong).extent, (Range{90, 192}));
}

// Were it not for the choice between them, both sides would be long, or both short.
TEST(SlideFrameFit, WithNothingToTellTheSidesApartTheFrameIsLandscape) {
  const Box seen{100, 140, 100, 140};
  const auto fit = [&](const Box& film) {
    return FitSlideFrame(DarkSlide(film, seen), seen, kFormat).box;
  };
  EXPECT_EQ(fit({100, 203, 100, 203}), (Box{100, 203, 100, 169}));
  EXPECT_EQ(fit({100, 169, 100, 169}), (Box{66, 169, 100, 169}));
}

TEST(SlideFrameFit, AnImageTooSmallForAFrameIsTakenWhole) {
  const Box seen{10, 50, 10, 50};
  const SlideFit fit = FitSlideFrame(DarkSlide(seen, seen, {68, 60}), seen, kFormat);
  EXPECT_EQ(fit.box, (Box{0, 68, 0, 60}));
  EXPECT_GT(fit.confidence, 0);
}

}  // namespace
}  // namespace vesparol::imagelib
