#include "control/refine/edge_snapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "control/refine/slide_frame.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

using testing::ElementsAre;

constexpr PixelRect kItem = {40, 30, 140, 110};

RgbImage BedWith(std::uint8_t bed, PixelRect item, std::uint8_t gray) {
  RgbImage image(200, 150, bed);
  FillRect24(image, item, gray);
  return image;
}

std::vector<int> OfEachSide(const SlideFrame& slot, int SideEntry::*field) {
  std::vector<int> values;
  for (const SlotSide side : kSlotSides) values.push_back(slot.Side(side).*field);
  return values;
}

class EdgeSnapperTest : public testing::Test {
 protected:
  EdgeSnapperTest() { ParameterStore::Set(param::analysisResolution, 75); }
  ~EdgeSnapperTest() override { ParameterStore::Clear(); }

  test::Sandbox m_sandbox;
};

TEST_F(EdgeSnapperTest, APrintsSidesMoveInOrOutToItsBorder) {
  const RgbImage image = BedWith(240, kItem, 80);
  const EdgeSnapper snapper(image, Polarity::kDarker);
  EXPECT_EQ(snapper.SnapPhotoRect({37, 27, 143, 113}, 0.1F), kItem);
  EXPECT_EQ(snapper.SnapPhotoRect({43, 25, 144, 108}, 0.1F), kItem);
  // The left side is too far inside, and keeps its own place rather than the margin's.
  EXPECT_EQ(snapper.SnapPhotoRect({60, 27, 143, 113}, 0.1F), (PixelRect{60, 30, 140, 110}));
}

TEST_F(EdgeSnapperTest, FilmLosesItsOutermostLineAndTheLogsTellHow) {
  for (const char* name : {"DebugLog", "SnapLog", "bitmaps"}) m_sandbox.SetSwitch(name);
  m_sandbox.WriteBytes("_LogSnap.txt", "old");
  const RgbImage image = BedWith(10, kItem, 200);
  const EdgeSnapper snapper(image, Polarity::kBrighter);

  EXPECT_EQ(snapper.SnapRect({37, 28, 141, 110}, 0.1F), (PixelRect{41, 31, 139, 109}));
  EXPECT_EQ(snapper.SnapRect({37, 35, 141, 110}, 0), (PixelRect{41, 35, 139, 110}));
  EXPECT_EQ(m_sandbox.ReadText("_LogSnap.txt"),
            "L 11    T 3    R 9    B 8\n"
            "L 4    T 0    R 2    B 0\n");
  EXPECT_EQ(m_sandbox.ReadBytes("_Laplace.bmp").size(), 54U + 200 * 150 * 3);
}

TEST_F(EdgeSnapperTest, RectanglesOffTheImageOrTooThinStayAsTheyAre) {
  const RgbImage image = BedWith(10, kItem, 200);
  const EdgeSnapper snapper(image, Polarity::kBrighter);
  for (const PixelRect rect :
       {PixelRect{300, 0, 400, 150}, PixelRect{140, 110, 40, 30}, PixelRect{20, 50, 160, 51},
        PixelRect{50, 50, 52, 53}, PixelRect{INT_MIN, INT_MAX, INT_MIN, INT_MAX}}) {
    EXPECT_EQ(snapper.SnapRect(rect, 0), rect);
    EXPECT_EQ(snapper.SnapPhotoRect(rect, 0), rect);
  }
  EXPECT_EQ(snapper.SnapRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0.1F).top, 31);

  SlideFrame slot({INT_MAX, INT_MIN}, 75);
  slot.Side(SlotSide::kTop).score = 99;
  snapper.SnapSlot(slot);
  EXPECT_THAT(OfEachSide(slot, &SideEntry::score), ElementsAre(0, 0, 0, 0));
}

// The slot is (39, 24, 111, 126) and is searched in 92 x 122 pixels. The opening's outermost lines
// are 255 in the Laplace map; the left and bottom ones lie further in than expected and score less.
TEST_F(EdgeSnapperTest, ASlotsSidesAreMeasuredButNotMoved) {
  const RgbImage image = BedWith(10, {41, 21, 113, 123}, 100);
  SlideFrame slot({75, 75}, 75);
  EdgeSnapper(image, Polarity::kBrighter).SnapSlot(slot);

  EXPECT_THAT(OfEachSide(slot, &SideEntry::snappedOffset), ElementsAre(3, -2, 1, -4));
  EXPECT_THAT(OfEachSide(slot, &SideEntry::score), ElementsAre(201, 199, 213, 187));
  EXPECT_EQ(slot.AdjustedRect(), (PixelRect{39, 24, 111, 126}));
}

// The slot (3, 44, 75, 146) is searched in (0, 34, 85, 150), and its edges are found 4, 11, 11 and
// 5 lines in. The offsets count the whole margin of 10 even where the image cuts it short.
TEST_F(EdgeSnapperTest, ASlotNearTheImagesBorderIsMeasuredFromTheWholeMargin) {
  const RgbImage image = BedWith(10, {3, 44, 75, 146}, 100);
  SlideFrame slot({39, 95}, 75);
  EdgeSnapper(image, Polarity::kBrighter).SnapSlot(slot);
  EXPECT_THAT(OfEachSide(slot, &SideEntry::snappedOffset), ElementsAre(-6, 1, -1, 5));
}

}  // namespace
}  // namespace vesparol
