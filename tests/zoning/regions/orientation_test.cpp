/*
 * Checks how a text direction spreads from decided blobs to undecided ones, and when a page counts
 * as turned by 90. Blob records are built by hand with a direction, an area and a parent index.
 * They go to the vote as a bare list, or to the page decision inside a state that also carries
 * image size and resolution. Both calls write their results in place, so the tests read back the
 * same blobs or the state's orientation. Blob directions are compared as one three-way value
 * folded from two flags.
 */
#include "zoning/regions/orientation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vesparol::zoning {
namespace {

constexpr int kDpi = 75;  // A square inch is 5625 pixels.
constexpr Size kImage{300, 300};

enum Text { kUndecided, kHorizontal, kVertical };

// The box stays 10 x 10 whatever the area, so cases that differ in area alone test the weight of
// the vote. The parent is an index into the blob list; with the default of 0, the first blob is
// its own parent and the others are its children.
BlobRecord Blob(Text text, std::int64_t area = 100, int parent = 0) {
  BlobRecord blob;
  blob.m_area = area;
  blob.m_box = {10, 20, 10, 20};
  blob.m_parent = parent;
  blob.m_orientationDecided = text != kUndecided;
  // An undecided blob carries true here as well, so this flag means nothing until the decided flag
  // is checked, as TextOf does first.
  blob.m_horizontalText = text != kVertical;
  return blob;
}

Text TextOf(const BlobRecord& blob) {
  if (!blob.m_orientationDecided) return kUndecided;
  return blob.m_horizontalText ? kHorizontal : kVertical;
}

std::vector<Text> TextsOf(const std::vector<BlobRecord>& blobs) {
  std::vector<Text> texts;
  for (const BlobRecord& blob : blobs) texts.push_back(TextOf(blob));
  return texts;
}

ZoningState StateWith(std::vector<BlobRecord> blobs) {
  ZoningState state;
  // The 300 x 300 size matters to the photo cases below, where a box from 1 to 299 lies just
  // inside the page.
  state.m_gray = ByteMap(kImage);
  state.m_resolution = {kDpi, kDpi};
  state.m_blobs = std::move(blobs);
  return state;
}

TEST(VoteBlobOrientation, DecidesOnlyWhenTheDecidedAreaIsLopsided) {
  struct Case {
    const char* what;
    std::vector<BlobRecord> blobs;
    std::vector<Text> expected;
  };
  // With both directions present, 900 falls short of 10 x 100 = 1000, while 950 exceeds 10 x 50 =
  // 500. A lopsided vote then fills in the undecided blobs but leaves the decided minority as it
  // was.
  const std::vector<Case> cases = {
      {"one direction takes every blob, even a decided one of no area",
       {Blob(kHorizontal, 50), Blob(kVertical, 0), Blob(kUndecided)},
       {kHorizontal, kHorizontal, kHorizontal}},
      {"likewise vertical", {Blob(kVertical, 50), Blob(kUndecided)}, {kVertical, kVertical}},
      {"900 to 100 is not ten to one",
       {Blob(kHorizontal, 900), Blob(kVertical, 100), Blob(kUndecided)},
       {kHorizontal, kVertical, kUndecided}},
      {"950 to 50 is",
       {Blob(kHorizontal, 950), Blob(kVertical, 50), Blob(kUndecided)},
       {kHorizontal, kVertical, kHorizontal}},
      {"50 to 950 the other way",
       {Blob(kHorizontal, 50), Blob(kVertical, 950), Blob(kUndecided)},
       {kHorizontal, kVertical, kVertical}},
      {"nothing decided", {Blob(kUndecided), Blob(kUndecided)}, {kUndecided, kUndecided}},
  };
  // Copied by value because the vote changes the blobs in place and the table is const.
  for (Case c : cases) {
    VoteBlobOrientation(c.blobs);
    EXPECT_EQ(TextsOf(c.blobs), c.expected) << c.what;
  }
}

TEST(DecidePageOrientation, VerticalTextMustWinByASquareInch) {
  struct Case {
    std::int64_t horizontal;
    std::int64_t vertical;
    int expected;
  };
  // 10000 - 5625 = 4375.
  for (const Case c : {Case{4000, 10000, 90}, Case{5000, 10000, 0}, Case{0, 5626, 90}}) {
    ZoningState state = StateWith({Blob(kHorizontal, c.horizontal), Blob(kVertical, c.vertical)});
    DecidePageOrientation(state);
    EXPECT_EQ(state.m_orientation, c.expected) << c.horizontal << " against " << c.vertical;
  }
}

// The text totals 5000, under the 5625 of a square inch. Adding the photo's 6000 to the vertical
// side would give 8000 - 5625 = 2375, still below 3000, so the margin rule alone would not turn
// the page.
TEST(DecidePageOrientation, WithLittleTextAFramedVerticalPhotoDecides) {
  BlobRecord framed = Blob(kVertical, 6000);
  framed.m_isPhotoBlob = true;
  framed.m_box = {1, 299, 1, 299};
  // Both variants start from the framed photo and change one property each, so a result of 0 can
  // be put down to that property.
  BlobRecord onBorder = framed;
  onBorder.m_box.x0 = 0;
  BlobRecord levelBlob = framed;
  levelBlob.m_isLevelBlob = true;
  const std::vector<BlobRecord> text = {Blob(kHorizontal, 3000), Blob(kVertical, 2000)};
  struct Case {
    const char* what;
    BlobRecord photo;
    int expected;
  };
  for (const Case& c : {Case{"framed", framed, 90}, Case{"on the border", onBorder, 0},
                        Case{"a level blob", levelBlob, 0}}) {
    std::vector<BlobRecord> blobs = text;
    blobs.push_back(c.photo);
    ZoningState state = StateWith(blobs);
    DecidePageOrientation(state);
    EXPECT_EQ(state.m_orientation, c.expected) << c.what;
  }
}

TEST(DecidePageOrientation, AnEmptyListKeepsThePageOrientation) {
  ZoningState state = StateWith({});
  // Starts from 90 because a result of 0 could not be told from a reset.
  state.m_orientation = 90;
  DecidePageOrientation(state);
  EXPECT_EQ(state.m_orientation, 90);
}

TEST(DecidePageOrientation, OneParentDecidesByTheTextOrTheLastLevelBlob) {
  BlobRecord verticalLevel = Blob(kVertical, 90000);
  verticalLevel.m_isLevelBlob = true;
  BlobRecord undecidedLevel = Blob(kUndecided, 90000);
  undecidedLevel.m_isLevelBlob = true;
  struct Case {
    const char* what;
    std::vector<BlobRecord> blobs;
    std::vector<Text> expected;
  };
  // A level blob of 90000 is outweighed by text of area 10, and serves as a fallback when no text
  // is decided. The level blob's own decided direction is kept.
  const std::vector<Case> cases = {
      {"level blobs give no evidence",
       {verticalLevel, Blob(kUndecided), Blob(kUndecided)},
       {kVertical, kVertical, kVertical}},
      {"text does",
       {verticalLevel, Blob(kHorizontal, 10), Blob(kUndecided)},
       {kVertical, kHorizontal, kHorizontal}},
      {"nothing decided is horizontal",
       {undecidedLevel, Blob(kUndecided)},
       {kHorizontal, kHorizontal}},
  };
  for (const Case& c : cases) {
    ZoningState state = StateWith(c.blobs);
    DecidePageOrientation(state);
    EXPECT_EQ(TextsOf(state.m_blobs), c.expected) << c.what;
  }
}

TEST(DecidePageOrientation, NestedGroupsDecideBottomUp) {
  // The page 0 holds panel 1 and caption 5; panel 1 holds inner panel 2 and vertical text 4;
  // inner panel 2 holds only blob 3, which has no evidence of its own and waits for panel 1.
  std::vector<BlobRecord> blobs = {Blob(kUndecided, 90000, 0), Blob(kUndecided, 20000, 0),
                                   Blob(kUndecided, 5000, 1),  Blob(kUndecided, 100, 2),
                                   Blob(kVertical, 100, 1),    Blob(kHorizontal, 100, 0)};
  ZoningState state = StateWith(blobs);
  DecidePageOrientation(state);
  // Text 4 makes its sibling, inner panel 2, vertical, and blob 3 follows. Panel 1 takes its
  // direction from caption 5 beside it, not from the vertical text it holds.
  EXPECT_EQ(TextsOf(state.m_blobs), (std::vector<Text>{kHorizontal, kHorizontal, kVertical,
                                                       kVertical, kVertical, kHorizontal}));
}

TEST(DecidePageOrientation, BlobsThatAreEachOthersParentsEnd) {
  // Blobs 1 and 2 name each other as parent, so following parents upward never reaches blob 0, and
  // parent 7 is past the end of a list of five. Blob 3 is the sole evidence, and its direction
  // must reach all of them, not the horizontal default.
  std::vector<BlobRecord> blobs = {Blob(kUndecided, 90000, 0), Blob(kUndecided, 100, 2),
                                   Blob(kUndecided, 100, 1), Blob(kVertical, 100, 1),
                                   Blob(kUndecided, 100, 7)};
  ZoningState state = StateWith(blobs);
  DecidePageOrientation(state);
  EXPECT_EQ(TextsOf(state.m_blobs),
            (std::vector<Text>{kVertical, kVertical, kVertical, kVertical, kVertical}));
}

}  // namespace
}  // namespace vesparol::zoning
