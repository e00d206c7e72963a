#include "zoning/regions/text_zones.h"

#include <gtest/gtest.h>

#include <vector>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr Label kDarkCode = 255;

// A letter of thin strokes: the sides of its box and a bar across the middle, all ink.
void AddMark(ZoningState& state, const Box& box) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const bool stroke = x == box.x0 || x == box.x1 - 1 || y == box.y0 || y == box.y1 - 1 ||
                          y == (box.y0 + box.y1) / 2;
      if (stroke) state.m_levelMap.At(x, y) = kDarkCode;
    }
  }
  BlobRecord blob;
  blob.ReplaceShape(test::BoxShape(box));
  blob.m_outline = BoxOutline(box);
  state.m_blobs.push_back(blob);
}

TEST(TextZones, NothingToGroupIsDone) {
  ZoningState empty = PageUnderOneLevelBlob({0, 0});
  empty.m_blobs.clear();
  EXPECT_EQ(GroupBlobsIntoTextZones(empty), ZS_OK);
  ZoningState page = PageUnderOneLevelBlob({100, 100});
  page.m_blobs.clear();
  EXPECT_EQ(GroupBlobsIntoTextZones(page), ZS_OK);
  EXPECT_TRUE(page.m_blobs.empty());
}

// Ten letters of the given widths, 8 pixels high and 2 apart, from x = 20.
std::vector<Box> AddLine(ZoningState& state, const std::vector<int>& widths) {
  std::vector<Box> letters;
  int x = 20;
  for (const int width : widths) {
    letters.push_back({x, x + width, 20, 28});
    AddMark(state, letters.back());
    x += width + 2;
  }
  return letters;
}

// The index of the text zone that holds the letter; kNone when none does.
int ZoneOf(const ZoningState& state, const Box& letter) {
  for (int i = 0; i < std::ssize(state.m_blobs); ++i) {
    const BlobRecord& zone = state.m_blobs[i];
    if (!zone.m_isLevelBlob && !zone.m_isPhotoBlob && BoxInsideBox(letter, zone.m_box)) return i;
  }
  return kNone;
}

// Letters up to 7 wide show their line as one row band, so the line is gathered along itself
// into one zone, and the page stays.
TEST(TextZones, ALineOfLettersIsGatheredIntoOneZone) {
  ZoningState state = PageUnderOneLevelBlob({200, 60});
  const std::vector<Box> letters = AddLine(state, {5, 7, 4, 6, 5, 3, 7, 5, 6, 4});
  ASSERT_EQ(GroupBlobsIntoTextZones(state), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  EXPECT_TRUE(state.m_blobs[0].m_isLevelBlob);
  for (const Box& letter : letters) EXPECT_EQ(ZoneOf(state, letter), 1) << letter.x0;
}

// In a letter 8 or 9 wide only the three bars of its 8 rows hold 35 % of the ink of the fullest
// row, fewer than the 4 rows a profile this short needs to be smoothed, and one bar alone is too
// thin for a band: the letter shows no row band. Gathering along the line takes only pieces whose
// band is as tall as the line's, so such a letter stands in the way and splits the line.
TEST(TextZones, ALetterWithoutARowBandSplitsTheLine) {
  ZoningState state = PageUnderOneLevelBlob({200, 60});
  const std::vector<Box> letters = AddLine(state, {5, 7, 4, 8, 6, 3, 7, 5, 9, 6});
  ASSERT_EQ(GroupBlobsIntoTextZones(state), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 5u);
  EXPECT_TRUE(state.m_blobs[0].m_isLevelBlob);
  std::vector<int> zones;
  for (const Box& letter : letters) zones.push_back(ZoneOf(state, letter));
  EXPECT_EQ(zones, (std::vector<int>{1, 1, 1, 2, 3, 3, 3, 3, 4, 4}));
}

}  // namespace
}  // namespace vesparol::zoning
