#include "zoning/regions/blob_components.h"

#include <gtest/gtest.h>

#include "regiontoolkit/label_map.h"

namespace vesparol::zoning {
namespace {

constexpr int kUnit = 75;

// A crop of blob pixels with an ink box in it.
LabelMap Crop(Size size) { return LabelMap(size, kLabelCurrent); }

void Ink(LabelMap& crop, const Box& box) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) crop.At(x, y) = kLabelForeground;
  }
}

// An L along the top and down the left side: one component whose box is the whole crop.
LabelMap CropWithCorner(Size size) {
  LabelMap crop = Crop(size);
  Ink(crop, {0, size.width, 0, 1});
  Ink(crop, {0, 1, 0, size.height});
  return crop;
}

struct SparseCase {
  const char* name;
  LabelMap crop;
  bool horizontal;
  int unit;
  bool rejected;
};

TEST(BlobComponents, SparseInkIsJudgedByItsLargestComponent) {
  LabelMap tenthInk = Crop({10, 10});
  Ink(tenthInk, {0, 10, 4, 5});
  LabelMap speck = Crop({40, 40});
  Ink(speck, {10, 14, 10, 14});
  const SparseCase cases[] = {
      // d = 0.1 exactly: not looked at further, though a thin line would fail.
      {"a tenth of ink", tenthInk, true, kUnit, false},
      {"no ink at all", Crop({30, 30}), true, kUnit, false},
      // 79 / 1600 = 0.049; the corner spans the crop; 0.53 inch: root of 2.96 is 1.72: 0.029.
      {"a corner over the whole crop", CropWithCorner({40, 40}), true, kUnit, true},
      {"no unit", CropWithCorner({40, 40}), true, 0, false},
      // 16 / 1600 = 0.01, spanning a tenth each way: 1.0, then / root(0.296) = 1.84.
      {"a dense speck in a large crop", speck, true, kUnit, false},
      // 71 / 720 = 0.0986. Height 12 (0.16 inch): / root(0.889) = 0.1046. Width 60 (0.8
      // inch): / root(4.44) = 0.047.
      {"a flat corner as horizontal text", CropWithCorner({60, 12}), true, kUnit, false},
      {"a flat corner as vertical text", CropWithCorner({60, 12}), false, kUnit, true},
  };
  for (const SparseCase& c : cases) {
    EXPECT_EQ(MeasureBlobComponents(c.crop, c.horizontal, c.unit), c.rejected) << c.name;
  }
}

// The speck is found first, but the corner below it is larger and decides: (9 + 59) / 960 =
// 0.071, over a box of 20 of the 24 rows: 0.085, 0.27 inch high: / root(1.48) = 0.070. Judged by
// the speck it would pass many times over.
TEST(BlobComponents, TheLargestComponentDecidesNotTheFirst) {
  LabelMap crop = Crop({40, 24});
  Ink(crop, {30, 33, 0, 3});
  Ink(crop, {0, 40, 4, 5});
  Ink(crop, {0, 1, 4, 24});
  EXPECT_TRUE(MeasureBlobComponents(crop, true, kUnit));
}

}  // namespace
}  // namespace vesparol::zoning
