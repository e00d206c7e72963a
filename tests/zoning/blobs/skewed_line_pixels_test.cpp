/*
 * Checks the sampling and the erasing of slanted lines in a label map against a per-pixel
 * reference on 200 random crops. The reference scans the whole crop and works out each pixel's
 * line from the entries alone, which is slow but easy to verify by reading. One noise source with
 * a fixed seed feeds the crop, the lines and the flags in turn, so a failing trial can be repeated
 * as long as the order of the draws stays the same.
 */
#include "zoning/blobs/skewed_line_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "support/noise.h"

namespace vesparol::zoning {
namespace {

// The plain form: every pixel of the crop asks which line it lies on.
template <typename Visit>
void ForEachLinePixel(const LabelMap& crop, const SlantedLines& lines, Visit visit) {
  for (int y = 0; y < crop.Height(); ++y) {
    for (int x = 0; x < crop.Width(); ++x) {
      const std::int64_t line = lines.axis == Axis::kRows ? std::int64_t{y} - lines.entries[x]
                                                          : std::int64_t{x} - lines.entries[y];
      if (line >= 0 && line < lines.count) visit(x, y, static_cast<int>(line));
    }
  }
}

std::vector<std::tuple<int, int, double>> Fields(const std::vector<ProfileBin>& profile) {
  std::vector<std::tuple<int, int, double>> fields;
  for (const ProfileBin& bin : profile)
    fields.emplace_back(bin.shapeCount, bin.darkCount, bin.darkShare);
  return fields;
}

// Entries in steps of -1, 0 and 1 as a shear gives them, and at times at random, reaching past
// the crop on both sides.
SlantedLines RandomLines(Size crop, test::Noise& noise) {
  SlantedLines lines;
  lines.axis = noise.Chance(50) ? Axis::kRows : Axis::kColumns;
  const int along = lines.axis == Axis::kRows ? crop.width : crop.height;
  const int across = lines.axis == Axis::kRows ? crop.height : crop.width;
  // The count can exceed the crop's extent, so some lines hold few pixels or none, and the counts
  // of an empty line must stay at zero.
  lines.count = noise.Between(1, across + 4);
  int entry = noise.Between(-4, 4);
  for (int i = 0; i < along; ++i) {
    entry = noise.Chance(10) ? noise.Between(-across, across) : entry + noise.Between(-1, 1);
    lines.entries.push_back(entry);
  }
  return lines;
}

LabelMap RandomCrop(Size size, test::Noise& noise) {
  LabelMap crop(size);
  for (std::uint8_t& label : crop.Bytes()) {
    // Labels other than foreground are mixed in because such a pixel raises shapeCount but not
    // darkCount.
    label = static_cast<std::uint8_t>(noise.Chance(50) ? kLabelForeground : noise.Between(0, 255));
  }
  return crop;
}

TEST(SkewedLinePixels, SamplingAndErasingMatchTheirPlainForm) {
  test::Noise noise(17);
  for (int trial = 0; trial < 200; ++trial) {
    const Size size{noise.Between(1, 30), noise.Between(1, 30)};
    const LabelMap crop = RandomCrop(size, noise);
    const SlantedLines lines = RandomLines(size, noise);

    std::vector<ProfileBin> plain(lines.count);
    ForEachLinePixel(crop, lines, [&](int x, int y, int line) {
      ++plain[line].shapeCount;
      if (crop.At(x, y) == kLabelForeground) ++plain[line].darkCount;
    });
    for (ProfileBin& bin : plain) bin.darkShare = Share(bin.darkCount, bin.shapeCount);
    ASSERT_EQ(Fields(SampleSkewedLines(crop, lines)), Fields(plain)) << "trial " << trial;

    std::vector<std::uint8_t> flags(lines.count);
    for (std::uint8_t& flag : flags) flag = noise.Chance(40) ? 1 : 0;
    LabelMap erased = crop;
    LabelMap plainErased = crop;
    EraseSkewedLines(erased, lines, flags);
    ForEachLinePixel(crop, lines, [&](int x, int y, int line) {
      if (flags[line]) plainErased.At(x, y) = kLabelBackground;
    });
    ASSERT_EQ(erased, plainErased) << "trial " << trial;
  }
}

}  // namespace
}  // namespace vesparol::zoning
