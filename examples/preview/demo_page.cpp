// A letter on the glass, turned a little as a page laid by hand is: a bold heading over a rule,
// then two columns, the right one under a photograph. The print is that of the tests, so the
// demo shows the zoning what they show it.

#include "demo_beds.h"
#include "support/printed_text.h"
#include "support/scene.h"

namespace demo {
namespace {

using vesparol::PixelRect;
using vesparol::test::Gray;

// A letter-size page on a bed as long as A4.
constexpr int kBedWidth = 638;
constexpr int kBedHeight = 877;
constexpr PixelRect kPage = {0, 0, 638, 825};
constexpr double kPageSkewDegrees = 2.0;  // Counter-clockwise.

constexpr vesparol::test::Colour kLid = Gray(240);
constexpr vesparol::test::Colour kPaper = Gray(252);
constexpr vesparol::test::Colour kInk = Gray(30);
constexpr int kNoiseLevels = 2;
constexpr std::uint32_t kNoiseSeed = 7;
constexpr std::uint32_t kPhotographSeed = 3;

// An inch of margin all round; the columns are parted by a quarter inch.
constexpr PixelRect kHeading = {75, 75, 360, 82};
constexpr PixelRect kRule = {75, 92, 563, 93};
constexpr PixelRect kLeftColumn = {75, 110, 310, 750};
constexpr PixelRect kPhotograph = {329, 110, 563, 280};
constexpr PixelRect kRightColumn = {329, 298, 563, 750};

// The same letters twice, a pixel apart, make their strokes bold.
void DrawHeading(vesparol::test::Scene& page) {
  vesparol::test::DrawText(page, kHeading, kInk);
  vesparol::test::DrawText(
      page, {kHeading.left + 1, kHeading.top, kHeading.right + 1, kHeading.bottom}, kInk);
}

}  // namespace

vesparol::RgbImage DrawPage() {
  vesparol::test::Scene bed(kBedWidth, kBedHeight, kLid);
  bed.Turn(kPageSkewDegrees, (kPage.left + kPage.right) / 2.0, (kPage.top + kPage.bottom) / 2.0);
  bed.Fill(kPage, kPaper);
  DrawHeading(bed);
  bed.Fill(kRule, kInk);
  vesparol::test::DrawText(bed, kLeftColumn, kInk);
  bed.Print(kPhotograph, kPhotographSeed);
  vesparol::test::DrawText(bed, kRightColumn, kInk);
  return bed.AddNoise(kNoiseLevels, kNoiseSeed).Image();
}

}  // namespace demo
