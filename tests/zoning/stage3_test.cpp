// The first three stages on one drawn page: paragraphs, a gray and a colour photograph, line
// art and a ruled table, each found and typed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/noise.h"
#include "support/printed_text.h"
#include "support/scene.h"
#include "zoning/classify/classify_regions.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"
#include "zoning/stages.h"
#include "zoning/support/region_checks.h"

namespace vesparol::zoning {
namespace {

constexpr int kDpi = 75;
constexpr int kPageWidth = 600;
constexpr int kPageHeight = 640;

constexpr PixelRect kFirstParagraph{40, 40, 300, 136};
constexpr PixelRect kGrayPhoto{330, 40, 450, 160};
constexpr PixelRect kColourPhoto{470, 40, 570, 160};
constexpr PixelRect kDrawing{40, 200, 240, 360};
constexpr PixelRect kSecondParagraph{40, 420, 560, 516};

// The colour photograph is a gradient through most gray levels: a print whose gray stays mostly
// within one level is taken for a tinted ground, and the fragments on it make its merge a drawing.
constexpr int kDarkestShade = 20;
constexpr int kLightestShade = 200;
constexpr int kGrain = 12;

// The class scores of a region are shares of one, up to rounding.
constexpr double kScoreSumTolerance = 1e-12;

// 4 x 4 cells of 40 x 20 pixels between one-pixel rules, a 20 x 8 bar in the middle of each.
constexpr int kCells = 4;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 20;
constexpr int kBarWidth = 20;
constexpr int kBarHeight = 8;
constexpr PixelRect kTable{320, 220, 320 + kCells*(kCellWidth + 1) + 1,
                           220 + kCells*(kCellHeight + 1) + 1};

class Page {
 public:
  Page() : m_scene(kPageWidth, kPageHeight) {
    for (const PixelRect& block : {kFirstParagraph, kSecondParagraph})
      test::DrawText(m_scene, block);
    m_scene.Print(kGrayPhoto, 11, test::PrintKind::kGray);
    Gradient(kColourPhoto, 23);
    Drawing();
    Table();
  }

  const RgbImage& Image() const { return m_scene.Image(); }

 private:
  void Dot(int x, int y) { m_scene.Fill({x, y, x + 1, y + 1}, test::Gray(0)); }

  // Red rises to the right and blue downwards, green falls along the diagonal, with grain.
  void Gradient(const PixelRect& rect, std::uint32_t seed) {
    test::Noise noise(seed);
    const auto level = [&](int step, int steps) {
      const int value = kDarkestShade + (kLightestShade - kDarkestShade) * step / steps;
      return static_cast<std::uint8_t>(std::clamp(value + noise.Between(-kGrain, kGrain), 0, 255));
    };
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        const int column = x - rect.left;
        const int row = y - rect.top;
        const test::Colour colour{
            level(column, rect.Width()),
            level(rect.Width() + rect.Height() - column - row, rect.Width() + rect.Height()),
            level(row, rect.Height())};
        m_scene.Fill({x, y, x + 1, y + 1}, colour);
      }
    }
  }

  void Circle(double cx, double cy, double radius) {
    for (int y = static_cast<int>(cy - radius) - 1; y <= cy + radius + 1; ++y) {
      for (int x = static_cast<int>(cx - radius) - 1; x <= cx + radius + 1; ++x) {
        if (std::abs(std::hypot(x - cx, y - cy) - radius) < 0.5) Dot(x, y);
      }
    }
  }

  void Line(int x0, int y0, int x1, int y1) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int k = 0; k <= steps; ++k) {
      Dot(static_cast<int>(std::lround(x0 + static_cast<double>(x1 - x0) * k / steps)),
          static_cast<int>(std::lround(y0 + static_cast<double>(y1 - y0) * k / steps)));
    }
  }

  void Drawing() {
    const PixelRect& d = kDrawing;
    Circle(d.left + 60, d.top + 70, 50);
    Circle(d.left + 60, d.top + 70, 25);
    Circle(d.left + 150, d.top + 50, 30);
    Line(d.left, d.bottom - 1, d.right - 1, d.top + 20);
    Line(d.left + 100, d.bottom - 1, d.right - 1, d.bottom - 40);
    Line(d.left + 120, d.top, d.left + 190, d.top + 140);
  }

  void Table() {
    for (int k = 0; k <= kCells; ++k) {
      const int x = kTable.left + k * (kCellWidth + 1);
      const int y = kTable.top + k * (kCellHeight + 1);
      m_scene.Fill({x, kTable.top, x + 1, kTable.bottom}, test::Gray(0));
      m_scene.Fill({kTable.left, y, kTable.right, y + 1}, test::Gray(0));
    }
    for (int row = 0; row < kCells; ++row) {
      for (int column = 0; column < kCells; ++column) {
        const int x = kTable.left + 1 + column * (kCellWidth + 1) + (kCellWidth - kBarWidth) / 2;
        const int y = kTable.top + 1 + row * (kCellHeight + 1) + (kCellHeight - kBarHeight) / 2;
        m_scene.Fill({x, y, x + kBarWidth, y + kBarHeight}, test::Gray(0));
      }
    }
  }

  test::Scene m_scene;
};

RegionClass TopClass(const RegionRecord& region) {
  const auto& scores = region.m_scores.byClass;
  return static_cast<RegionClass>(std::max_element(scores.begin(), scores.end()) - scores.begin());
}

bool CentredIn(const RegionRecord& region, const PixelRect& rect) {
  const int x = (region.m_box.x0 + region.m_box.x1) / 2;
  const int y = (region.m_box.y0 + region.m_box.y1) / 2;
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

struct Expectation {
  const char* what;
  PixelRect rect;
  RegionClass type;
  bool asTopScore = false;  // Whether the class is only the top score, not the type.
};

TEST(Stage3, EachPartOfADrawnPageEndsAsItsClass) {
  const Expectation expectations[] = {
      {"first paragraph", kFirstParagraph, RegionClass::TEXT},
      {"second paragraph", kSecondParagraph, RegionClass::TEXT},
      {"gray print", kGrayPhoto, RegionClass::PHOTO},
      {"colour gradient", kColourPhoto, RegionClass::PHOTO},
      {"line art", kDrawing, RegionClass::DRAWING},
      // The first choice of types cannot give TABLE, which the final stage chooses.
      {"ruled table", kTable, RegionClass::TABLE, true},
  };
  const Page page;
  const RgbImage& image = page.Image();
  ZoningState state;
  ASSERT_EQ(SetImage(state, kDpi, {image.Width(), image.Height()}, image.Samples()), ZS_OK);
  ASSERT_EQ(RunStage1(state), ZS_OK);
  ASSERT_EQ(RunStage2(state), ZS_OK);
  state.m_flagSet = ALL_CLASS_FLAGS;
  ASSERT_EQ(ClassifyRegions(state), ZS_OK);

  const std::vector<RegionRecord>& regions = state.m_regions;
  ASSERT_FALSE(regions.empty());
  EXPECT_EQ(regions[0].m_type, RegionClass::BACKGROUND);
  EXPECT_EQ(regions[0].m_box, (Box{0, kPageWidth, 0, kPageHeight}));

  std::vector<int> found(std::size(expectations), 0);
  for (int i = 1; i < std::ssize(regions); ++i) {
    const RegionRecord& region = regions[i];
    EXPECT_NE(region.m_type, RegionClass::TABLE) << "region " << i;
    const auto owner = std::ranges::find_if(
        expectations, [&](const Expectation& e) { return CentredIn(region, e.rect); });
    if (owner == std::end(expectations)) {
      ADD_FAILURE() << "region " << i << " lies on none of the page's parts";
      continue;
    }
    const RegionClass type = owner->asTopScore ? TopClass(region) : region.m_type;
    if (type == owner->type) ++found[owner - std::begin(expectations)];
    // The table's other regions may be anything; everywhere else each region must be right.
    if (!owner->asTopScore) {
      EXPECT_EQ(static_cast<int>(type), static_cast<int>(owner->type))
          << owner->what << ", region " << i;
    }
  }
  for (std::size_t k = 0; k < std::size(expectations); ++k)
    EXPECT_GE(found[k], 1) << expectations[k].what;

  for (int i = 0; i < std::ssize(regions); ++i) {
    const RegionRecord& region = regions[i];
    double sum = region.m_scores.spare;
    EXPECT_TRUE(std::isfinite(region.m_scores.spare)) << "region " << i;
    for (const double score : region.m_scores.byClass) {
      EXPECT_TRUE(std::isfinite(score)) << "region " << i;
      sum += score;
    }
    EXPECT_NEAR(sum, 1, kScoreSumTolerance) << "region " << i;
  }
  ExpectLinksInRange(regions);
}

}  // namespace
}  // namespace vesparol::zoning
