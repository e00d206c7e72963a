#include "zoning/regions/text_zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Label kDarkCode = 255;

ZoningState Page(Size size) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(size, 255);
  state.m_levelMap = ByteMap(size, 0);
  state.m_levelCount = kLevelCount;
  BlobRecord page;
  page.ReplaceShape(test::BoxShape(size.Bounds()));
  page.m_outline = BoxOutline(size.Bounds());
  page.m_isLevelBlob = true;
  page.m_isPhotoBlob = true;  // As every level blob leaves extraction.
  state.m_blobs.push_back(page);
  return state;
}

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
  ZoningState empty = Page({0, 0});
  empty.m_blobs.clear();
  EXPECT_EQ(GroupBlobsIntoTextZones(empty), ZS_OK);
  ZoningState page = Page({100, 100});
  page.m_blobs.clear();
  EXPECT_EQ(GroupBlobsIntoTextZones(page), ZS_OK);
  EXPECT_TRUE(page.m_blobs.empty());
}

// A line of ten letters of varied widths, 8 pixels high and 2 apart, is gathered into text
// zones: fewer blobs than letters, each letter inside a zone that is text, and the page stays.
TEST(TextZones, ALineOfLettersIsGatheredIntoZones) {
  ZoningState state = Page({200, 60});
  const int widths[] = {5, 7, 4, 8, 6, 3, 7, 5, 9, 6};
  std::vector<Box> letters;
  int x = 20;
  for (const int width : widths) {
    letters.push_back({x, x + width, 20, 28});
    AddMark(state, letters.back());
    x += width + 2;
  }
  ASSERT_EQ(GroupBlobsIntoTextZones(state), ZS_OK);
  EXPECT_LT(state.m_blobs.size(), letters.size());
  EXPECT_TRUE(state.m_blobs[0].m_isLevelBlob);
  for (const Box& letter : letters) {
    const bool inZone = std::ranges::any_of(state.m_blobs, [&](const BlobRecord& zone) {
      return !zone.m_isLevelBlob && !zone.m_isPhotoBlob && BoxInsideBox(letter, zone.m_box);
    });
    EXPECT_TRUE(inZone) << letter.x0;
  }
}

}  // namespace
}  // namespace vesparol::zoning
