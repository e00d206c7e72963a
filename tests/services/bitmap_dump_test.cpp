/*
 * Dumps small images into a sandbox folder and compares the resulting files byte for byte, or
 * checks that no file appeared. The fixture turns the "bitmaps" switch on and the separate flag
 * for maps off, so a map test has to raise that flag itself. The flag outlives a test, which is
 * why it is lowered again on destruction. Most tests read back a.bmp and skip the 54 header bytes.
 */
#include "services/bitmap_dump.h"

#include <gmock/gmock.h>

#include <climits>
#include <vector>

#include "services/bmp_writer.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Bytes = std::vector<std::uint8_t>;

class BitmapDump : public testing::Test {
 protected:
  BitmapDump() {
    m_sandbox.SetSwitch("bitmaps");
    EnableMapDumps(false);
  }
  ~BitmapDump() override { EnableMapDumps(false); }

  Bytes File(std::size_t from = 0, std::size_t count = std::string::npos) const {
    const std::string bytes = m_sandbox.ReadBytes("a.bmp").substr(from, count);
    return {bytes.begin(), bytes.end()};
  }
  Bytes Pixels() const { return File(54); }

  test::Sandbox m_sandbox;
};

// Rows are stored bottom first and each pixel blue first, so 10, 13, 26 leads as 26, 13, 10. A row
// of 3 bytes is padded to 4 by repeating its last byte, which makes 54 + 3 * 4 = 66 bytes.
TEST_F(BitmapDump, WritesTheWholeFileOfAColourImage) {
  DumpImageBmp("a.bmp", RgbImage(1, 3, Bytes{1, 2, 3, 4, 5, 6, 10, 13, 26}), 75);

  // clang-format off
  EXPECT_EQ(File(), (Bytes{
      'B', 'M',  66, 0, 0, 0,  0, 0, 0, 0,  54, 0, 0, 0,
      40, 0, 0, 0,  1, 0, 0, 0,  3, 0, 0, 0,  1, 0,  24, 0,  0, 0, 0, 0,  12, 0, 0, 0,
      0x89, 0x0B, 0, 0,  0x89, 0x0B, 0, 0,  // 2953 pixels a metre.
      0, 0, 0, 0,  0, 0, 0, 0,
      26, 13, 10,  10,
      6, 5, 4,  4,
      3, 2, 1,  1}));
  // clang-format on
}

TEST_F(BitmapDump, GrayIsTripledAndFullRowsAreNotPadded) {
  DumpImageBmp("a.bmp", BytePlaneView{Bytes{1, 2, 3, 4, 5, 6, 7, 8}, 4, 2}, 300);

  EXPECT_EQ(Pixels(), (Bytes{5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8,  //
                             1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}));
}

TEST_F(BitmapDump, MapsAreBlackAndWhiteAndNeedTheirOwnFlag) {
  const Bytes map = {0, 1, 200};
  DumpMapBmp("a.bmp", {map, 3, 1}, 75);
  EXPECT_THAT(m_sandbox.FileNames(), IsEmpty());

  EnableMapDumps(true);
  DumpMapBmp("a.bmp", {map, 3, 1}, 75);
  EXPECT_EQ(Pixels(), (Bytes{0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
}

TEST_F(BitmapDump, WritesNothingWithoutTheSwitch) {
  m_sandbox.SetSwitch("bitmaps", 0);
  EnableMapDumps(true);
  DumpImageBmp("a.bmp", RgbImage(1, 1), 75);
  DumpMapBmp("b.bmp", {Bytes{1}, 1, 1}, 75);

  EXPECT_THAT(m_sandbox.FileNames(), IsEmpty());
}

TEST_F(BitmapDump, SkipsWhatCannotBeWritten) {
  const Bytes three = {1, 2, 3};
  DumpImageBmp("missing/a.bmp", RgbImage(1, 1), 75);
  DumpImageBmp("short.bmp", BytePlaneView{three, 2, 2}, 75);
  // The product -1 * -1 is 1, so a check of the pixel count alone would accept these sizes.
  DumpImageBmp("negative.bmp", BytePlaneView{three, -1, -1}, 75);
  EXPECT_FALSE(BmpWriter().Open(m_sandbox.Folder() + "huge.bmp", INT_MAX, INT_MAX, 75));

  EXPECT_THAT(m_sandbox.FileNames(), IsEmpty());
}

TEST_F(BitmapDump, AnEmptyImageAtAnAbsurdResolutionIsJustAHeader) {
  // The pixels per metre would overflow, so the field at offset 38 holds INT_MAX, low byte first.
  DumpImageBmp("a.bmp", RgbImage(5, 0), INT_MAX);

  EXPECT_THAT(Pixels(), IsEmpty());
  EXPECT_THAT(File(38, 4), ElementsAre(0xFF, 0xFF, 0xFF, 0x7F));
}

TEST_F(BitmapDump, TheWriterPadsAcrossPiecesAndLeavesAShortFileUnturned) {
  BmpWriter writer;
  ASSERT_TRUE(writer.Open(m_sandbox.Folder() + "a.bmp", 1, 5000, 75));
  // The pieces do not match the 3-byte rows: the first row ends inside the second piece. Two rows
  // of 5000 are complete, and the file keeps them in the order written.
  writer.Write(Bytes{1, 2});
  writer.Write(Bytes{3, 4, 5, 6, 7});
  writer.Close();

  EXPECT_EQ(Pixels(), (Bytes{1, 2, 3, 3, 4, 5, 6, 6, 7}));
}

}  // namespace
}  // namespace vesparol
